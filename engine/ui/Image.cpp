/*
 * Builds the triangles for a sprite or flat colour in one of three ways: a single quad, a grid of
 * nine, or a partial fill. PopulateMesh records the current Shape and then picks the builder;
 * ShapeChanged compares against that record, so a changed setting leads to a rebuild the next time
 * the mesh is asked for. Positions are in the rectangle's own space, and uvs stay inside the
 * sprite's region of its texture.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <vector>

namespace Engine::UI {

namespace {

// Maps a point of the rectangle to the matching point of the sprite's uv region.
glm::vec2 UvAt(const glm::vec2& point, const Rect& rect, const Rect& uv) {
    // A rectangle without area maps to the region's min corner, which avoids dividing by zero.
    const glm::vec2 t = rect.size.x > 0.0f && rect.size.y > 0.0f ? (point - rect.min) / rect.size : glm::vec2(0.0f);
    return uv.min + t * uv.size;
}

} // namespace

Image::Shape Image::CurrentShape() const {
    // The sprite is compared by address and border only. After any other change inside the same
    // Sprite, SetVerticesDirty has to be called.
    return {sprite.get(), sprite ? sprite->border : glm::vec4(0.0f), type, fillMethod, fillOrigin,
            fillAmount, fillClockwise, preserveAspect, pixelsPerUnitMultiplier};
}

bool Image::ShapeChanged() const { return !(CurrentShape() == m_built); }

Rect Image::FittedRect(const Rect& rect) const {
    if (!preserveAspect || !sprite || rect.empty())
        return rect;
    const glm::vec2 spriteSize = sprite->size();
    if (spriteSize.x <= 0.0f || spriteSize.y <= 0.0f)
        return rect;
    // The smaller ratio makes both sides fit: a 50x50 sprite in a 200x100 rectangle scales by
    // min(4, 2) = 2 to 100x100 and is centred with 50 free on the left and right.
    const float scale = std::min(rect.size.x / spriteSize.x, rect.size.y / spriteSize.y);
    const glm::vec2 size = spriteSize * scale;
    return {rect.center() - size * 0.5f, size};
}

void Image::PopulateMesh(UIMesh& mesh, const Rect& rect) {
    m_built = CurrentShape();
    mesh.UseTexture(sprite && sprite->texture ? sprite->texture : Texture::White());
    const Rect uv = sprite ? sprite->uvRegion() : Rect{glm::vec2(0.0f), glm::vec2(1.0f)};
    switch (type) {
    case Type::Sliced:
        // Without borders there is nothing to slice, so the image falls through to one quad
        // stretched over the whole rectangle.
        if (sprite && sprite->border != glm::vec4(0.0f)) {
            AddSliced(mesh, rect, uv);
            return;
        }
        break;
    case Type::Filled:
        AddFilled(mesh, FittedRect(rect), uv);
        return;
    case Type::Simple:
        break;
    }
    const Rect fitted = type == Type::Simple ? FittedRect(rect) : rect;
    mesh.AddQuad(fitted.min, fitted.max(), uv.min, uv.max(), color);
}

void Image::AddSliced(UIMesh& mesh, const Rect& rect, const Rect& uv) const {
    const glm::vec2 textureSize(static_cast<float>(sprite->texture->width()), static_cast<float>(sprite->texture->height()));
    // Converts texture pixels to layout units; the lower bound keeps a zero setting from dividing
    // by zero.
    const float unitsPerPixel = 1.0f / std::max(sprite->pixelsPerUnit * pixelsPerUnitMultiplier, 1e-4f);
    const glm::vec4 b = sprite->border; // left, bottom, right, top in texture pixels
    glm::vec2 low(b.x, b.y);
    glm::vec2 high(b.z, b.w);
    low *= unitsPerPixel;
    high *= unitsPerPixel;
    // A rectangle smaller than its borders shrinks them evenly rather than folding over.
    for (int axis = 0; axis < 2; ++axis) {
        // Borders of 30 and 30 in a width of 40 total 60, so each is scaled by 40/60 to 20 and the
        // middle column disappears.
        const float total = low[axis] + high[axis];
        if (total > rect.size[axis] && total > 0.0f) {
            const float shrink = rect.size[axis] / total;
            low[axis] *= shrink;
            high[axis] *= shrink;
        }
    }
    const float xs[4] = {rect.min.x, rect.min.x + low.x, rect.max().x - high.x, rect.max().x};
    const float ys[4] = {rect.min.y, rect.min.y + low.y, rect.max().y - high.y, rect.max().y};
    // The uv cuts use the unshrunk border, so a shrunken corner still shows its whole artwork,
    // squeezed rather than cropped.
    const glm::vec2 uvLow = glm::vec2(b.x, b.y) / textureSize;
    const glm::vec2 uvHigh = glm::vec2(b.z, b.w) / textureSize;
    const float us[4] = {uv.min.x, uv.min.x + uvLow.x, uv.max().x - uvHigh.x, uv.max().x};
    const float vs[4] = {uv.min.y, uv.min.y + uvLow.y, uv.max().y - uvHigh.y, uv.max().y};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            // A zero border or a vanished middle leaves a cell without area, which is skipped.
            if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row])
                continue;
            mesh.AddQuad({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}, {us[column], vs[row]},
                         {us[column + 1], vs[row + 1]}, color);
        }
}

void Image::AddFilled(UIMesh& mesh, const Rect& rect, const Rect& uv) const {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f || rect.empty())
        return;
    if (fillMethod == FillMethod::Radial360) {
        AddRadial(mesh, rect, uv);
        return;
    }
    const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
    glm::vec2 low = rect.min;
    glm::vec2 high = rect.max();
    if (fillOrigin == 0)
        high[axis] = low[axis] + rect.size[axis] * amount;
    else
        low[axis] = high[axis] - rect.size[axis] * amount;
    // The uvs are cut with the quad, so the fill uncovers the sprite instead of squeezing it: a
    // quarter filled from the left shows the left quarter of the artwork.
    mesh.AddQuad(low, high, UvAt(low, rect, uv), UvAt(high, rect, uv), color);
}

void Image::AddRadial(UIMesh& mesh, const Rect& rect, const Rect& uv) const {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount >= 1.0f) {
        mesh.AddQuad(rect.min, rect.max(), uv.min, uv.max(), color);
        return;
    }
    const float pi = glm::pi<float>();
    const float starts[4] = {-pi / 2.0f, 0.0f, pi / 2.0f, pi}; // bottom, right, top, left
    const float start = starts[std::clamp(fillOrigin, 0, 3)];
    // Angles grow counterclockwise because y points up, so a clockwise fill steps through them
    // backwards.
    const float direction = fillClockwise ? -1.0f : 1.0f;
    const float sweep = amount * 2.0f * pi;
    const glm::vec2 center = rect.center();
    const glm::vec2 half = rect.size * 0.5f;
    auto boundaryAt = [&](float angle) {
        const glm::vec2 d(std::cos(angle), std::sin(angle));
        // Distance along the ray to the vertical and the horizontal sides; the nearer one is where
        // it leaves the rectangle. A ray parallel to a pair of sides gets a huge distance, so the
        // other pair decides.
        const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
        const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
        return center + d * std::min(tx, ty);
    };
    // The sector's edge runs along the rectangle, so it bends at every corner inside the sweep.
    std::vector<float> steps{0.0f};
    const float corners[4] = {std::atan2(half.y, half.x), std::atan2(half.y, -half.x), std::atan2(-half.y, -half.x),
                              std::atan2(-half.y, half.x)};
    for (float corner : corners) {
        float offset = (corner - start) * direction;
        // Expresses each corner as an angle swept from the start. The added turns keep the value
        // positive, as fmod keeps its sign. In a square filled clockwise from the bottom, the
        // bottom-left corner lands at pi/4 and the top-left at 3pi/4, so a half fill bends at both
        // and takes three triangles.
        offset = std::fmod(offset + 4.0f * pi, 2.0f * pi);
        if (offset > 0.0f && offset < sweep)
            steps.push_back(offset);
    }
    steps.push_back(sweep);
    // The corners were added in a fixed order, not in the order the sweep meets them; the fan
    // needs rising angles.
    std::sort(steps.begin(), steps.end());
    const UIVertex middle{center, UvAt(center, rect, uv), color};
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
        const glm::vec2 a = boundaryAt(start + direction * steps[i]);
        const glm::vec2 b = boundaryAt(start + direction * steps[i + 1]);
        mesh.AddTriangle(middle, {a, UvAt(a, rect, uv), color}, {b, UvAt(b, rect, uv), color});
    }
}

} // namespace Engine::UI
