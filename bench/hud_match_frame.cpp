// CPU time of one frame of a match with the match HUD, played by the bot through real input: the
// whole frame headless, and drawn on SDL's offscreen driver with the renderer's share (3D and UI
// passes) counted apart.
#include "devkit/BotPlayer.h"
#include "match/ClassicLevel.h"
#include "match/GameManager.h"
#include "match/Level.h"
#include "devkit/MatchRig.h"
#include "match/SearchingCanvas.h"
#include "screens/hud/GamePanel.h"
#include "ui/MainSceneUIManager.h"
#include "ui/UIBuilder.h"

#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UISystem.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>

namespace {

using Zibbet::Scene::MainScene::UI::GamePanel;

// One player-less match setup shared by the three benchmarks: the rig owns the world, the bot
// supplies the input, and a subscription raises a flag when a match ends. m_finished is declared
// after rig, so it is destroyed before the world.
class HudMatch {
public:
    explicit HudMatch(bool withHud = true) {
        rig.config.game.searchDelayRnd = {0.0f, 0.0f}; // menu time, not match time
        if (withHud) {
            {
                // The builder's scope closes before the panel is opened below.
                Zibbet::UI::UIBuilder ui("MainSceneUI");
                m_ui = &ui.Manager<Zibbet::Scene::MainSceneUIManager>();
                ui.Panel<GamePanel>();
            }
            hud = m_ui->OpenPanel<GamePanel>();
        }
        Engine::GameObject::Create("Bot").AddComponent<Zibbet::BotPlayer>();
        // The callback captures this and only sets a flag; Play() reacts on its next iteration, so
        // no level is loaded from inside the event.
        m_finished = Zibbet::Level::OnMatchFinished.Add([this] { finished = true; });
    }

    // The next campaign match, from its load to its first frame of play.
    void Start() {
        // Cleared before loading, or Play() would take the new match for one already over.
        finished = false;
        rig.manager->LoadNextLevel();
        rig.runner.RunUntil([&] { return rig.manager->CurrentLevel() != nullptr; }, 2.0);
        auto* level = rig.level();
        // Both the level and its searching canvas can be null; the wait is then skipped.
        if (level && level->searchingCanvas)
            rig.runner.RunUntil([&] { return !level->searchingCanvas->searching(); }, 5.0);
        if (hud)
            hud->ShowHUD();
        rig.manager->StartLoadedLevel();
    }

    Zibbet::MatchRig rig{CORNHOLE_ASSETS_DIR, 42};
    GamePanel* hud = nullptr;
    bool finished = false;

private:
    Zibbet::Scene::MainSceneUIManager* m_ui = nullptr;
    Engine::Subscription m_finished;
};

// Steps one frame per iteration and chains matches as they end. A null renderMs means a headless
// run, which must not touch GL; otherwise it receives the mean renderer time per frame.
void Play(benchmark::State& state, HudMatch& match, double* renderMs) {
    match.Start();
    int frames = 0, matches = 0;
    double render = 0.0;
    for (auto _ : state) {
        // Checked before the step, so the frame that ends a match is still timed, while the second
        // after it and the next load are not.
        if (match.finished) {
            state.PauseTiming();
            ++matches;
            match.rig.runner.RunFor(1.0);
            match.Start();
            state.ResumeTiming();
        }
        match.rig.runner.StepFrames(1);
        if (renderMs) {
            // Waits for the queued GL work, so that a frame's drawing is charged to that frame and
            // not to a later one.
            glFinish();
            render += match.rig.world.GetSystem<Engine::RenderSystem>().lastFrameStats().cpuMilliseconds;
        }
        ++frames;
    }
    // Counts finished matches only; one cut short by the iteration limit is left out.
    state.counters["matches"] = matches;
    if (renderMs && frames)
        *renderMs = render / frames;
}

void HeadlessMatchFrameWithHud(benchmark::State& state) {
    HudMatch match;
    Play(state, match, nullptr);
}

// The same match without the HUD, to tell the HUD's own share.
void HeadlessMatchFrameWithoutHud(benchmark::State& state) {
    HudMatch match(false);
    Play(state, match, nullptr);
}

void DrawnMatchFrameWithHud(benchmark::State& state) {
    Engine::WindowOptions options;
    options.width = 540;
    options.height = 1170;
    options.offscreen = true;
    options.vsync = false;
    // The window must outlive the match: the inner block releases the UI's graphics and destroys
    // the world while the GL context still exists.
    auto window = Engine::Window::Create(options);
    if (!window) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    {
        HudMatch match;
        auto& ui = match.rig.world.GetSystem<Engine::UI::UISystem>();
        match.rig.world.GetSystem<Engine::RenderSystem>().AddOverlayPass([&ui](int w, int h) { ui.Render(w, h); });
        double renderMs = 0.0;
        Play(state, match, &renderMs);
        state.counters["render_ms"] = renderMs;
        ui.ReleaseGraphics();
    }
}

} // namespace

// The same fixed frame count with and without the HUD keeps the two headless results comparable.
BENCHMARK(HeadlessMatchFrameWithHud)->Unit(benchmark::kMicrosecond)->Iterations(6000);
BENCHMARK(HeadlessMatchFrameWithoutHud)->Unit(benchmark::kMicrosecond)->Iterations(6000);
BENCHMARK(DrawnMatchFrameWithHud)->Unit(benchmark::kMillisecond)->Iterations(1500);
