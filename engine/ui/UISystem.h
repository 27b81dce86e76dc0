#pragma once

#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UIFrame.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace Engine {
class RenderSystem;
}

namespace Engine::UI {

class Canvas;
class Graphic;
class UIRenderer;

// The UI of a world: its canvases, what they draw and where touches go.
// Every frame it reads the touches (from its pointer source) and hands each to the top-most
// graphic that accepts it: canvases by sort order, then hierarchy order, later siblings on top.
// Inactive objects, disabled graphics, graphics with raycastTarget off, anything under a canvas
// group that does not block raycasts, and points outside an enclosing Mask are passed over.
class UISystem : public System {
public:
    using PointerSource = std::function<std::vector<Touch>()>;

    // One graphic in draw order with what its parents contribute.
    struct DrawItem {
        Graphic* graphic = nullptr;
        CanvasGroup::State group;
        bool visible = true; // false for a Mask that hides its own graphic
        bool clipped = false;
        Rect clip;           // screen pixels
    };

    UISystem();
    ~UISystem() override;

    // Where touches come from. The window's input is wired here by the application
    // (SetPointerSource([] { return Input::touches(); })); tests feed their own.
    void SetPointerSource(PointerSource source) { m_source = std::move(source); }
    float dragThreshold = 10.0f; // pixels a finger moves before a press turns into a drag

    void OnFrameBegin() override;
    // Routes one frame of touches (each finger's phase as the input reports it).
    void ProcessPointers(const std::vector<Touch>& touches);

    std::vector<DrawItem> CollectGraphics() const;
    // The top-most graphic accepting a touch at this screen point, or null.
    Graphic* Raycast(const glm::vec2& screenPoint) const;
    bool IsPointerOverUI(const glm::vec2& screenPoint) const { return Raycast(screenPoint) != nullptr; }

    // The control that holds the keyboard focus (an input field being edited).
    Component* selected() const { return m_selected.get(); }
    void SetSelected(Component* control);

    // Canvases in draw order (root canvases only).
    std::vector<Canvas*> canvases() const;
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);

    // The frame's triangles in screen pixels (GL-free; the renderer draws them).
    UIFrame BuildFrame();
    // Draws the UI into the current GL context's framebuffer of this size (the render overlay):
    // what BuildFrame gives, less what cannot change a pixel (OverdrawCulling).
    void Render(int widthPx, int heightPx);
    // The largest part of a framebuffer of this size that this frame's UI covers with full opacity
    // (x, y from the bottom left, width, height, in whole pixels; empty when none). Builds the frame
    // that the next Render draws.
    glm::ivec4 CoveredPixels(int widthPx, int heightPx);
    // Adds the UI to the renderer as an overlay pass that also tells what it covers.
    int DrawOver(RenderSystem& renderer, int order = 0);
    // Frees GL objects; call while the context is still current, before it goes away.
    void ReleaseGraphics();

private:
    struct Press {
        Ref<Component> handler;
        glm::vec2 pressPosition{0.0f};
        glm::vec2 lastPosition{0.0f};
        bool dragging = false;
    };
    void Begin(const Touch& touch);
    void Move(const Touch& touch);
    void End(const Touch& touch, bool canceled);
    PointerEventData MakeData(const Touch& touch, const Press& press) const;
    static Component* HandlerFor(GameObject* hit);

    PointerSource m_source;
    std::vector<std::pair<std::uint64_t, Ref<Canvas>>> m_canvases; // with their registration order
    std::uint64_t m_registrations = 0;
    std::map<int, Press> m_presses;
    Ref<Component> m_selected;
    std::unique_ptr<UIRenderer> m_renderer;
    std::optional<UIFrame> m_pending; // built by CoveredPixels for the next Render
    std::vector<Rect> m_covered;
};

} // namespace Engine::UI
