/*
 * Routes touches to controls and turns the canvases into a frame of triangles. Both start from the
 * same flattened, back-to-front list of graphics: drawing walks it forwards and hit testing
 * backwards, so the picture on top is also the first offered a touch. A touch that lands on a
 * control opens a press under its finger id, and later phases go to that control until the press
 * ends or is cancelled. For drawing, CoveredPixels may build the frame early and leave it for the
 * next Render, which otherwise builds its own.
 */
#include "engine/ui/UISystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/OverdrawCulling.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRenderer.h"

#include <algorithm>
#include <exception>
#include <set>

namespace Engine::UI {

namespace {

// A control's handler must not take the frame down with it.
template <class F>
void Deliver(Component* handler, const char* what, F&& call) {
    // Casting null yields null, so callers may pass no handler at all. The enabled check is made
    // per event: a control that disables itself in pointer up gets no click after it.
    auto* target = dynamic_cast<PointerHandler*>(handler);
    if (!target || !handler->isActiveAndEnabled())
        return;
    try {
        call(*target);
    } catch (const std::exception& error) {
        Log::Error(std::string("UI - ") + what + " handler of '" + handler->name() + "' failed: " + error.what());
    } catch (...) {
        Log::Error(std::string("UI - ") + what + " handler of '" + handler->name() + "' failed");
    }
}

// Walks depth first, an object's own graphics before its children, so children draw over their
// parent. The group and clip are passed by value, so what one object changes reaches its
// descendants but not its siblings.
void Collect(const GameObject& object, CanvasGroup::State group, bool clipped, Rect clip,
             std::vector<UISystem::DrawItem>& out) {
    if (!object.activeSelf())
        return;
    for (CanvasGroup* canvasGroup : object.GetComponents<CanvasGroup>())
        if (canvasGroup->enabled())
            group = canvasGroup->CombineWith(group);
    const Mask* mask = object.GetComponent<Mask>();
    const bool masking = mask && mask->enabled();
    // Runs before the clip is narrowed, so a mask's own graphic is cut only by masks further out.
    // A hidden one is still listed, with visible false, because it can still take touches.
    for (const auto& component : object.components())
        if (auto* graphic = dynamic_cast<Graphic*>(component.get()); graphic && graphic->enabled() && !graphic->isDestroying())
            out.push_back({graphic, group, !masking || mask->showMaskGraphic, clipped, clip});
    if (masking) {
        const Rect bounds = mask->rectTransform().screenBounds();
        clip = clipped ? clip.Intersect(bounds) : bounds;
        clipped = true;
    }
    for (const auto& child : object.children())
        if (!child->isDestroying())
            Collect(*child, group, clipped, clip, out);
}

} // namespace

UISystem::UISystem() = default;
// Here UIRenderer is complete, as its unique_ptr needs. GL objects are not freed by this;
// ReleaseGraphics has to come first.
UISystem::~UISystem() = default;

void UISystem::OnFrameBegin() {
    if (m_source)
        ProcessPointers(m_source());
}

void UISystem::Register(Canvas& canvas) {
    // Keeps each canvas listed once. Registering again gives it a new number, which moves it
    // behind others of equal sort order in the list and so on top of them.
    Unregister(canvas);
    m_canvases.emplace_back(++m_registrations, Ref<Canvas>(&canvas));
}

void UISystem::Unregister(Canvas& canvas) {
    // Also sweeps out entries whose canvas no longer exists.
    std::erase_if(m_canvases, [&](const auto& entry) { return !entry.second || entry.second.get() == &canvas; });
}

std::vector<Canvas*> UISystem::canvases() const {
    std::vector<std::pair<std::uint64_t, Canvas*>> ordered;
    for (const auto& [order, canvas] : m_canvases)
        if (Canvas* live = canvas.get(); live && live->isRootCanvas() && live->isActiveAndEnabled())
            ordered.emplace_back(order, live);
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
        // Equal sort orders fall back to registration: orders 0, 5, 0 registered in that sequence
        // draw as first, third, second.
        return a.second->sortOrder != b.second->sortOrder ? a.second->sortOrder < b.second->sortOrder : a.first < b.first;
    });
    std::vector<Canvas*> result;
    for (const auto& entry : ordered)
        result.push_back(entry.second);
    return result;
}

std::vector<UISystem::DrawItem> UISystem::CollectGraphics() const {
    std::vector<DrawItem> items;
    for (Canvas* canvas : canvases())
        Collect(canvas->gameObject(), {}, false, {}, items);
    return items;
}

Graphic* UISystem::Raycast(const glm::vec2& screenPoint) const {
    const auto items = CollectGraphics();
    // Neither the visible flag nor the group's alpha is tested here, so a fully faded group still
    // blocks touches unless its blocksRaycasts is off.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->graphic->raycastTarget || !it->group.blocksRaycasts)
            continue;
        if (it->clipped && !it->clip.Contains(screenPoint))
            continue;
        if (it->graphic->Raycast(screenPoint))
            return it->graphic;
    }
    return nullptr;
}

// Climbs from the graphic that was hit to the nearest object with an enabled handler, so a touch
// on a picture inside a button reaches the button. On one object the first such component wins; a
// null hit gives null.
Component* UISystem::HandlerFor(GameObject* hit) {
    for (GameObject* object = hit; object; object = object->parentObject())
        for (const auto& component : object->components())
            if (dynamic_cast<PointerHandler*>(component.get()) && component->isActiveAndEnabled())
                return component.get();
    return nullptr;
}

void UISystem::SetSelected(Component* control) {
    Component* previous = m_selected.get();
    if (previous == control)
        return;
    // Changed before the old control is told, so that a handler which clears the selection again
    // finds nothing to do and is not called twice.
    m_selected = control;
    Deliver(previous, "deselect", [](PointerHandler& handler) { handler.OnDeselect(); });
}

// The delta is taken from the press's lastPosition, so callers must update that only after
// delivering. The hit object is looked up anew on each call: it is what lies under the finger now,
// not where the press began.
PointerEventData UISystem::MakeData(const Touch& touch, const Press& press) const {
    PointerEventData data;
    data.pointerId = touch.fingerId;
    data.position = touch.position;
    data.delta = touch.position - press.lastPosition;
    data.pressPosition = press.pressPosition;
    data.dragging = press.dragging;
    if (Graphic* hit = Raycast(touch.position))
        data.hitObject = &hit->gameObject();
    return data;
}

void UISystem::ProcessPointers(const std::vector<Touch>& touches) {
    std::set<int> seen;
    for (const Touch& touch : touches) {
        seen.insert(touch.fingerId);
        switch (touch.phase) {
        case TouchPhase::Began:
            // Simply overwriting the old press would leave its control without a pointer up.
            if (m_presses.count(touch.fingerId))
                End(touch, true); // its end never arrived
            Begin(touch);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            Move(touch);
            break;
        case TouchPhase::Ended:
            End(touch, false);
            break;
        case TouchPhase::Canceled:
            End(touch, true);
            break;
        }
    }
    // A finger that vanished without an end (focus lost, device change) is a cancelled press.
    std::vector<int> lost;
    // Ids are gathered first because End erases from m_presses, which would break this loop.
    for (const auto& [id, press] : m_presses)
        if (!seen.count(id))
            lost.push_back(id);
    for (int id : lost) {
        Touch touch;
        touch.fingerId = id;
        touch.position = m_presses[id].lastPosition;
        touch.phase = TouchPhase::Canceled;
        End(touch, true);
    }
}

void UISystem::Begin(const Touch& touch) {
    Graphic* hit = Raycast(touch.position);
    Component* handler = HandlerFor(hit ? &hit->gameObject() : nullptr);
    // Pressing anything but the selected control, empty space included, drops the focus.
    if (m_selected && m_selected.get() != handler)
        SetSelected(nullptr);
    if (!handler)
        return;
    Press press{Ref<Component>(handler), touch.position, touch.position, false};
    m_presses[touch.fingerId] = press;
    const PointerEventData data = MakeData(touch, press);
    Deliver(handler, "pointer down", [&](PointerHandler& h) { h.OnPointerDown(data); });
}

void UISystem::Move(const Touch& touch) {
    auto it = m_presses.find(touch.fingerId);
    // Fingers that began on no control have no press and stay ignored until they touch down again.
    // A finger at rest sends no drag events.
    if (it == m_presses.end() || touch.position == it->second.lastPosition)
        return;
    Press& press = it->second;
    Component* handler = press.handler.get();
    auto* target = dynamic_cast<PointerHandler*>(handler);
    // The control went away during the press, so there is nobody left to tell.
    if (!target) {
        m_presses.erase(it);
        return;
    }
    if (!press.dragging) {
        // Measured from where the press began, so slow movement adds up. With a threshold of 10,
        // steps of 6 and then 5 the same way start the drag on the second, at 11, and its delta is
        // 5.
        const bool farEnough = glm::length(touch.position - press.pressPosition) >= dragThreshold;
        if (farEnough || !target->usesDragThreshold()) {
            press.dragging = true;
            const PointerEventData data = MakeData(touch, press);
            Deliver(handler, "begin drag", [&](PointerHandler& h) { h.OnBeginDrag(data); });
        }
    }
    if (press.dragging) {
        const PointerEventData data = MakeData(touch, press);
        Deliver(handler, "drag", [&](PointerHandler& h) { h.OnDrag(data); });
    }
    press.lastPosition = touch.position;
}

void UISystem::End(const Touch& touch, bool canceled) {
    auto it = m_presses.find(touch.fingerId);
    if (it == m_presses.end())
        return;
    // Copied and erased before any handler runs, so a handler that feeds in more touches cannot
    // end the same press twice.
    const Press press = it->second;
    m_presses.erase(it);
    Component* handler = press.handler.get();
    if (!handler)
        return;
    const PointerEventData data = MakeData(touch, press);
    Deliver(handler, "pointer up", [&](PointerHandler& h) { h.OnPointerUp(data); });
    // A click needs the release to resolve to the control that was pressed. Dragging does not rule
    // it out; the handler can tell from data.dragging. The order is pointer up, click, end drag.
    if (!canceled && HandlerFor(data.hitObject) == handler)
        Deliver(handler, "click", [&](PointerHandler& h) { h.OnPointerClick(data); });
    if (press.dragging)
        Deliver(handler, "end drag", [&](PointerHandler& h) { h.OnEndDrag(data); });
}

UIFrame UISystem::BuildFrame() {
    UIFrame frame;
    for (const DrawItem& item : CollectGraphics()) {
        if (!item.visible || item.group.alpha <= 0.0f)
            continue;
        Graphic& graphic = *item.graphic;
        const UIMesh& mesh = graphic.mesh();
        if (mesh.indices.empty())
            continue;
        const glm::mat3 toScreen = graphic.rectTransform().localToScreenMatrix();
        const glm::vec4 multiply = graphic.tint * glm::vec4(1.0f, 1.0f, 1.0f, item.group.alpha);
        // Mesh indices count from the graphic's own first vertex. With 8 vertices already in the
        // frame, index 2 becomes 10.
        const auto base = static_cast<std::uint32_t>(frame.vertices.size());
        for (const UIVertex& vertex : mesh.vertices)
            frame.vertices.push_back({glm::vec2(toScreen * glm::vec3(vertex.position, 1.0f)), vertex.uv, vertex.color * multiply});
        for (const UIMesh::Part& part : mesh.parts) {
            if (part.indexCount == 0)
                continue;
            // Only the last batch may be extended, since joining an earlier one would change what
            // draws over what: textures A, A, B, A make three batches.
            const bool joins = !frame.batches.empty() && frame.batches.back().texture == part.texture &&
                               frame.batches.back().clipped == item.clipped &&
                               (!item.clipped || frame.batches.back().clip == item.clip);
            if (!joins)
                frame.batches.push_back({part.texture, frame.indices.size(), 0, item.clipped, item.clip});
            for (std::size_t i = part.firstIndex; i < part.firstIndex + part.indexCount; ++i)
                frame.indices.push_back(base + mesh.indices[i]);
            frame.batches.back().indexCount += part.indexCount;
        }
    }
    return frame;
}

glm::ivec4 UISystem::CoveredPixels(int widthPx, int heightPx) {
    // Kept in m_pending before culling, which edits the frame in place, so the next Render draws
    // the culled version.
    m_pending = BuildFrame();
    m_covered = OverdrawCulling::Apply(*m_pending, {glm::vec2(0.0f), glm::vec2(Screen::width(), Screen::height())});
    const glm::vec2 toPixels = glm::vec2(widthPx, heightPx) / glm::max(glm::vec2(Screen::width(), Screen::height()), 1.0f);
    glm::ivec4 largest(0);
    for (const Rect& rect : m_covered) {
        // Only pixels whose centres the rectangle holds.
        const glm::ivec2 low(glm::ceil(rect.min * toPixels)), high(glm::floor(rect.max() * toPixels));
        // Rounding inwards turns 10.4 to 20.6 into 11 to 20, 9 pixels wide, while 10.2 to 10.8
        // gives -1. Without the clamp, two negative sides would multiply to a positive area.
        const glm::ivec2 size = glm::max(high - low, glm::ivec2(0));
        if (size.x * size.y > largest.z * largest.w)
            largest = glm::ivec4(low, size);
    }
    return largest;
}

// Both callbacks hold a bare this, so the system must outlive the pass it adds.
int UISystem::DrawOver(RenderSystem& renderer, int order) {
    return renderer.AddOverlayPass([this](int width, int height) { Render(width, height); }, order,
                                   [this](int width, int height) { return CoveredPixels(width, height); });
}

void UISystem::Render(int widthPx, int heightPx) {
    UIFrame frame;
    if (m_pending) {
        frame = std::move(*m_pending);
        // A moved-from optional still counts as set; without the reset the next Render would draw
        // the emptied frame.
        m_pending.reset();
    } else {
        frame = BuildFrame();
        OverdrawCulling::Apply(frame, {glm::vec2(0.0f), glm::vec2(Screen::width(), Screen::height())});
    }
    // Made on the first Render, so a headless world never creates one.
    if (!m_renderer)
        m_renderer = std::make_unique<UIRenderer>();
    // In a window that letterboxes the screen, the pixels start where the screen is drawn.
    const auto letterbox = Screen::letterbox();
    const glm::ivec2 origin = letterbox ? glm::ivec2(letterbox->viewport()) : glm::ivec2(0);
    m_renderer->Draw(frame, glm::vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())),
                     {origin.x, origin.y, widthPx, heightPx});
}

void UISystem::ReleaseGraphics() {
    // The renderer object itself stays, so a later Render can build its GL objects again in a new
    // context.
    if (m_renderer)
        m_renderer->Release();
}

} // namespace Engine::UI
