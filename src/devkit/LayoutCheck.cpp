/*
 * Builds a list of the labels and buttons in sight by walking the UI's graphics in draw order,
 * then compares their screen boxes with the screen, the safe area, each other and the 3D
 * characters. Pictures hiding labels are noted during the walk itself, because only then does the
 * list hold just what was drawn earlier. A curtain empties both the list and those notes. Items
 * point at live objects, so they are good only within one Run.
 */
#include "devkit/LayoutCheck.h"

#include "match/Character.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Utf8.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>

namespace Zibbet {

namespace {

using Engine::UI::Rect;

constexpr float VISIBLE_ALPHA = 0.1f;  // fainter than this is not seen
constexpr float CURTAIN_ALPHA = 0.5f;  // a screen-wide graphic this opaque hides what is under it
constexpr float TOLERANCE = 2.0f;      // pixels: anti-aliasing and rounding
constexpr float COVER_ALPHA = 0.9f;    // a picture this opaque hides a label under it

// The path runs from the root down, as in Canvas/Popup/Title; the table of meant overlaps matches
// pieces of it.
std::string PathOf(const Engine::GameObject& object) {
    std::string path = object.name();
    for (const Engine::GameObject* parent = object.parentObject(); parent; parent = parent->parentObject())
        path = parent->name() + "/" + path;
    return path;
}

// An object counts as within itself.
bool IsWithin(const Engine::GameObject& object, const Engine::GameObject& ancestor) {
    for (const Engine::GameObject* at = &object; at; at = at->parentObject())
        if (at == &ancestor)
            return true;
    return false;
}

// All four corners are converted because a rotated rectangle's extremes need not come from low and
// high. The bounds start inverted so that the first corner replaces both.
Rect ScreenBox(const Engine::UI::RectTransform& rect, glm::vec2 low, glm::vec2 high) {
    glm::vec2 min(1e9f), max(-1e9f);
    for (const glm::vec2 corner : {low, high, glm::vec2(low.x, high.y), glm::vec2(high.x, low.y)}) {
        const glm::vec2 screen = rect.LocalToScreen(corner);
        min = glm::min(min, screen);
        max = glm::max(max, screen);
    }
    return Rect::FromMinMax(min, max);
}

// The box the glyphs of a label take on the screen (empty for a blank label).
Rect InkBox(Engine::UI::Text& text) {
    const auto& layout = text.layout();
    glm::vec2 low(1e9f), high(-1e9f);
    bool any = false;
    const std::u32string characters = Engine::UI::Utf8::Decode(text.text);
    for (const auto& placed : layout.glyphs) {
        // Spaces leave no ink, so trailing ones do not widen the box. The bounds check comes first
        // because it guards the lookup.
        if (placed.index < characters.size() && std::iswspace(static_cast<wint_t>(characters[placed.index])))
            continue;
        const float advance = placed.glyph ? placed.glyph->advance * layout.glyphScale : 0.0f;
        // Only part of the font's descent and ascent is counted, which makes the box tighter than
        // the full line: an ascender of 20 reaches 16 above the pen.
        low = glm::min(low, placed.pen + glm::vec2(0.0f, layout.descender * 0.6f));
        high = glm::max(high, placed.pen + glm::vec2(advance, layout.ascender * 0.8f));
        any = true;
    }
    // With no inked glyph the bounds are still inverted and must not be converted.
    if (!any)
        return {};
    return ScreenBox(text.rectTransform(), low, high);
}

// A line that ends inside a word: the break fell between two letters.
bool BreaksAWord(Engine::UI::Text& text) {
    const auto& layout = text.layout();
    if (layout.lineWidths.size() < 2)
        return false;
    const std::u32string characters = Engine::UI::Utf8::Decode(text.text);
    const auto& glyphs = layout.glyphs;
    for (std::size_t i = 1; i < glyphs.size(); ++i) {
        const std::size_t before = glyphs[i - 1].index, after = glyphs[i].index;
        // Glyphs whose characters are not neighbours in the text have something between them, such
        // as a space, so a break there splits no word.
        if (after != before + 1 || after >= characters.size())
            continue;
        // A lower pen means a new line, with one unit of slack: from 40 down to 10 counts, from 40
        // to 39.5 does not.
        const bool newLine = glyphs[i].pen.y < glyphs[i - 1].pen.y - 1.0f;
        // Both sides must be letters or digits, so a line ending in a hyphen or other punctuation
        // passes.
        if (newLine && std::iswalnum(static_cast<wint_t>(characters[before])) &&
            std::iswalnum(static_cast<wint_t>(characters[after])))
            return true;
    }
    return false;
}

// Something of it shows: not clipped away, nor parked off the screen until it slides in.
bool Shows(const Rect& box, const Rect& screen) {
    const Rect seen = box.Intersect(screen);
    return seen.width() >= 1.0f && seen.height() >= 1.0f;
}

// Eight tenths of the area is enough: on a 1000 by 2000 screen a full-width panel 1700 high covers
// it, one 1500 high does not.
bool CoversTheScreen(const Rect& box, const Rect& screen) {
    const Rect seen = box.Intersect(screen);
    return seen.width() * seen.height() >= 0.8f * screen.width() * screen.height();
}

// Each edge may stick out by the tolerance: a left edge at -1.5 still passes for a screen starting
// at 0, one at -3 does not.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.min.x >= outer.min.x - TOLERANCE && inner.min.y >= outer.min.y - TOLERANCE &&
           inner.max().x <= outer.max().x + TOLERANCE && inner.max().y <= outer.max().y + TOLERANCE;
}

std::string Box(const Rect& box) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.0f,%.0f)-(%.0f,%.0f)", box.min.x, box.min.y, box.max().x, box.max().y);
    return text;
}

} // namespace

const std::vector<LayoutCheck::Meant>& LayoutCheck::meantOverlaps() {
    static const std::vector<Meant> meant = {
        {"/Notification", "Btn/Body/", "a notification badge sits on the corner of its button's face"},
        {"/TitleSparkle/", "/WinPopup/", "the headline's stars sparkle over the popup's own labels (not over the bar)"},
        {"/Full/FullBar", "/Bar/Value", "a reached goal's full bar covers the track, its label over the track's"},
    };
    return meant;
}

// Tries the pair both ways round, since the callers' order follows drawing and not the table. The
// strings are item names, so a table entry can match a label's quoted text as well as its path.
bool LayoutCheck::IsMeant(const std::string& first, const std::string& second) {
    const auto has = [](const std::string& path, const char* part) { return path.find(part) != std::string::npos; };
    return std::any_of(meantOverlaps().begin(), meantOverlaps().end(), [&](const Meant& m) {
        return (has(first, m.first) && has(second, m.second)) || (has(second, m.first) && has(first, m.second));
    });
}

std::vector<LayoutCheck::Finding> LayoutCheck::Run(Engine::World& world) {
    const Rect screen{glm::vec2(0.0f), glm::vec2(static_cast<float>(Engine::Screen::width()),
                                                 static_cast<float>(Engine::Screen::height()))};
    const glm::vec4 area = Engine::Screen::safeArea();
    // The last two values are a width and a height; when either is zero the whole screen serves as
    // the safe area.
    const Rect safe = area.z > 0.0f && area.w > 0.0f ? Rect{glm::vec2(area.x, area.y), glm::vec2(area.z, area.w)} : screen;

    std::vector<Item> items;
    // Remembers the controls already met, so a button made of several graphics is listed once.
    std::set<const Engine::UI::Selectable*> controls;
    std::vector<Finding> covers;
    // The buttons drawn before any screen-wide dim: those stand beside the scene's characters
    // (a popup's own buttons float over a dimmed scene on purpose).
    std::vector<Item> sceneButtons;
    bool dimmed = false;
    for (const auto& drawn : world.GetSystem<Engine::UI::UISystem>().CollectGraphics()) {
        Engine::UI::Graphic& graphic = *drawn.graphic;
        // The three opacities multiply: 0.5, 0.5 and 0.3 give 0.075, which is below the visible
        // limit.
        const float alpha = drawn.group.alpha * graphic.color.a * graphic.tint.a;
        if (!drawn.visible || alpha < VISIBLE_ALPHA || !graphic.isActiveAndEnabled())
            continue;
        const Rect bounds = graphic.rectTransform().screenBounds();
        auto* text = dynamic_cast<Engine::UI::Text*>(&graphic);
        // Text never acts as a curtain, nor does a clipped graphic. The scene buttons gathered so
        // far are kept, as they are still compared with the characters.
        if (!text && alpha >= CURTAIN_ALPHA && !drawn.clipped && CoversTheScreen(bounds, screen)) {
            items.clear(); // a dim or a backdrop: what lies under it is out of sight
            covers.clear();
            dimmed = true;
            continue;
        }
        // A fainter screen-wide graphic hides nothing, so the items stay, but buttons drawn after
        // it no longer count as standing in the scene.
        if (!text && !drawn.clipped && CoversTheScreen(bounds, screen))
            dimmed = true;
        const Engine::UI::Selectable* control = nullptr;
        // Finds the nearest control, starting with the graphic's own object and climbing through
        // its parents.
        for (const Engine::GameObject* at = &graphic.gameObject(); at && !control; at = at->parentObject())
            control = at->GetComponent<Engine::UI::Selectable>();
        // A button is the rectangle of its control, from the first of its graphics drawn.
        if (control && control->isActiveAndEnabled() && controls.insert(control).second) {
            // The control's object must have a RectTransform, as the result is used unchecked. The
            // control is already marked as met, so if its box is rejected below, its later
            // graphics do not bring it back.
            Rect box = control->GetComponent<Engine::UI::RectTransform>()->screenBounds();
            if (drawn.clipped)
                box = box.Intersect(drawn.clip);
            if (Shows(box, screen) && !CoversTheScreen(box, screen)) { // a screen-wide touch zone is no button
                items.push_back({&control->gameObject(), PathOf(control->gameObject()) + " button", box, nullptr});
                if (!dimmed)
                    sceneButtons.push_back(items.back());
            }
        }
        // The list holds only what was drawn before this picture, so each label tested lies
        // beneath it. Pictures on the label's parent or higher ancestors are its own background
        // and are skipped, as are those inside the label.
        if (!text) {
            // An opaque picture drawn over a label that is not its own hides it.
            if (alpha >= COVER_ALPHA && dynamic_cast<Engine::UI::Image*>(&graphic))
                for (const Item& item : items)
                    if (item.text && !IsWithin(item.object->parentObject() ? *item.object->parentObject() : *item.object,
                                               graphic.gameObject()) &&
                        !IsWithin(graphic.gameObject(), *item.object)) {
                        Rect picture = bounds;
                        if (drawn.clipped)
                            picture = picture.Intersect(drawn.clip);
                        const Rect covered = picture.Intersect(item.box);
                        // More than 4 pixels must be hidden both ways, twice the margin used for
                        // ordinary overlaps, so a picture that merely touches a label is ignored.
                        if (covered.width() > TOLERANCE * 2 && covered.height() > TOLERANCE * 2)
                            covers.push_back({"covered", item.name, PathOf(graphic.gameObject()) + " picture", covered});
                    }
            // A picture never becomes an item itself; it matters only as a cover or as part of a
            // button.
            continue;
        }
        Rect box = InkBox(*text);
        if (drawn.clipped)
            box = box.Intersect(drawn.clip);
        // A blank label has an empty box and drops out here.
        if (Shows(box, screen))
            items.push_back({&graphic.gameObject(), PathOf(graphic.gameObject()) + " \"" + text->text + "\"", box, text});
    }

    std::vector<Finding> findings;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        // An item gets at most one of these two findings, the screen edge taking precedence over
        // the safe area.
        if (!Inside(item.box, screen))
            findings.push_back({"off screen", item.name, "", item.box});
        else if (!Inside(item.box, safe))
            findings.push_back({"outside the safe area", item.name, "", item.box});
        // Starting after i visits each pair once, and the first name is the one added to the list
        // earlier.
        for (std::size_t j = i + 1; j < items.size(); ++j) {
            const Item& other = items[j];
            if (IsWithin(*item.object, *other.object) || IsWithin(*other.object, *item.object))
                continue; // a label on its own button, a button inside its card
            const Rect overlap = item.box.Intersect(other.box);
            // Both sides must exceed the tolerance: a shared strip 50 wide and 1.5 high is
            // ignored.
            if (overlap.width() <= TOLERANCE || overlap.height() <= TOLERANCE)
                continue;
            const bool meant = IsMeant(item.name, other.name);
            if (!meant)
                findings.push_back({"overlap", item.name, other.name, overlap});
        }
    }
    // Covers go through the same table of meant pairs as overlaps do.
    for (const Finding& cover : covers)
        if (!IsMeant(cover.first, cover.second))
            findings.push_back(cover);
    // The characters stand in the scene behind the UI: no button may hide one.
    for (const Figure& figure : Figures(world))
        for (const Item& item : sceneButtons) {
            const Rect covered = item.box.Intersect(figure.box);
            if (covered.width() > TOLERANCE && covered.height() > TOLERANCE)
                findings.push_back({"over a character", item.name, figure.name, covered});
        }
    // Looks only at the items left after the last curtain, so a broken word hidden by a popup's
    // backdrop is not reported.
    for (const Item& item : items)
        if (item.text && BreaksAWord(*item.text))
            findings.push_back({"word broken", item.name, "", item.box});
    return findings;
}

// Projects the corners of each active mesh's bounds through the main camera and joins them into
// one box per character. The box can be larger than the visible shape, because it encloses bounds
// and not the mesh itself.
std::vector<LayoutCheck::Figure> LayoutCheck::Figures(Engine::World& world) {
    std::vector<Figure> figures;
    Engine::Camera* camera = Engine::Camera::main();
    const glm::vec2 size(static_cast<float>(Engine::Screen::width()), static_cast<float>(Engine::Screen::height()));
    // Without a camera or a screen size there is nothing to project, and a zero height would break
    // the aspect ratio below.
    if (!camera || size.x <= 0.0f || size.y <= 0.0f)
        return figures;
    const glm::mat4 viewProjection = camera->ProjectionMatrix(size.x / size.y) * camera->ViewMatrix();
    for (const Character* character : world.FindObjectsOfType<Character>()) {
        glm::vec2 low(1e9f), high(-1e9f);
        for (const Engine::MeshRenderer* renderer : character->gameObject().GetComponentsInChildren<Engine::MeshRenderer>()) {
            if (!renderer->isActiveAndEnabled() || !renderer->mesh)
                continue;
            const glm::mat4 toClip = viewProjection * renderer->transform().localToWorldMatrix();
            const glm::vec3 a = renderer->mesh->boundsMin(), b = renderer->mesh->boundsMax();
            // The three bits of the number pick low or high on each axis: 5 is binary 101, giving
            // b.x, a.y and b.z.
            for (int corner = 0; corner < 8; ++corner) {
                const glm::vec4 clip = toClip * glm::vec4(corner & 1 ? b.x : a.x, corner & 2 ? b.y : a.y, corner & 4 ? b.z : a.z, 1.0f);
                if (clip.w <= 0.0f)
                    continue; // behind the camera
                // Dividing by w gives -1 to 1, which is then mapped to pixels: 0.5 across a 1000
                // pixel screen becomes 0.75, or 750.
                const glm::vec2 onScreen = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * size;
                low = glm::min(low, onScreen);
                high = glm::max(high, onScreen);
            }
        }
        // If no corner lay in front of the camera, the bounds are still inverted and the box is
        // left empty.
        const Rect box = low.x < high.x ? Rect::FromMinMax(low, high) : Rect{};
        if (Shows(box, Rect{glm::vec2(0.0f), size}))
            figures.push_back({PathOf(character->gameObject()), box.Intersect(Rect{glm::vec2(0.0f), size})});
    }
    return figures;
}

std::string LayoutCheck::Finding::ToString() const {
    // The second name appears only when there is one, as in "overlap: A / B at (0,0)-(10,20)".
    return kind + ": " + first + (second.empty() ? "" : " / " + second) + " at " + Box(box);
}

std::string LayoutCheck::Describe(const std::vector<Finding>& findings) {
    std::string lines;
    for (const Finding& finding : findings)
        lines += finding.ToString() + "\n";
    return lines;
}

} // namespace Zibbet
