// The match HUD over the real match, drawn on SDL's offscreen driver on a small and a large phone:
// the first wait view with the hint, a pop-up, the opponent's turn banner, the ringer banner and
// the win with and without the trophy. The pictures stay in the build folder (screenshots/).
#include "HudFixture.h"

#include "match/Character.h"
#include "devkit/ShotDirector.h"
#include "screens/hud/BannerAnimator.h"
#include "screens/hud/PerfectBanner.h"

#include "engine/anim/Animator.h"
#include "engine/platform/Window.h"
#include "engine/render/Bitmap.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using namespace Zibbet;

namespace {

// Mean colour of a box given in fractions of the picture, (0, 0) top left.
glm::vec3 Mean(const Engine::Bitmap& image, glm::vec2 from, glm::vec2 to) {
    // Samples every second pixel in both directions, about a quarter of the box, and sums in
    // double before averaging. A box that covers no pixels gives black instead of dividing by
    // zero.
    glm::dvec3 sum(0.0);
    int count = 0;
    for (int y = static_cast<int>(from.y * image.height); y < static_cast<int>(to.y * image.height); y += 2)
        for (int x = static_cast<int>(from.x * image.width); x < static_cast<int>(to.x * image.width); x += 2) {
            const glm::u8vec4 p = image.Pixel(x, y);
            sum += glm::dvec3(p.r, p.g, p.b);
            ++count;
        }
    return count ? glm::vec3(sum / static_cast<double>(count)) : glm::vec3(0.0f);
}

// Compares blue with red and ignores green: (40, 90, 200) passes, (150, 90, 200) does not.
bool Blue(glm::vec3 c) { return c.b > c.r + 60.0f; }
// Needs a margin over green as well as blue, so a yellow such as (220, 190, 60) fails: red leads
// green by only 30.
bool Red(glm::vec3 c) { return c.r > c.b + 35.0f && c.r > c.g + 40.0f; }

// Owns the window, the stage and the thrower for one picture size. When no window can be created
// the constructor stops early and leaves stage and director null, so check window before using
// anything else.
class HudShots {
public:
    explicit HudShots(glm::ivec2 size) : m_size(size) {
        Engine::WindowOptions options;
        options.width = size.x;
        options.height = size.y;
        options.offscreen = true;
        options.vsync = false;
        window = Engine::Window::Create(options);
        if (!window)
            return;
        stage = std::make_unique<Testing::HudStage>(3);
        auto& ui = stage->match.world.GetSystem<Engine::UI::UISystem>();
        auto& renderer = stage->match.world.GetSystem<Engine::RenderSystem>();
        // The pass keeps a reference to the UI system of this stage's world and draws the UI at
        // whatever size the renderer passes in.
        renderer.AddOverlayPass([&ui](int w, int h) { ui.Render(w, h); });
        renderer.drawOnlyCapturedFrames = true; // a software rasteriser draws only the pictures
        director = std::make_unique<ShotDirector>(stage->match);
    }
    // Order matters: the UI gives up its graphics while the window still exists, the director goes
    // before the match it was built on, and the window goes last. The null check covers a
    // constructor that stopped early.
    ~HudShots() {
        if (stage)
            stage->match.world.GetSystem<Engine::UI::UISystem>().ReleaseGraphics();
        director.reset();
        stage.reset();
        window.reset();
    }

    // Takes a picture by requesting it, stepping one frame so that it gets drawn, and reading the
    // PNG back from disk. Each shot therefore moves the match on by a frame. A file that can't be
    // loaded is recorded as a failure but does not stop the test; the caller gets a default
    // Bitmap.
    Engine::Bitmap Shoot(const std::string& name) {
        const auto folder = std::filesystem::path(CORNHOLE_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(folder);
        const auto path = folder / ("hud-" + name + "-" + std::to_string(m_size.x) + "x" + std::to_string(m_size.y) + ".png");
        stage->match.world.GetSystem<Engine::RenderSystem>().RequestScreenshot(path);
        stage->match.runner.StepFrames(1);
        auto image = Engine::Bitmap::LoadPng(path);
        EXPECT_TRUE(image.has_value()) << path;
        return image.value_or(Engine::Bitmap());
    }
    auto& runner() { return stage->match.runner; }
    Scene::MainScene::UI::GamePanel& hud() { return *stage->hud; }
    // Throws whenever the gate opens until the match ends.
    bool PlayOut() {
        // The throw happens inside the wait's condition, which is checked again and again as the
        // match runs. The throwed() test keeps a bag that has already left from being thrown twice
        // while input is still open. Returns false if no result arrives within 90 seconds.
        return runner().RunUntil([&] {
            if (stage->match.manager->canInput && stage->match.level()->actualCornbag() &&
                !stage->match.level()->actualCornbag()->throwed())
                director->Throw(600.0f);
            return hud().lastMatchWon().has_value();
        }, 90.0);
    }

    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Testing::HudStage> stage;
    std::unique_ptr<ShotDirector> director;

private:
    glm::ivec2 m_size;
};

TEST(HudScreenshots, TheMatchHudOnTwoPhoneSizes) {
    // Both sizes have the same proportions (1080 / 540 = 2340 / 1170 = 2), so the same fractional
    // boxes hit the same parts of the HUD in both.
    for (const glm::ivec2 size : {glm::ivec2(540, 1170), glm::ivec2(1080, 2340)}) {
        HudShots shots(size);
        ASSERT_NE(shots.window, nullptr) << "the offscreen video driver should give a GL context";
        ASSERT_NE(shots.stage->match.Load(0), nullptr);
        ASSERT_TRUE(shots.director->ToPlayersView());
        shots.hud().ShowHUD();
        shots.stage->match.manager->StartLoadedLevel();
        ASSERT_TRUE(shots.runner().RunUntil([&] { return shots.stage->match.manager->canInput; }, 15.0));
        shots.runner().RunFor(1.3); // the hint of the first turn is up
        ASSERT_TRUE(shots.hud().m_tutoGO->activeSelf());
        const Engine::Bitmap wait = shots.Shoot("wait-hint");
        // Shoot carries on after a failed load, so this stops the test before colours are read
        // from a picture of the wrong size.
        ASSERT_EQ(wait.width, size.x);
        // On the small phone this box covers x from 24 up to 37 and y from 93 up to 175, which
        // gives 7 by 41 samples.
        EXPECT_TRUE(Red(Mean(wait, {0.045f, 0.08f}, {0.07f, 0.15f}))) << "the player's red block, top left";
        EXPECT_TRUE(Blue(Mean(wait, {0.57f, 0.08f}, {0.595f, 0.15f}))) << "the opponent's blue block, top right";

        Cornbag* bag = shots.director->Throw(530.0f);
        ASSERT_NE(bag, nullptr);
        ASSERT_TRUE(shots.director->UntilLanded(*bag));
        shots.runner().RunFor(0.5);
        ASSERT_FALSE(shots.stage->PopUps().empty()) << "a pop-up over the resting bag";
        shots.Shoot("popup");

        auto& banner = *shots.hud().m_banner;
        // The state name alone would match as soon as the state is entered; the time condition
        // puts the picture further into the animation.
        ASSERT_TRUE(shots.runner().RunUntil([&] { return banner.m_animator->currentState() == "OpponentTurn" &&
                                                          banner.m_animator->stateTime() > 0.45f; }, 10.0));
        const Engine::Bitmap opponentTurn = shots.Shoot("opponent-turn");
        EXPECT_TRUE(Blue(Mean(opponentTurn, {0.8f, 0.27f}, {0.85f, 0.31f}))) << "the opponent's blue ribbon across the middle";
        // The opponent throws from beside the table, in sight: its arm swings as its bag leaves.
        ClassicLevel& level = *shots.stage->match.level();
        // Right after the player's turn the current bag may still be the player's thrown one, so
        // both the owner and the throwed() flag are checked.
        ASSERT_TRUE(shots.runner().RunUntil([&] {
            return level.actualCornbag() && !level.actualCornbag()->IsPlayerBag() && level.actualCornbag()->throwed();
        }, 5.0));
        shots.runner().RunFor(0.2);
        EXPECT_EQ(level.opponentCharacter->lastTrigger(), "Throw");
        EXPECT_TRUE(level.m_opponentCharacterParent->gameObject().activeInHierarchy());
        shots.Shoot("opponent-throw");

        // Input opening again marks the end of the opponent's turn; a throw before that would not
        // be the player's.
        ASSERT_TRUE(shots.runner().RunUntil([&] { return shots.stage->match.manager->canInput; }, 15.0));
        shots.runner().RunFor(0.5);
        Cornbag* ringer = shots.director->Throw(620.0f);
        ASSERT_NE(ringer, nullptr);
        auto& perfect = *shots.hud().m_perfectBanner;
        // A miss is recorded as a failure without leaving the test, so the match is still played
        // out and the win pictures are still taken.
        if (shots.runner().RunUntil([&] { return perfect.isShowing(); }, 10.0)) {
            shots.runner().RunFor(0.4);
            const Engine::Bitmap ringerShot = shots.Shoot("ringer");
            // The box averages letters together with the scene showing between them, so the check
            // asks for a lead of red over blue and not for an exact gold.
            const glm::vec3 middle = Mean(ringerShot, {0.2f, 0.36f}, {0.8f, 0.4f});
            EXPECT_GT(middle.r, middle.b + 40.0f) << "gold letters over the scene";
        } else {
            ADD_FAILURE() << "the 620 px throw should have gone in";
        }

        // Must succeed before lastMatchWon() is dereferenced below: PlayOut returns true once that
        // optional has a value.
        ASSERT_TRUE(shots.PlayOut());
        ASSERT_TRUE(*shots.hud().lastMatchWon()) << "the first match lets the player win";
        shots.runner().RunFor(1.6);
        shots.Shoot("win");
        Character* player = shots.stage->match.level()->playerCharacter;
        ASSERT_NE(player, nullptr);
        ASSERT_NE(player->m_trophy, nullptr);
        // Sets the flag first and then launches the win animation a second time, which reaches the
        // trophy variant without playing a tournament.
        player->isInTournament = true;
        player->LaunchWinAnimation();
        shots.runner().RunFor(1.0);
        EXPECT_EQ(player->m_animator->currentState(), "TrophyVictory");
        EXPECT_TRUE(player->m_trophy->activeInHierarchy());
        shots.Shoot("win-trophy");
    }
}

} // namespace

namespace {

// The pop-ups stay readable on the beach's sand and the cabin's snow as on the grass.
TEST(HudScreenshots, PopUpsOverSandAndSnow) {
    // These levels are loaded by path, so the test waits for level() to become non-null instead of
    // using the fixture's load by index.
    for (const auto& [level, name] : {std::pair{"Level/Classic11", "sand"}, std::pair{"Level/Classic36", "snow"}}) {
        HudShots shots({540, 1170});
        ASSERT_NE(shots.window, nullptr);
        shots.stage->match.manager->LoadLevel(level, false);
        ASSERT_TRUE(shots.runner().RunUntil([&] { return shots.stage->match.level() != nullptr; }, 5.0)) << level;
        ASSERT_TRUE(shots.director->ToPlayersView());
        shots.hud().ShowHUD();
        shots.stage->match.manager->StartLoadedLevel();
        ASSERT_TRUE(shots.runner().RunUntil([&] { return shots.stage->match.manager->canInput; }, 15.0));
        Cornbag* bag = shots.director->Throw(530.0f);
        ASSERT_NE(bag, nullptr);
        ASSERT_TRUE(shots.director->UntilLanded(*bag));
        shots.runner().RunFor(0.5);
        const auto popUps = shots.stage->PopUps();
        ASSERT_FALSE(popUps.empty()) << name;
        // The pop-ups were collected before this call. Their position is read after it, once the
        // captured frame has run, so it belongs to the moment shown in the picture.
        const Engine::Bitmap image = shots.Shoot(std::string("popup-") + name);
        // The pill's colour inside its white rim, where the pop-up was placed on screen.
        const auto* rect = popUps.front()->GetComponent<Engine::UI::RectTransform>();
        // The sample point lies 210 units above the pop-up's origin, then 40 pixels to the left.
        // Screen y counts upwards and picture rows count downwards, hence the subtraction: in a
        // picture 1170 high, y = 700 becomes row 470.
        const glm::vec2 screen = rect->LocalToScreen({0.0f, 170.0f + 40.0f});
        const glm::u8vec4 pill = image.Pixel(static_cast<int>(screen.x) - 40, image.height - static_cast<int>(screen.y));
        // The bytes are promoted to int before the addition, so a blue of 230 gives 290 and does
        // not wrap.
        EXPECT_GT(pill.r, pill.b + 60) << "the player's red pill over the " << name;
    }
}

} // namespace
