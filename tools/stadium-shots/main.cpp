// Look book of the match's 3D scene: pictures of a level in the wait view, with a bag in flight
// and with the bag at rest, on the standard or the large board, with any items equipped. For
// artists and designers checking how levels and catalogue items read on a phone-shaped screen.
#include "match/ClassicLevel.h"
#include "match/Cornbag.h"
#include "match/GameManager.h"
#include "devkit/MatchRig.h"
#include "devkit/ShotDirector.h"

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/OptionRules.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <iostream>

namespace {

// Position of the item with this id, or -1 when there is none. The options name items by id, while
// the manager equips them by index.
int IndexOf(const std::vector<Zibbet::UnlockableContentPtr>& items, const std::string& id) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i]->id == id)
            return static_cast<int>(i);
    return -1;
}

// Loads by name and runs the game until a current level appears. The wait is bounded, so a level
// that never comes cannot hang the tool; the caller tests the result for null.
Zibbet::ClassicLevel* LoadTemplate(Zibbet::MatchRig& rig, const std::string& name) {
    rig.manager->LoadLevel(name, false);
    rig.runner.RunUntil([&] { return rig.manager->CurrentLevel() != nullptr; }, 1.0);
    return rig.level();
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Pictures of a level's 3D scene: wait view, bag in flight, bag at rest"};
    app.option_defaults()->always_capture_default(); // --help shows every default
    std::filesystem::path out = "shots";
    int level = 0;
    std::string board = "standard";
    std::string bagId, boardId, characterId, levelTemplate;
    int width = 360, height = 780;
    float forward = 560.0f;
    app.add_option("--out", out, "folder for the PNG files");
    app.add_option("--level", level, "campaign level index")->check(CLI::NonNegativeNumber);
    app.add_option("--template", levelTemplate, "a level template by name instead of a campaign index");
    app.add_option("--board", board, "board size")->check(CLI::IsMember({"standard", "large"}));
    app.add_option("--bag", bagId, "bag item id to equip");
    app.add_option("--board-item", boardId, "board item id to equip");
    app.add_option("--character", characterId, "character item id to equip");
    app.add_option("--width", width)->check(CLI::Range(32, 4096));
    app.add_option("--height", height)->check(CLI::Range(32, 4096));
    // CLI11 takes an empty string from the validator as accepted and other text as the error to
    // print.
    app.add_option("--forward", forward, "swipe strength of the throw in pixels (620 flies into the hole)")
        ->check(CLI::Validator(
            [](std::string& text) { return Engine::OptionRules::CheckNumber("--forward", text, 0.0, 10000.0); },
            "0 to 10000"));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error) == 0 ? 0 : 2;
    }

    // A folder that cannot be made is not reported here: the check on wait.png below catches it.
    std::error_code ignored;
    std::filesystem::create_directories(out, ignored);
    // Every picture goes into the folder: one check before the level is built.
    if (const std::string problem = Engine::OptionRules::WritableFile("--out", out / "wait.png"); !problem.empty()) {
        std::cerr << "stadium-shots: " << problem << "\n";
        return 2;
    }
    // A throwaway data folder, named by process id so that parallel runs do not share one. It is
    // set before the rig is built, so that the game works in it from the start.
    const auto data = std::filesystem::temp_directory_path() / ("stadium-shots-" + std::to_string(::getpid()));
    Engine::DataFolder::SetPath(data);

    Engine::WindowOptions options;
    options.width = width;
    options.height = height;
    options.offscreen = true;
    options.vsync = false;
    auto window = Engine::Window::Create(options);
    if (!window) {
        std::cerr << "no offscreen GL context\n";
        return 1;
    }
    int status = 0;
    {
        // The rig lives in an inner block: it is gone before its data folder is removed, and the
        // window made above outlives it.
        Zibbet::MatchRig rig(CORNHOLE_ASSETS_DIR, 7);
        rig.config.game.cohortBoardSize = board == "large" ? 1 : 0;
        // An empty id keeps the current item and counts as success. An unknown one is printed and
        // ends the tool with 2, as a bad option does.
        auto equip = [&](Zibbet::UnlockableContentType type, const std::vector<Zibbet::UnlockableContentPtr>& items,
                         const std::string& id) {
            if (id.empty())
                return true;
            const int index = IndexOf(items, id);
            if (index < 0) {
                std::cerr << "unknown item '" << id << "'\n";
                return false;
            }
            rig.manager->SetCurrentUnlockableContent(type, index);
            return true;
        };
        // Items and board size are set before the level is loaded. The tests stop at the first
        // failure, so no level is loaded with only part of the wanted items.
        if (!equip(Zibbet::UnlockableContentType::BAG, rig.assets.unlockableBagScriptableArray, bagId) ||
            !equip(Zibbet::UnlockableContentType::BOARD, rig.assets.unlockableBoardScriptableArray, boardId) ||
            !equip(Zibbet::UnlockableContentType::CHARACTER, rig.assets.unlockableCharacterScriptableArray, characterId)) {
            status = 2;
        } else if (!(levelTemplate.empty() ? rig.Load(level) : LoadTemplate(rig, levelTemplate))) {
            std::cerr << "level " << level << " did not load\n";
            status = 1;
        } else {
            Zibbet::ShotDirector director(rig);
            auto& renderer = rig.world.GetSystem<Engine::RenderSystem>();
            // The frame stepped after the request is the one for the picture, so each shot also
            // moves the game on by one frame. Failed pictures are not noticed here; the renderer's
            // count of them is read once at the end.
            auto shoot = [&](const char* name) {
                renderer.RequestScreenshot(out / name);
                rig.runner.StepFrames(1);
                std::cout << (out / name).string() << "\n";
            };
            // This view is optional: without it only its picture is left out, while a missing wait
            // view is an error.
            if (director.ToPlayersView())
                shoot("players.png");
            if (!director.ToWaitView()) {
                std::cerr << "the level never reached the wait view\n";
                status = 1;
            } else {
                shoot("wait.png");
                // Read right after the shot, so the figures belong to the frame stepped for
                // wait.png.
                const Engine::RenderStats& stats = renderer.lastFrameStats();
                std::cout << "wait view: " << stats.drawCalls << " draw calls, " << stats.triangles << " triangles, "
                          << stats.cpuMilliseconds << " ms\n";
                // Null when no throw starts; both remaining pictures need the bag, so the tool
                // then ends with 1.
                Zibbet::Cornbag* bag = director.Throw(forward);
                if (bag) {
                    director.Wait(0.45);
                    shoot("flight.png");
                    director.UntilLanded(*bag);
                    shoot("rest.png");
                } else {
                    std::cerr << "the throw did not start\n";
                    status = 1;
                }
            }
        }
        // Asked only when nothing has failed so far, which keeps an earlier status, and inside the
        // block because the renderer belongs to the rig.
        if (status == 0 && rig.world.GetSystem<Engine::RenderSystem>().failedScreenshots() > 0)
            status = 1;
    }
    // Errors are ignored here: leftover temporary files do not change the result.
    std::filesystem::remove_all(data, ignored);
    return status;
}
