#pragma once

// The game as the `cornhole` program composes it, headless on the virtual clock, over the test's
// own data folder: the initial scene, the publisher modules, the loading screen and the main scene.
// The finger goes through the engine's input system at the on-screen rectangle of real buttons.
#include "GameOptions.h"
#include "GameProgram.h"
#include "GameScenes.h"

#include "core/ApplicationManager.h"
#include "core/RatePrompt.h"
#include "core/SavedDatas.h"
#include "match/GameManager.h"
#include "publisher/PublisherFixture.h"
#include "screens/DailyRewardsInterface.h"
#include "screens/MainPanel.h"
#include "ui/MainSceneManager.h"
#include "ui/MainSceneUIManager.h"
#include "ui/PushButton.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Random.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/ExternalLinks.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"

#include <fstream>
#include <iterator>
#include <optional>

class ProgramFixture : public PublisherFixture {
protected:
    using MainPanel = Zibbet::Scene::MainScene::UI::MainPanel;

    void SetUp() override {
        PublisherFixture::SetUp();
        Engine::AudioMixer::SetSilent(true);
        options.headless = true;
        options.dataDir = Engine::DataFolder::Path().string();
        options.seed = 7;
    }
    void TearDown() override {
        runner.reset();
        world.reset();
        Zibbet::RatePrompt::Instance().Reset();
        Engine::ExternalLinks::SetOpeningEnabled(true);
        Engine::Screen::SetSize(Engine::Screen::DEFAULT_WIDTH, Engine::Screen::DEFAULT_HEIGHT);
        PublisherFixture::TearDown();
    }

    // Starts the program and waits for the main menu; a calendar pop-up that greets the player is
    // closed with its own close button.
    bool StartToMenu(double seconds = 20.0) {
        if (options.seed)
            Engine::Random::Seed(*options.seed); // as the program does with --seed
        GameProgram::Compose(*world, options);
        world->LoadScene(GameScenes::INIT_SCENE);
        if (!RunUntil([this] { return Current<MainPanel>() != nullptr; }, seconds))
            return false;
        RunFor(1.5); // the menu's own start-up checks (calendar, holidays) run in its first second
        CloseDailyCalendarIfShown();
        return Current<MainPanel>() != nullptr;
    }

    void CloseDailyCalendarIfShown() {
        auto* calendar = Zibbet::Scene::MainScene::UI::DailyRewardsInterface::Find();
        if (!calendar || !calendar->isShown())
            return;
        if (calendar->buttonClose && calendar->buttonClose->gameObject().activeInHierarchy())
            Tap(*calendar->buttonClose);
        else if (calendar->buttonQuit && calendar->buttonQuit->gameObject().activeInHierarchy())
            Tap(*calendar->buttonQuit);
        RunUntil([calendar] { return !calendar->isShown(); }, 3.0);
    }

    Zibbet::Scene::MainSceneUIManager* UI() const {
        auto* scene = dynamic_cast<Zibbet::Scene::MainSceneManager*>(Zibbet::ApplicationManager::currentSceneManager());
        return scene ? scene->UI() : nullptr;
    }
    template <class T> T* Current() const {
        auto* ui = UI();
        return ui ? dynamic_cast<T*>(ui->currentPanel()) : nullptr;
    }
    Zibbet::GameManager& Manager() const { return *Zibbet::GameManager::Instance(); }

    // A tap in the middle of the component's rectangle, as the finger does it.
    void Tap(const Engine::Component& target) {
        const glm::vec2 centre = target.GetComponent<Engine::UI::RectTransform>()->screenBounds().center();
        auto& input = world->GetSystem<Engine::InputSystem>();
        input.InjectTouch(m_finger, Engine::TouchPhase::Began, centre);
        StepFrames(1);
        input.InjectTouch(m_finger, Engine::TouchPhase::Ended, centre);
        StepFrames(1);
        ++m_finger;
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

private:
    int m_finger = 1;
};
