// CPU cost of one UI frame: touch routing plus building every vertex of 200 elements (the GL
// upload and draw come on top of this, on the GPU's side of the driver).
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

#include <benchmark/benchmark.h>
#include <string>

using namespace Engine;
using namespace Engine::UI;

namespace {

// 20 panels, each a rounded background with a button (image), an icon, a title and a counter:
// 200 elements, 40 of them text. Ten counters change every frame, as a HUD's do.
struct HudScene {
    // Must stay above ui, which is initialised from it. Members are initialised in the order they
    // are declared.
    World world;
    UISystem& ui = world.GetSystem<UISystem>();
    // Borrowed pointers to components on objects in world, valid only as long as this scene is.
    std::vector<Text*> counters;

    HudScene() {
        Screen::SetSize(1080, 2340);
        auto& canvas = GameObject::Create("Canvas").AddComponent<Canvas>();
        for (int i = 0; i < 20; ++i) {
            auto& panel = GameObject::Create("panel", &canvas.transform());
            auto& rect = RectTransform::Of(panel);
            rect.anchorMin = rect.anchorMax = {0.5f, 1.0f};
            // Rows hang from the top centre, 120 apart and 110 high, which leaves a gap of 10.
            // Panel 0 sits at y = -100 and panel 19 at -100 - 120 * 19 = -2380.
            rect.anchoredPosition = {0.0f, -100.0f - 120.0f * static_cast<float>(i)};
            rect.sizeDelta = {1100.0f, 110.0f};
            auto& background = panel.AddComponent<Image>();
            background.sprite = ProceduralSprites::RoundedRect(24);
            background.type = Image::Type::Sliced;
            panel.AddComponent<CanvasGroup>();
            // Makes a child of the current panel, placed relative to it. The return type is
            // spelled out because a lambda would otherwise deduce a plain GameObject and try to
            // copy it. Along with the background, the calls below bring each panel to eight images
            // and two texts, so 20 panels give 200 elements.
            auto child = [&](const char* name, glm::vec2 position, glm::vec2 size) -> GameObject& {
                auto& object = GameObject::Create(name, &panel.transform());
                auto& r = RectTransform::Of(object);
                r.anchoredPosition = position;
                r.sizeDelta = size;
                return object;
            };
            auto& button = child("button", {400, 0}, {200, 90});
            button.AddComponent<Image>().sprite = ProceduralSprites::RoundedRect(20);
            button.AddComponent<Button>();
            child("button icon", {400, 0}, {60, 60}).AddComponent<Image>().sprite = ProceduralSprites::Star(64);
            child("icon", {-480, 0}, {80, 80}).AddComponent<Image>().sprite = ProceduralSprites::Circle(64);
            child("gauge", {0, -40}, {600, 16}).AddComponent<Image>();
            child("gauge fill", {0, -40}, {600, 16}).AddComponent<Image>().type = Image::Type::Filled;
            child("badge", {500, 40}, {30, 30}).AddComponent<Image>().sprite = ProceduralSprites::Circle(32);
            child("divider", {0, 50}, {1000, 4}).AddComponent<Image>();
            auto& title = child("title", {-150, 10}, {500, 60}).AddComponent<Text>();
            title.text = "MISSION " + std::to_string(i + 1);
            title.fontSize = 44;
            auto& counter = child("counter", {150, 10}, {200, 60}).AddComponent<Text>();
            counter.text = "0";
            counter.fontSize = 44;
            counter.alignment = TextAnchor::MiddleRight;
            // Only even panels are registered, which gives the ten changing counters; the other
            // ten keep showing "0".
            if (i % 2 == 0)
                counters.push_back(&counter);
        }
    }
};

// Calls the UI system directly and never steps the world, so only the text changes, the touch
// routing and the vertex building are timed.
void UiFrame(benchmark::State& state) {
    HudScene scene;
    int frame = 0;
    std::size_t vertices = 0;
    for (auto _ : state) {
        ++frame;
        // A new number each frame means none of these ten texts can be reused from the frame
        // before.
        for (Text* counter : scene.counters)
            counter->text = std::to_string(frame);
        Touch finger;
        // The finger starts from the middle of the 1080 by 2340 screen and slides over 100
        // positions: y is 1269 at frame 99 and back to 1170 at frame 100. A new press comes at
        // frames 30, 60, 90 and so on, with moves between.
        finger.position = {540.0f, 1170.0f + static_cast<float>(frame % 100)};
        finger.phase = frame % 30 == 0 ? TouchPhase::Began : TouchPhase::Moved;
        // Touches go first, so whatever they change is already in the vertices built next.
        scene.ui.ProcessPointers({finger});
        const UIFrame built = scene.ui.BuildFrame();
        vertices = built.vertices.size();
        benchmark::DoNotOptimize(built.vertices.data());
    }
    // The count from the last frame only. The counters show the frame number, so it can depend on
    // how many digits that has reached.
    state.counters["vertices"] = static_cast<double>(vertices);
}

} // namespace

BENCHMARK(UiFrame)->Unit(benchmark::kMicrosecond);
