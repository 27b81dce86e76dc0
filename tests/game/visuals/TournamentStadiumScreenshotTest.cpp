// The tournament stadium drawn on SDL's offscreen driver against France, on a small and a large
// phone: both banners show its flag the way a flag is read (blue at the hoist, on the left), the
// board carries its emblem. The pictures stay in the build folder (screenshots/).
#include "../match/MatchWorld.h"

#include "match/GameManager.h"
#include "match/TournamentLevel.h"
#include "devkit/ShotDirector.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Window.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Zibbet;

namespace {

// Index of the opponent in the international list. The colour checks rely on this entry being blue
// at the hoist and red at the fly.
constexpr int FRANCE = 7;

// Asks for a lead over red, so white and grey cloth fail: (255, 255, 255) has no lead at all.
bool IsBlue(glm::u8vec4 p) { return p.b > 90 && p.b > p.r + 40; }
bool IsRed(glm::u8vec4 p) { return p.r > 110 && p.r > p.b + 50 && p.r > p.g + 50; }

// True as soon as one pixel in the square around the point passes the test.
template <class Test>
bool Near(const Engine::Bitmap& image, glm::vec2 point, Test test, int radius) {
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (test(image.Pixel(static_cast<int>(point.x) + dx, static_cast<int>(point.y) + dy)))
                return true;
    return false;
}

TEST(TournamentStadiumScreenshots, TheBannersAndTheBoardWearTheOpponentsFlag) {
    const auto folder = std::filesystem::path(CORNHOLE_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    // Each size gets its own window and world, made and destroyed inside the loop body. Locals go
    // in reverse order, so the director and the match are gone before the window.
    for (const glm::ivec2 size : {glm::ivec2(540, 1170), glm::ivec2(1080, 2340)}) {
        SCOPED_TRACE(size.x);
        Engine::WindowOptions options;
        options.width = size.x;
        options.height = size.y;
        options.offscreen = true;
        options.vsync = false;
        options.msaaSamples = 0;
        // Has to exist before the match, or the stadium would be built without meshes.
        auto window = Engine::Window::Create(options);
        ASSERT_NE(window, nullptr) << "the offscreen video driver should give a GL context";
        Testing::MatchWorld match(3);
        // Mode and opponent are set before the level is loaded, so that it is dressed for this
        // opponent from the start.
        match.datas->SetTournamentModeIsInternational(true);
        match.datas->SetLastRndOpponentNationIndex(FRANCE);
        match.manager->LoadLevel(match.assets.tournamentLevel, true);
        // The level appears in a later frame, hence the wait; a timeout ends the test before the
        // cast.
        ASSERT_TRUE(match.runner.RunUntil([&] { return match.level() != nullptr; }, 1.0));
        auto* level = dynamic_cast<TournamentLevel*>(match.level());
        ASSERT_NE(level, nullptr);
        ShotDirector director(match);
        ASSERT_TRUE(director.ToWaitView());
        const auto path = folder / ("tournament-stadium-" + std::to_string(size.x) + "x" + std::to_string(size.y) + ".png");
        match.world.GetSystem<Engine::RenderSystem>().RequestScreenshot(path);
        match.runner.StepFrames(1);
        const auto frame = Engine::Bitmap::LoadPng(path);
        ASSERT_TRUE(frame.has_value());

        // Three pixels of tolerance on the small phone (540 / 180) and six on the large one.
        const int radius = size.x / 180;
        // One banner from each side of the lane, so a side hung the wrong way round is noticed.
        for (auto* banner : {level->leftBanner[1], level->rightBanner[2]}) {
            const Engine::Transform& cloth = banner->transform();
            // Looking down the lane, the cloth's local -x lies on the screen's left: the hoist, blue.
            const glm::vec2 hoist = director.Project(cloth.TransformPoint({-1.1f, 0.0f, 0.0f}), size.x, size.y);
            // The opposite point of the cloth. The white between the two samples isn't checked.
            const glm::vec2 fly = director.Project(cloth.TransformPoint({1.1f, 0.0f, 0.0f}), size.x, size.y);
            // Tests the orientation apart from the colours: on a cloth seen from behind, the hoist
            // would project to the right of the fly.
            ASSERT_LT(hoist.x, fly.x);
            EXPECT_TRUE(Near(*frame, hoist, IsBlue, radius)) << banner->gameObject().name();
            EXPECT_TRUE(Near(*frame, fly, IsRed, radius)) << banner->gameObject().name();
        }
        ASSERT_NE(level->m_boardEmblem, nullptr);
        const Engine::Transform& emblem = level->m_boardEmblem->transform();
        // The same left and right check on the board's emblem, at 0.3 to either side of its centre
        // in its own coordinates.
        EXPECT_TRUE(Near(*frame, director.Project(emblem.TransformPoint({-0.3f, 0.0f, 0.0f}), size.x, size.y), IsBlue, radius));
        EXPECT_TRUE(Near(*frame, director.Project(emblem.TransformPoint({0.3f, 0.0f, 0.0f}), size.x, size.y), IsRed, radius));
    }
}

} // namespace
