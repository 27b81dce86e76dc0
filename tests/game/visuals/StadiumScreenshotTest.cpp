// The match's 3D scene drawn on SDL's offscreen driver: the wait view and a bag at rest on the
// board, on the standard and the large board, checked by the colours where things project.
#include "../match/MatchWorld.h"

#include "match/MatchTuning.h"
#include "devkit/ShotDirector.h"

#include "engine/platform/DataFolder.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace Zibbet;

namespace {

using T = MatchTuning;

constexpr int WIDTH = 144, HEIGHT = 312; // a phone's portrait shape, small enough for a software rasteriser

bool IsWood(glm::u8vec4 p) { return p.r > 140 && p.r > p.b + 40 && p.g > p.b + 15; }    // the pine board
bool IsRedBag(glm::u8vec4 p) { return p.r > 110 && p.r > p.g + 60 && p.r > p.b + 50; } // the classic red bag
bool IsSky(glm::u8vec4 p) { return p.b > 150 && p.b > p.r + 20; }

// Any pixel within a few of the point passes the test: projections land on edges by a pixel.
template <class Test>
bool Near(const Engine::Bitmap& image, glm::vec2 point, Test test, int radius = 2) {
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (test(image.Pixel(static_cast<int>(point.x) + dx, static_cast<int>(point.y) + dy)))
                return true;
    return false;
}

class StadiumScreenshot : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        Engine::WindowOptions options;
        options.width = WIDTH;
        options.height = HEIGHT;
        options.offscreen = true;
        options.vsync = false;
        options.msaaSamples = 0;
        window = Engine::Window::Create(options);
        ASSERT_NE(window, nullptr) << "the offscreen video driver should give a GL context";
        match = std::make_unique<Testing::MatchWorld>(3);
        match->config.game.cohortBoardSize = GetParam();
        ASSERT_NE(match->Load(0), nullptr);
        director = std::make_unique<ShotDirector>(*match);
    }
    void TearDown() override {
        director.reset();
        match.reset();
        window.reset();
    }

    Engine::Bitmap Shoot(const char* name) {
        const auto path = Engine::DataFolder::Path() / name;
        match->world.GetSystem<Engine::RenderSystem>().RequestScreenshot(path);
        match->runner.StepFrames(1);
        auto image = Engine::Bitmap::LoadPng(path);
        EXPECT_TRUE(image.has_value()) << "the screenshot should be a readable PNG";
        return image.value_or(Engine::Bitmap());
    }

    // A point on the deck's surface, in the board model's coordinates: x across, z from the hole.
    glm::vec3 OnDeck(float x, float z) const {
        const float y = T::BOARD_HOLE_HEIGHT + std::tan(glm::radians(T::BOARD_SLOPE_DEGREES)) * z;
        return match->level()->currentBoard()->transform().TransformPoint({x, y, z});
    }
    glm::vec2 Project(glm::vec3 world) const { return director->Project(world, WIDTH, HEIGHT); }

    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Testing::MatchWorld> match;
    std::unique_ptr<ShotDirector> director;
};

TEST_P(StadiumScreenshot, WaitViewShowsSkyBoardAndTheBagReady) {
    ASSERT_TRUE(director->ToWaitView());
    const Engine::Bitmap frame = Shoot("wait.png");
    ASSERT_EQ(frame.width, WIDTH);
    EXPECT_TRUE(IsSky(frame.Pixel(WIDTH / 2, 2))) << "sky at the top";

    const glm::vec2 deck = Project(OnDeck(0.0f, -2.0f));
    ASSERT_GT(deck.y, HEIGHT * 0.2f);
    EXPECT_TRUE(Near(frame, deck, IsWood)) << "the board's wood where the deck projects";
    // The board ends where its colliders end: just outside its side the ground shows.
    const glm::vec2 beside = Project(OnDeck(T::BOARD_HALF_WIDTH * 1.6f, -2.0f));
    EXPECT_FALSE(IsWood(frame.Pixel(static_cast<int>(beside.x), static_cast<int>(beside.y))));

    const glm::vec2 bag = Project(match->level()->actualCornbag()->transform().position());
    EXPECT_TRUE(Near(frame, bag, IsRedBag)) << "the equipped red bag waits at the spawn point";
}

TEST_P(StadiumScreenshot, ThrownBagRestsOnTheBoardInItsColour) {
    ASSERT_TRUE(director->ToWaitView());
    Cornbag* bag = director->Throw(560.0f); // short of the hole, onto the deck
    ASSERT_NE(bag, nullptr);
    ASSERT_TRUE(director->UntilLanded(*bag));
    director->Wait(0.5);
    const glm::vec3 rest = bag->transform().position();
    const glm::vec3 onBoard = match->level()->currentBoard()->transform().InverseTransformPoint(rest);
    ASSERT_LT(std::abs(onBoard.x), T::BOARD_HALF_WIDTH) << "the throw should rest on the deck";

    const Engine::Bitmap frame = Shoot("rest.png");
    EXPECT_TRUE(Near(frame, Project(rest), IsRedBag)) << "the bag's colour where it rests";
    // Wood on the deck beside the bag, on the side away from the hole's dark well.
    const glm::vec2 deckBeside = Project(OnDeck(onBoard.x > 0.0f ? onBoard.x - 0.9f : onBoard.x + 0.9f, onBoard.z));
    EXPECT_TRUE(Near(frame, deckBeside, IsWood)) << "the deck around the bag";
}

INSTANTIATE_TEST_SUITE_P(BoardSizes, StadiumScreenshot, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? std::string("Standard") : std::string("Large"); });

} // namespace
