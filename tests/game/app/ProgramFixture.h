#pragma once

// The game as the cornhole program composes it (its options, scenes and templates), headless on
// the virtual clock in the test's own data folder. Each Launch is one start of the program; a
// finger taps the real buttons through the engine's input, as a player's would.
#include "cornhole/GameProgram.h"
#include "cornhole/GameScenes.h"

#include "core/ApplicationManager.h"
#include "core/RatePrompt.h"
#include "core/SavedDatas.h"
#include "match/FXManager.h"
#include "devkit/BotPlayer.h"
#include "match/GameManager.h"
#include "screens/missions/DailyRewardsInterface.h"
#include "screens/hud/GamePanel.h"
#include "screens/endmatch/LosePopup.h"
#include "screens/menu/MainPanel.h"
#include "screens/endmatch/WinPopup.h"
#include "ui/MainSceneManager.h"
#include "ui/MainSceneUIManager.h"
#include "ui/PushButton.h"
#include "publisher/core/MXModuleSettingsAbstract.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/core/GameObject.h"
#include "engine/platform/AssetsFolder.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/ExternalLinks.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

class ProgramFixture : public ::testing::Test {
protected:
    using MainPanel = Zibbet::Scene::MainScene::UI::MainPanel;
    using GamePanel = Zibbet::Scene::MainScene::UI::GamePanel;
    using WinPopup = Zibbet::Scene::MainScene::UI::WinPopup;
    using LosePopup = Zibbet::Scene::MainScene::UI::LosePopup;
    static constexpr double LONGEST_MATCH = 240.0;
    static constexpr int TAP_FINGER = 9; // the bot's swipes use finger 0

    void SetUp() override {
        Engine::AssetsFolder::SetPath(CORNHOLE_ASSETS_DIR);
        Moxitune::MXUnloadAllSettings();
        options.headless = true;
    }
    void TearDown() override {
        Quit();
        Zibbet::RatePrompt::Instance().Reset();
        Engine::ExternalLinks::SetOpeningEnabled(true);
        Engine::Screen::SetSize(Engine::Screen::DEFAULT_WIDTH, Engine::Screen::DEFAULT_HEIGHT);
        Moxitune::MXUnloadAllSettings();
    }

    // Starts the program with `options` (quitting the running one first, as a player closing the
    // game would) and opens its initial scene.
    void Launch() {
        Quit();
        Engine::PlayerPrefs::Reload(); // a new process reads its preferences from the folder
        GameProgram program(options);
        program.ApplyProcessOptions();
        Engine::AudioMixer::SetSilent(true); // as a headless run is
        world = std::make_unique<Engine::World>();
        runner = std::make_unique<Engine::HeadlessRunner>(*world);
        program.Compose(*world);
        world->LoadScene(GameScenes::INIT_SCENE);
    }
    // Quits as the program does when its window closes: the progress is written.
    void Quit() {
        if (world)
            world->RequestQuit();
        runner.reset();
        world.reset();
    }

    void StepFrames(int frames) { runner->StepFrames(frames); }
    void RunFor(double seconds) { runner->RunFor(seconds); }
    template <class Condition>
    bool RunUntil(Condition condition, double maxSeconds) {
        return runner->RunUntil(condition, maxSeconds);
    }

    static Zibbet::Scene::MainSceneUIManager* UI() {
        auto* scene = dynamic_cast<Zibbet::Scene::MainSceneManager*>(Zibbet::ApplicationManager::currentSceneManager());
        return scene ? scene->UI() : nullptr;
    }
    template <class T> static T* CurrentPanel() { return UI() ? dynamic_cast<T*>(UI()->currentPanel()) : nullptr; }
    template <class T> static T* ActivePopup() { return UI() ? dynamic_cast<T*>(UI()->activePopup()) : nullptr; }
    static Zibbet::GameManager& Manager() { return *Zibbet::GameManager::Instance(); }
    static Zibbet::GameDatas& Datas() { return Zibbet::ApplicationManager::datas(); }
    static bool FadeCovers() { return Zibbet::FXManager::Instance() && Zibbet::FXManager::Instance()->imageVisible(); }

    static glm::vec2 CentreOf(const Engine::Component& target) {
        return target.GetComponent<Engine::UI::RectTransform>()->screenBounds().center();
    }
    void TapAt(glm::vec2 position) {
        auto& input = world->GetSystem<Engine::InputSystem>();
        input.InjectTouch(TAP_FINGER, Engine::TouchPhase::Began, position);
        StepFrames(1);
        input.InjectTouch(TAP_FINGER, Engine::TouchPhase::Ended, position);
        StepFrames(1);
    }
    void Tap(const Engine::Component& target) { TapAt(CentreOf(target)); }
    // On screen, uncovered and answering touches.
    static bool Pressable(const Zibbet::UI::PushButton* button) {
        return button && button->gameObject().activeInHierarchy() && button->isInteractable() && !FadeCovers();
    }

    // The reward calendar that greets a player on a new day is closed by its way out, as a player
    // would; true while it is still up and in the way. A prompt drawn over it is answered first.
    bool CalendarInTheWay() {
        auto* menu = CurrentPanel<MainPanel>();
        auto* calendar = menu ? menu->dailyRewardinterface.get() : nullptr;
        if (!calendar || !calendar->isShown())
            return false;
        for (Zibbet::UI::PushButton* way : {calendar->buttonQuit.get(), calendar->buttonClose.get(), calendar->buttonLoseIt.get()})
            if (Pressable(way) && Reaches(*way)) {
                RunFor(0.3); // the card has popped in
                Tap(*way);
                return true;
            }
        return !UI()->activePopup();
    }
    // Whether a touch at the centre of `target` reaches it rather than something drawn over it.
    bool Reaches(const Engine::Component& target) const {
        const Engine::UI::Graphic* hit = world->GetSystem<Engine::UI::UISystem>().Raycast(CentreOf(target));
        for (const Engine::GameObject* object = hit ? &hit->gameObject() : nullptr; object; object = object->parentObject())
            if (object == &target.gameObject())
                return true;
        return false;
    }
    // The main menu is up, uncovered, with no popup or calendar over it and the next opponent found.
    bool AtTheMenuReady(double seconds = 40.0) {
        return RunUntil(
            [this] {
                auto* menu = CurrentPanel<MainPanel>();
                if (!menu || FadeCovers() || CalendarInTheWay())
                    return false;
                return !UI()->activePopup() && menu->enemyFound() && Pressable(menu->m_startBtn.get());
            },
            seconds);
    }

    // The bot throws the player's bags with `skill` until the match ends on a result popup.
    void PlayUntilTheResult(float skill) {
        auto& bot = Engine::GameObject::Create("Bot").AddComponent<Zibbet::BotPlayer>();
        bot.skill = skill;
        Engine::Ref<Engine::GameObject> botObject(&bot.gameObject());
        ASSERT_TRUE(RunUntil([] { return ActivePopup<WinPopup>() || ActivePopup<LosePopup>(); }, LONGEST_MATCH))
            << "the match ends on a result popup";
        if (botObject)
            Engine::Destroy(*botObject);
    }
    void StartAMatchFromTheMenu(float skill) {
        ASSERT_TRUE(AtTheMenuReady());
        Tap(*CurrentPanel<MainPanel>()->m_startBtn);
        ASSERT_NE(CurrentPanel<GamePanel>(), nullptr) << "the start button opens the match";
        PlayUntilTheResult(skill);
    }
    // The win popup's button has slid in and answers touches.
    static bool CollectReady(const Zibbet::UI::PushButton* button) {
        const WinPopup* win = ActivePopup<WinPopup>();
        return win && win->CanClick() && Pressable(button) && win->m_btnContainerCanvasGr->alpha >= 0.999f;
    }

    // The player's progress as the save file on disk holds it.
    static std::optional<Zibbet::SavedDatas> SaveOnDisk() {
        std::ifstream file(Engine::DataFolder::Path() / Zibbet::SavedDatas::FILENAME, std::ios::binary);
        if (!file)
            return std::nullopt;
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        return Zibbet::SavedDatas::FromSaveFile(bytes);
    }

    GameOptions options;
    std::unique_ptr<Engine::World> world;
    std::unique_ptr<Engine::HeadlessRunner> runner;
};
