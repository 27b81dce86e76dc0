// The bonus stages and the distance-score level drawn on SDL's offscreen driver, on a small and a
// large phone: each stage before the first throw with every target's value badge where the
// target stands, and again just after a throw paid its richest target. The pictures stay in the
// build folder (screenshots/).
#include "../match/MatchWorld.h"

#include "devkit/BotPlayer.h"
#include "devkit/ShotDirector.h"
#include "match/CollectibleMoney.h"
#include "match/CornholeMoney.h"
#include "match/DistanceScoreLevel.h"
#include "match/MoneyBonusLevel.h"

#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

using namespace Zibbet;

namespace {

// Blue has to stay under 150, which keeps white out: (255, 200, 60) counts as gold, (255, 255,
// 255) doesn't.
bool IsBadgeGold(glm::u8vec4 p) { return p.r > 200 && p.g > 150 && p.b < 150; }
// Green must lead both red and blue by more than 15, so greys and white fail however bright they
// are. The sums are done in int, so a red of 250 gives 265 and doesn't wrap round.
bool IsGrass(glm::u8vec4 p) { return p.g > p.r + 15 && p.g > p.b + 15; }

// Scans the square of 2 × radius + 1 pixels around the point, its fractions cut off, and stops at
// the first hit. True means that at least one pixel passed, false that none did; radius 0 reads a
// single pixel.
template <class Test>
bool Near(const Engine::Bitmap& image, glm::vec2 point, Test test, int radius) {
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (test(image.Pixel(static_cast<int>(point.x) + dx, static_cast<int>(point.y) + dy)))
                return true;
    return false;
}

class BonusStageScreenshot : public ::testing::TestWithParam<glm::ivec2> {
protected:
    // The window comes before the world because visuals are built only when a graphics context
    // exists; without one a level would load with no meshes to photograph.
    void SetUp() override {
        Engine::WindowOptions options;
        options.width = GetParam().x;
        options.height = GetParam().y;
        options.offscreen = true;
        options.vsync = false;
        window = Engine::Window::Create(options);
        ASSERT_NE(window, nullptr) << "the offscreen video driver should give a GL context";
        match = std::make_unique<Testing::MatchWorld>(5);
        match->world.GetSystem<Engine::RenderSystem>().drawOnlyCapturedFrames = true; // a software rasteriser draws big phones slowly
        folder = std::filesystem::path(CORNHOLE_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(folder);
    }
    // The reverse of SetUp: the world goes while the context it drew with still exists.
    void TearDown() override {
        match.reset();
        window.reset();
    }

    // Loading finishes in later frames, so the world is stepped until the manager reports a level,
    // for at most 1.0 on the runner's clock. If there is none by then the result is null, and
    // callers have to check it.
    Level* Load(const std::string& levelTemplate) {
        match->manager->LoadLevel(levelTemplate, false);
        match->runner.RunUntil([&] { return match->manager->CurrentLevel() != nullptr; }, 1.0);
        return match->manager->CurrentLevel();
    }
    // The phone's size is part of the file name, so the two runs don't overwrite each other's
    // pictures: "BonusSky-wait" on the small phone becomes stage-BonusSky-wait-540x1170.png. An
    // unreadable picture records a failure and returns an empty bitmap.
    Engine::Bitmap Shoot(const std::string& name) {
        const auto path = folder / ("stage-" + name + "-" + std::to_string(GetParam().x) + "x" + std::to_string(GetParam().y) + ".png");
        match->world.GetSystem<Engine::RenderSystem>().RequestScreenshot(path);
        // The request is served by the next drawn frame, so one step has to pass before the file
        // can be read. The picture therefore shows the stage one frame later than the call.
        match->runner.StepFrames(1);
        auto image = Engine::Bitmap::LoadPng(path);
        EXPECT_TRUE(image.has_value()) << path;
        return image.value_or(Engine::Bitmap());
    }
    glm::vec2 Project(glm::vec3 world) const { return ShotDirector(*match).Project(world, GetParam().x, GetParam().y); }
    // Scales the tolerance with the phone: 540 / 180 gives 3 pixels, 1080 / 180 gives 6. The lower
    // bound of 2 only matters for widths under 360.
    int Radius() const { return std::max(2, GetParam().x / 180); }

    // Declared before the world, so that the world is also destroyed first when the members go in
    // reverse order.
    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Testing::MatchWorld> match;
    std::filesystem::path folder;
};

TEST_P(BonusStageScreenshot, EveryStageShowsItsValuesAndPaysTheThrowAtItsRichestTarget) {
    for (const char* name : {"BonusField", "BonusSky", "Bonus3Holes"}) {
        SCOPED_TRACE(name);
        // The cast gives null both when nothing was loaded and when the template holds another
        // kind of level; the assertion below covers both.
        auto* stage = dynamic_cast<MoneyBonusLevel*>(Load(std::string("Level/") + name));
        ASSERT_NE(stage, nullptr);
        match->manager->StartLoadedLevel();
        ASSERT_TRUE(match->runner.RunUntil([&] { return match->manager->canInput; }, 3.0));
        match->runner.RunFor(2.0); // the camera has blended to the bag

        // Holes and pick-ups are brought to one shape, so the badge check and the choice of the
        // richest treat them alike. Only pickup tells them apart later.
        struct Target {
            Engine::Transform* badge;
            glm::vec3 position;
            float value;
            bool pickup;
        };
        std::vector<Target> targets;
        for (CornholeMoney* hole : stage->gameObject().GetComponentsInChildren<CornholeMoney>())
            targets.push_back({hole->m_tfmToTween, hole->transform().position(), hole->m_value, false});
        // The badge of a pick-up is found by its child's name, so a renamed child shows up as a
        // null badge in the loop below.
        for (CollectibleMoney* pickup : stage->gameObject().GetComponentsInChildren<CollectibleMoney>())
            targets.push_back({pickup->transform().Find("ValueLabel"), pickup->transform().position(), pickup->m_value, true});
        ASSERT_FALSE(targets.empty());
        const Engine::Bitmap before = Shoot(std::string(name) + "-wait");
        for (const Target& target : targets) {
            ASSERT_NE(target.badge, nullptr);
            EXPECT_TRUE(Near(before, Project(target.badge->position()), IsBadgeGold, Radius()))
                << "a gold badge over the target worth " << target.value;
        }

        // Needs the list to be non-empty, as asserted above. Among equal values the first one
        // wins, so holes come before pick-ups.
        const Target richest = *std::max_element(targets.begin(), targets.end(),
                                                 [](const Target& a, const Target& b) { return a.value < b.value; });
        // Starts at zero for each stage and adds up payments of both kinds, whichever target the
        // bag meets.
        float paid = 0.0f;
        // Both handlers write to the local paid, so the subscriptions are ended before this pass
        // of the loop is over.
        Engine::Subscription holes = CornholeMoney::OnMoneyEarned.Add([&](float value, glm::vec3) { paid += value; });
        Engine::Subscription pickups = CollectibleMoney::OnMoneyEarned.Add([&](float value, glm::vec3) { paid += value; });
        // The aim is worked out in the spawn point's own coordinates, so it holds wherever the
        // stage places that point and however it is turned.
        const BotPlayer::Aim aim = BotPlayer::AimAt(stage->spawnCornbagTFM->InverseTransformPoint(richest.position));
        Engine::InputScript swipe;
        const glm::vec2 from{600.0f, 300.0f};
        // SlideFor returns an offset, not a screen position, so it is added to the start of the
        // swipe.
        swipe.Swipe(0, from, from + match->SlideFor({aim.sideways, aim.forward}), 8);
        // Play only hands the script over; the swipe happens while the runner steps below.
        match->world.GetSystem<Engine::InputSystem>().Play(swipe);
        // Stops at the first payment, so the richest target has to be paid by then. A poorer
        // target hit earlier would end the wait and fail the comparison below.
        ASSERT_TRUE(match->runner.RunUntil([&] { return paid > 0.0f; }, 5.0)) << "the aimed throw pays";
        // At least, not exactly: other targets paid by the same moment add to the sum.
        EXPECT_GE(paid, richest.value);
        match->runner.RunFor(0.25); // the burst is out
        Shoot(std::string(name) + "-paid");
        // Only a pick-up is expected to disappear; a hole's badge isn't looked at again after the
        // throw.
        if (richest.pickup) {
            match->runner.RunFor(0.5);
            const Engine::Bitmap after = Shoot(std::string(name) + "-collected");
            // Radius 0 reads just the pixel where the badge stood, so gold next to it doesn't
            // count.
            EXPECT_FALSE(Near(after, Project(richest.badge->position()), IsBadgeGold, 0)) << "a collected pick-up is gone";
        }
        holes.End();
        pickups.End();
    }
}

TEST_P(BonusStageScreenshot, TheDistanceScoreLevelCentresItsBandsOnTheBoardsHole) {
    auto* level = dynamic_cast<DistanceScoreLevel*>(Load("Level/DistanceScore"));
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level->m_holeCenter, nullptr);
    ASSERT_TRUE(ShotDirector(*match).ToWaitView());
    const Engine::Bitmap frame = Shoot("DistanceScore-wait");
    // The grass shows through the hole where its centre projects, and not on the deck beside it.
    const glm::vec3 hole = level->m_holeCenter->position();
    // Radius 1 allows a 3 × 3 square on both phones, tight enough that grass beyond the hole's
    // edge isn't taken for the hole.
    EXPECT_TRUE(Near(frame, Project(hole), IsGrass, 1)) << "the ground through the hole";
    EXPECT_FALSE(Near(frame, Project(hole + glm::vec3(0.6f, 0.0f, 0.0f)), IsGrass, 1)) << "the deck beside the hole";
    // At the centre the distance is zero, which has to earn the first entry of the score array.
    EXPECT_EQ(level->GetScoreByDistance(level->m_holeCenter->position()), match->config.game.scoreArray.front());
}

// The suffix must be unique for each size. Every width other than 540 is named Large, so a third
// size needs a name of its own.
INSTANTIATE_TEST_SUITE_P(Phones, BonusStageScreenshot, ::testing::Values(glm::ivec2(540, 1170), glm::ivec2(1080, 2340)),
                         [](const auto& info) { return info.param.x == 540 ? std::string("Small") : std::string("Large"); });

} // namespace
