#include "engine/ui/OverdrawCulling.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine::UI {

namespace {

// One triangle, or the two of a rectangle as UIMesh::AddQuad makes them.
struct Primitive {
    std::size_t batch = 0;
    std::size_t firstIndex = 0;
    std::size_t indexCount = 3;
    bool drop = false;
    bool trimmed = false;
    std::vector<Rect> pieces; // what is left of a trimmed rectangle
};

bool Inside(const Rect& inner, const Rect& outer) {
    return outer.min.x <= inner.min.x && outer.min.y <= inner.min.y && inner.max().x <= outer.max().x &&
           inner.max().y <= outer.max().y;
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

// The four vertices of a rectangle quad: corners min, (min.x, max.y), max, (max.x, min.y), the
// texture's coordinates following the same axes. Null when the quad was turned or skewed.
const UIVertex* AlignedQuad(const UIFrame& frame, const Primitive& primitive) {
    if (primitive.indexCount != 6)
        return nullptr;
    const UIVertex* v = &frame.vertices[frame.indices[primitive.firstIndex]];
    const bool placed = v[0].position.x == v[1].position.x && v[2].position.x == v[3].position.x &&
                        v[0].position.y == v[3].position.y && v[1].position.y == v[2].position.y;
    const bool mapped = v[0].uv.x == v[1].uv.x && v[2].uv.x == v[3].uv.x && v[0].uv.y == v[3].uv.y &&
                        v[1].uv.y == v[2].uv.y;
    return placed && mapped ? v : nullptr;
}

Rect Bounds(const UIFrame& frame, const Primitive& primitive) {
    glm::vec2 low(1e30f), high(-1e30f);
    for (std::size_t i = primitive.firstIndex; i < primitive.firstIndex + primitive.indexCount; ++i) {
        low = glm::min(low, frame.vertices[frame.indices[i]].position);
        high = glm::max(high, frame.vertices[frame.indices[i]].position);
    }
    return Rect::FromMinMax(low, high);
}

bool Transparent(const UIFrame& frame, const Primitive& primitive) {
    for (std::size_t i = primitive.firstIndex; i < primitive.firstIndex + primitive.indexCount; ++i)
        if (frame.vertices[frame.indices[i]].color.a > 0.0f)
            return false;
    return true;
}

// Whether a rectangle quad covers every pixel it touches with full opacity: an opaque colour over
// texels that are all opaque, including the neighbours linear filtering reaches, and not drawn
// smaller than its texels (a smaller mipmap level would blend in other texels).
bool Opaque(const UIVertex* quad, const Texture& texture, const Rect& rect) {
    for (int i = 0; i < 4; ++i)
        if (quad[i].color.a < 1.0f)
            return false;
    const glm::vec2 size(static_cast<float>(texture.width()), static_cast<float>(texture.height()));
    const glm::vec2 uvLow = glm::min(quad[0].uv, quad[2].uv), uvHigh = glm::max(quad[0].uv, quad[2].uv);
    const glm::vec2 texels = (uvHigh - uvLow) * size;
    if (texture.mipmapped() && (texels.x > rect.size.x * 1.001f || texels.y > rect.size.y * 1.001f))
        return false;
    const glm::ivec2 first(glm::floor(uvLow * size - 0.5f - 1e-3f));
    const glm::ivec2 last = glm::ivec2(glm::floor(uvHigh * size - 0.5f + 1e-3f)) + 1;
    return texture.IsOpaque(first.x, first.y, last.x, last.y);
}

// rect minus cut: up to four rectangles that tile what is left.
void Subtract(const Rect& rect, const Rect& cut, std::vector<Rect>& out) {
    if (!Overlap(rect, cut)) {
        out.push_back(rect);
        return;
    }
    const glm::vec2 low = rect.min, high = rect.max();
    const float bottom = std::max(low.y, cut.min.y), top = std::min(high.y, cut.max().y);
    if (cut.min.y > low.y)
        out.push_back(Rect::FromMinMax(low, {high.x, cut.min.y}));
    if (cut.max().y < high.y)
        out.push_back(Rect::FromMinMax({low.x, cut.max().y}, high));
    if (cut.min.x > low.x)
        out.push_back(Rect::FromMinMax({low.x, bottom}, {cut.min.x, top}));
    if (cut.max().x < high.x)
        out.push_back(Rect::FromMinMax({cut.max().x, bottom}, {high.x, top}));
}

// A rectangle of one colour: cut into pieces, each with the texture coordinates of its corners, it
// samples the same texels at the same pixels.
bool OneColour(const UIVertex* quad) {
    return quad[0].color == quad[1].color && quad[0].color == quad[2].color && quad[0].color == quad[3].color;
}

// Adds an occluder, joined with any it lines up with into one larger rectangle (the nine pieces of
// a sliced panel become two crossing rectangles that hide what the pieces only hide together).
void AddOccluder(std::vector<Rect>& occluders, Rect rect) {
    for (std::size_t i = 0; i < occluders.size();) {
        const Rect& other = occluders[i];
        const glm::vec2 low = rect.min, high = rect.max(), otherLow = other.min, otherHigh = other.max();
        const bool stacked = low.x == otherLow.x && high.x == otherHigh.x && low.y <= otherHigh.y && otherLow.y <= high.y;
        const bool sideBySide = low.y == otherLow.y && high.y == otherHigh.y && low.x <= otherHigh.x && otherLow.x <= high.x;
        if (Inside(rect, other))
            return;
        if (stacked || sideBySide || Inside(other, rect)) {
            rect = Rect::FromMinMax(glm::min(low, otherLow), glm::max(high, otherHigh));
            occluders.erase(occluders.begin() + static_cast<std::ptrdiff_t>(i));
            i = 0; // the larger rectangle may now line up with one passed over
            continue;
        }
        ++i;
    }
    occluders.push_back(rect);
}

constexpr std::size_t MAX_PIECES = 16;

} // namespace

std::vector<Rect> OverdrawCulling::Apply(UIFrame& frame, const Rect& screen) {
    std::vector<Primitive> primitives;
    for (std::size_t b = 0; b < frame.batches.size(); ++b) {
        const UIFrame::Batch& batch = frame.batches[b];
        const std::size_t end = batch.firstIndex + batch.indexCount;
        for (std::size_t i = batch.firstIndex; i + 3 <= end;) {
            const std::uint32_t* at = &frame.indices[i];
            const bool quad = i + 6 <= end && at[1] == at[0] + 1 && at[2] == at[0] + 2 && at[3] == at[0] &&
                              at[4] == at[0] + 2 && at[5] == at[0] + 3;
            primitives.push_back({b, i, quad ? 6u : 3u});
            i += primitives.back().indexCount;
        }
    }

    // From the top of the picture down: what is drawn later hides what was drawn before.
    std::vector<Rect> occluders;
    for (auto it = primitives.rbegin(); it != primitives.rend(); ++it) {
        Primitive& primitive = *it;
        const UIFrame::Batch& batch = frame.batches[primitive.batch];
        // The scissor rounds the clip out to whole pixels: a pixel past the clip may still be drawn.
        const Rect visible = batch.clipped ? screen.Intersect(Rect{batch.clip.min - 1.0f, batch.clip.size + 2.0f}) : screen;
        const Rect bounds = Bounds(frame, primitive);
        if (bounds.empty() || !Overlap(bounds, visible) || Transparent(frame, primitive)) {
            primitive.drop = true;
            continue;
        }
        bool hidden = false;
        for (const Rect& occluder : occluders)
            if (Inside(bounds, occluder)) {
                hidden = true;
                break;
            }
        if (hidden) {
            primitive.drop = true;
            continue;
        }
        const UIVertex* quad = AlignedQuad(frame, primitive);
        if (!quad)
            continue;
        const Texture& texture = batch.texture ? *batch.texture : *Texture::White();
        if (OneColour(quad)) {
            // The largest cuts first: what the pieces may number is bounded.
            std::vector<std::pair<float, const Rect*>> cuts;
            for (const Rect& occluder : occluders) {
                const Rect hidden = bounds.Intersect(occluder);
                if (hidden.size.x * hidden.size.y >= MIN_TRIM_AREA)
                    cuts.emplace_back(hidden.size.x * hidden.size.y, &occluder);
            }
            std::sort(cuts.begin(), cuts.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
            std::vector<Rect> pieces{bounds};
            for (const auto& [area, occluder] : cuts) {
                std::vector<Rect> cut;
                for (const Rect& piece : pieces)
                    Subtract(piece, *occluder, cut);
                if (cut.size() > MAX_PIECES)
                    break;
                pieces = std::move(cut);
            }
            if (pieces.size() != 1 || pieces[0] != bounds) {
                primitive.trimmed = true;
                primitive.drop = pieces.empty();
                primitive.pieces = std::move(pieces);
            }
        }
        if (Opaque(quad, texture, bounds)) {
            const Rect covered = batch.clipped ? bounds.Intersect(batch.clip) : bounds;
            if (covered.size.x * covered.size.y >= MIN_OCCLUDER_AREA)
                AddOccluder(occluders, covered);
        }
    }

    // The survivors, in their order; a trimmed rectangle's pieces take its place.
    std::vector<std::uint32_t> indices;
    indices.reserve(frame.indices.size());
    std::vector<UIFrame::Batch> batches;
    for (const Primitive& primitive : primitives) {
        if (primitive.drop)
            continue;
        const UIFrame::Batch& batch = frame.batches[primitive.batch];
        if (batches.empty() || batches.back().texture != batch.texture || batches.back().clipped != batch.clipped ||
            (batch.clipped && batches.back().clip != batch.clip))
            batches.push_back({batch.texture, indices.size(), 0, batch.clipped, batch.clip});
        if (!primitive.trimmed) {
            indices.insert(indices.end(), frame.indices.begin() + static_cast<std::ptrdiff_t>(primitive.firstIndex),
                           frame.indices.begin() + static_cast<std::ptrdiff_t>(primitive.firstIndex + primitive.indexCount));
            batches.back().indexCount += primitive.indexCount;
            continue;
        }
        const UIVertex from = frame.vertices[frame.indices[primitive.firstIndex]];
        const UIVertex to = frame.vertices[frame.indices[primitive.firstIndex] + 2];
        for (const Rect& piece : primitive.pieces) {
            const auto base = static_cast<std::uint32_t>(frame.vertices.size());
            const glm::vec2 low = piece.min, high = piece.max();
            for (const glm::vec2& p : {low, glm::vec2(low.x, high.y), high, glm::vec2(high.x, low.y)}) {
                const glm::vec2 t = (p - from.position) / (to.position - from.position);
                frame.vertices.push_back({p, from.uv + t * (to.uv - from.uv), from.color});
            }
            indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            batches.back().indexCount += 6;
        }
    }
    frame.indices = std::move(indices);
    frame.batches = std::move(batches);
    return occluders;
}

} // namespace Engine::UI
