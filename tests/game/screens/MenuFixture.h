#pragma once

// The main scene as the game builds it, over a started application manager with the shipped
// configuration, catalogue and campaign, on a 1242 × 2688 screen, with a finger the test moves
// and the design events recorded.
#include "screens/missions/DailyRewardsInterface.h"
#include "screens/hud/GamePanel.h"
#include "screens/menu/MainPanel.h"
#include "screens/MainSceneBuilder.h"
#include "screens/MoneyTopCanvas.h"

#include "content/GameAssets.h"
#include "content/GameAssetsLoader.h"
#include "core/ApplicationManager.h"
#include "core/RatePrompt.h"
#include "match/ClassicLevel.h"
#include "match/GameManager.h"
#include "match/MatchTemplates.h"
#include "match/SearchingCanvas.h"
#include "publisher/PublisherFixture.h"
#include "ui/MainSceneManager.h"
#include "ui/MainSceneUIManager.h"
#include "ui/PushButton.h"

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/ExternalLinks.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "publisher/analytics/MXAnalytics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

class MenuFixture : public PublisherFixture {
protected:
    using MainPanel = Zibbet::Scene::MainScene::UI::MainPanel;
    using GamePanel = Zibbet::Scene::MainScene::UI::GamePanel;
    using Calendar = Zibbet::Scene::MainScene::UI::DailyRewardsInterface;

    void SetUp() override {
        PublisherFixture::SetUp();
        Engine::Screen::SetSize(1242, 2688);
        Engine::Screen::SetSafeArea(glm::vec4(0.0f));
        Engine::ExternalLinks::SetOpeningEnabled(false);
        m_designListener = Moxitune::MXAnalytics::Callbacks().OnSendDesignEventSimple.Add(
            [this](std::string id, float) { designEvents.push_back(id); });
        world->GetSystem<Engine::InputSystem>(); // before the UI, as the game has it: touches reach the UI the same frame
        world->GetSystem<Engine::UI::UISystem>().SetPointerSource([this] { return std::exchange(nextTouches, {}); });
        assets = Zibbet::GameAssetsLoader::LoadFromFolder(CORNHOLE_ASSETS_DIR);
        Zibbet::MatchTemplates::RegisterAll(*world, assets);
    }

    void TearDown() override {
        runner.reset();
        world.reset();
        m_designListener.End();
        Zibbet::RatePrompt::Instance().Reset();
        Engine::ExternalLinks::SetOpeningEnabled(true);
        Engine::Screen::SetSize(Engine::Screen::DEFAULT_WIDTH, Engine::Screen::DEFAULT_HEIGHT);
        PublisherFixture::TearDown();
    }

    // The application manager with its remote values in; `prepare` may then change the player
    // and the configuration before the main scene is built. The calendar that greets a player
    // with a prize due is closed through its close button.
    template <class Prepare>
    void StartApplication(Prepare prepare) {
        OpenMainScene(prepare);
        CloseDailyRewards();
    }
    void StartApplication() {
        StartApplication([](Zibbet::GameDatas&, Zibbet::GameConfig&) {});
    }
    // The same, leaving the menu as the player first sees it.
    template <class Prepare>
    void OpenMainScene(Prepare prepare) {
        {
            Engine::ConstructionScope scope;
            Engine::GameObject::Create("ApplicationManager").AddComponent<Zibbet::ApplicationManager>().m_gameAssets =
                &assets;
        }
        StepFrames(2);
        Zibbet::ApplicationManager::config().OnRemoteSettingsUpdate();
        prepare(Zibbet::ApplicationManager::datas(), Zibbet::ApplicationManager::config());
        scene = Zibbet::Scene::MainScene::UI::MainSceneBuilder::Build();
        StepFrames(2);
    }

    MainPanel& Menu() const { return *scene.ui->GetPanel<MainPanel>(); }
    Zibbet::GameManager& Manager() const { return *Zibbet::GameManager::Instance(); }
    template <class T> T* Current() const { return dynamic_cast<T*>(scene.ui->currentPanel()); }
    static bool Shown(const Engine::GameObject* object) { return object && object->activeInHierarchy(); }

    bool WaitForOpponent(double seconds = 20.0) {
        return RunUntil([this] { return Menu().enemyFound(); }, seconds);
    }

    void Finger(Engine::TouchPhase phase, glm::vec2 position) {
        Engine::Touch touch;
        touch.position = position;
        touch.phase = phase;
        nextTouches.push_back(touch);
        StepFrames(1);
    }
    void Tap(const Engine::Component& target) {
        const glm::vec2 centre = target.GetComponent<Engine::UI::RectTransform>()->screenBounds().center();
        Finger(Engine::TouchPhase::Began, centre);
        Finger(Engine::TouchPhase::Ended, centre);
    }
    // A new player meets the reward calendar over the menu on the first start (and a player on a
    // new day, after a match too); a flow test closes it as the player would, through its close
    // button. `tap` is how the test's finger reaches the screen.
    template <class TapButton>
    void CloseDailyRewards(TapButton tap) {
        Calendar* calendar = Menu().dailyRewardinterface.get();
        if (!calendar || !calendar->isShown())
            return;
        Zibbet::UI::PushButton* close = nullptr;
        for (Zibbet::UI::PushButton* button :
             {calendar->buttonQuit.get(), calendar->buttonClose.get(), calendar->buttonLoseIt.get()})
            if (!close && button && button->gameObject().activeInHierarchy())
                close = button;
        ASSERT_NE(close, nullptr) << "the calendar has a way out";
        // The finger waits for the card to pop in and for a screen fade to clear.
        ASSERT_TRUE(RunUntil([&] { return Reaches(*close); }, 5.0))
            << "the close button can be touched";
        tap(*close);
        ASSERT_TRUE(RunUntil([&] { return !calendar->isShown(); }, 1.0)) << "the close button hides the calendar";
    }
    // Whether a touch at the centre of `target` reaches it rather than something drawn over it.
    bool Reaches(const Engine::Component& target) const {
        const glm::vec2 centre = target.GetComponent<Engine::UI::RectTransform>()->screenBounds().center();
        const Engine::UI::Graphic* hit = world->GetSystem<Engine::UI::UISystem>().Raycast(centre);
        for (const Engine::GameObject* object = hit ? &hit->gameObject() : nullptr; object; object = object->parentObject())
            if (object == &target.gameObject())
                return true;
        return false;
    }
    void CloseDailyRewards() {
        CloseDailyRewards([this](const Engine::Component& button) { Tap(button); });
    }
    int Count(const std::string& event) const {
        return static_cast<int>(std::count(designEvents.begin(), designEvents.end(), event));
    }

    Zibbet::GameAssets assets;
    Zibbet::Scene::MainScene::UI::MainSceneBuilder::Built scene;
    std::vector<std::string> designEvents;
    std::vector<Engine::Touch> nextTouches;
    Engine::Subscription m_designListener;
};
