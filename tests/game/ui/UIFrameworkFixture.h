/*
 * Builds a small main scene for UI tests and drives it with simulated touches and keys. SetUp
 * installs the recorders and a pointer source; a test then normally calls StartApplication
 * followed by BuildMainScene, and reaches the screens through Panel and Popup. Finger, Tap, Hold
 * and Release fill nextTouches and held, which the pointer source reads as frames are stepped. The
 * analytics events and haptic ticks that result land in designEvents and haptics, where the test
 * counts them.
 */
#pragma once

#include "support/TestListeners.h"
#include "core/ApplicationManager.h"
#include "publisher/PublisherFixture.h"
#include "ui/AClosablePopup.h"
#include "ui/AUIPanel.h"
#include "ui/AUIPopup.h"
#include "ui/AUITopCanvas.h"
#include "ui/LeaveGamePopup.h"
#include "ui/MainSceneManager.h"
#include "ui/MainSceneUIManager.h"
#include "ui/PushButton.h"
#include "ui/UIBuilder.h"
#include "ui/UIColumn.h"

#include "engine/input/InputSystem.h"
#include "engine/net/Reachability.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "publisher/analytics/MXAnalytics.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

// Screens like the game's, each laid out by its own builder.
class StatsPanel : public Zibbet::UI::AUIPanel {
public:
    void BuildLayout(Zibbet::UI::UILayout& layout) {
        m_backButton = &layout.Background().Header("STATISTICS").BackButton("Stats_BackBtn");
    }
};

class MainPanel : public Zibbet::UI::AUIPanel {
public:
    // Counts entries to the menu. The scene's own opening counts as the first, so a single return
    // brings it to 2.
    int initCount = 0;
    Engine::Ref<Zibbet::UI::PushButton> statsButton;
    void Init() { ++initCount; }
    void Awake() override {
        // statsButton is dereferenced here, so BuildLayout must have filled it before Awake runs.
        AUIPanel::Awake();
        TestSupport::KeepForTest(statsButton->onClick.Add([this] { UIManager()->OpenPanel<StatsPanel>(); }));
    }
    void BuildLayout(Zibbet::UI::UILayout& layout) {
        statsButton = &layout.Column().Button("Main_StatsBtn", "STATS", Zibbet::UI::ButtonStyle::Secondary);
    }
};

class GamePanel : public Zibbet::UI::AUIPanel {};

// One button of each kind of behaviour.
class ButtonsPanel : public Zibbet::UI::AUIPanel {
public:
    Engine::Ref<Zibbet::UI::PushButton> plain, ad, hold, lively;
    void BuildLayout(Zibbet::UI::UILayout& layout) {
        auto column = layout.Column();
        plain = &column.Button("Buttons_PlainBtn", "PLAY", Zibbet::UI::ButtonStyle::Primary);
        ad = &column.Button("Buttons_AdBtn", "FREE COINS", Zibbet::UI::ButtonStyle::Ad);
        hold = &column.Button("Buttons_HoldBtn", "+1", Zibbet::UI::ButtonStyle::Secondary);
        // Timing that the repeat test relies on: the first repeat half a second after the press,
        // then one every tenth.
        hold->m_repeatOnHold = true;
        hold->m_holdDelay = 0.5f;
        hold->m_holdFrequency = 0.1f;
        lively = &column.Button("Buttons_LivelyBtn", "SHOP", Zibbet::UI::ButtonStyle::Gold);
        lively->m_isShining = true;
        lively->m_isBouncing = true;
    }
};

// A panel that keeps the player in it while it is busy.
class BusyPanel : public Zibbet::UI::AUIPanel {
public:
    bool busy = true;
    bool OnBackAction() override { return !busy; }
};

class SettingsPopup : public Zibbet::UI::AClosablePopup {
public:
    void BuildLayout(Zibbet::UI::UILayout& layout) {
        m_closeButton = &layout.Dialog({900.0f, 700.0f}).CloseButton("Settings_CloseBtn");
    }
};

class ShopPopup : public Zibbet::UI::AClosablePopup {};

// Not closable: back leaves it open.
class RatingPopup : public Zibbet::UI::AUIPopup {};

class MoneyTopCanvas : public Zibbet::UI::AUITopCanvas {};

// Never registered: asking for it is the programming error the manager reports.
class ShopPanel : public Zibbet::UI::AUIPanel {};
class UnknownPopup : public Zibbet::UI::AUIPopup {};
class UnknownTopCanvas : public Zibbet::UI::AUITopCanvas {};

// The main scene's managers and screens on a 1242 × 2688 screen (canvas units are pixels), over
// a started application manager, with a finger the test moves and the analytics, haptics and
// click sound recorded.
class UIFrameworkFixture : public PublisherFixture {
protected:
    using LeaveGamePopup = Zibbet::Scene::MainScene::UI::LeaveGamePopup;

    void SetUp() override {
        PublisherFixture::SetUp();
        Engine::Screen::SetSize(1242, 2688);
        Engine::Screen::SetSafeArea(glm::vec4(0.0f));
        designListener = Moxitune::MXAnalytics::Callbacks().OnSendDesignEventSimple.Add(
            [this](std::string id, float) { designEvents.push_back(id); });
        hapticListener = Engine::Haptics::OnPlayed.Add([this](Engine::HapticPattern) { ++haptics; });
        world->GetSystem<Engine::UI::UISystem>().SetPointerSource([this] {
            // The exchange empties the queue as it is read, so a touch is delivered in one frame
            // only. With nothing queued, a held finger is reported again; otherwise a button would
            // see its finger vanish on the next frame.
            auto touches = std::exchange(nextTouches, {});
            if (touches.empty() && held)
                touches.push_back(*held);
            return touches;
        });
    }

    void TearDown() override {
        // The world goes before the checks, because the managers remove their static subscriptions
        // as they are destroyed. The runner goes before the world.
        runner.reset();
        world.reset();
        EXPECT_TRUE(Zibbet::UI::AUIPopup::onPopupOpened.empty()) << "managers unsubscribe when destroyed";
        EXPECT_TRUE(Zibbet::ApplicationManager::onRewardedVideoAvailabilityChange.empty());
        // These listeners capture this fixture, so they end before it does. The overrides after
        // them are global settings and would carry over into the next test.
        designListener.End();
        hapticListener.End();
        Engine::Reachability::SetOverride(std::nullopt);
        Engine::Screen::SetSize(Engine::Screen::DEFAULT_WIDTH, Engine::Screen::DEFAULT_HEIGHT);
        PublisherFixture::TearDown();
    }

    // The application manager, started, with its configuration holding its remote values.
    void StartApplication(bool enableAds = false) {
        {
            Engine::ConstructionScope scope;
            Engine::GameObject::Create("ApplicationManager").AddComponent<Zibbet::ApplicationManager>();
        }
        // The frame starts the manager before its configuration is changed, and enableAds is set
        // before the remote update so that the update finds it.
        runner->StepFrames(1);
        Zibbet::ApplicationManager::config().application.enableAds = enableAds;
        Zibbet::ApplicationManager::config().OnRemoteSettingsUpdate();
    }

    // The main scene: its managers and the screens above; the main menu opens on the first frame.
    void BuildMainScene() {
        {
            // The inner block ends the builder before the frame is stepped, so the first frame
            // finds the screens, m_UIManager and the main panel already in place.
            Zibbet::UI::UIBuilder builder("MainSceneUI");
            ui = &builder.Manager<Zibbet::Scene::MainSceneUIManager>();
            builder.Panel<MainPanel>();
            builder.Panel<StatsPanel>();
            builder.Panel<GamePanel>();
            builder.Panel<BusyPanel>();
            builder.Panel<ButtonsPanel>();
            builder.Popup<SettingsPopup>();
            builder.Popup<ShopPopup>();
            builder.Popup<RatingPopup>();
            builder.Popup<LeaveGamePopup>();
            builder.TopCanvas<MoneyTopCanvas>();
            auto& sceneObject = Engine::GameObject::Create("MainSceneManager");
            scene = &sceneObject.AddComponent<Zibbet::Scene::MainSceneManager>();
            scene->m_UIManager = ui;
            scene->SetMainPanel<MainPanel>();
        }
        runner->StepFrames(1);
    }

    // Meant for screens that BuildMainScene registers: the result is dereferenced at once, so an
    // unregistered type such as ShopPanel does not belong here.
    template <class T> T& Panel() { return *ui->GetPanel<T>(); }
    template <class T> T& Popup() { return *ui->GetPopup<T>(); }
    static bool Shown(const Engine::Component& screen) { return screen.gameObject().activeSelf(); }
    std::vector<std::string> History() const {
        std::vector<std::string> names;
        for (const auto& type : ui->previousPanels())
            names.push_back(Zibbet::UI::UITypeName(type));
        return names;
    }

    void Finger(Engine::TouchPhase phase, glm::vec2 position) {
        Engine::Touch touch;
        touch.position = position;
        touch.phase = phase;
        // One call is one frame: the touch is queued, then the step delivers it. Two phases in a
        // row therefore need two calls, as in Tap.
        nextTouches.push_back(touch);
        runner->StepFrames(1);
    }
    static glm::vec2 CentreOf(const Zibbet::UI::PushButton& button) {
        return button.GetComponent<Engine::UI::RectTransform>()->screenBounds().center();
    }
    void Tap(const Zibbet::UI::PushButton& button) {
        Finger(Engine::TouchPhase::Began, CentreOf(button));
        Finger(Engine::TouchPhase::Ended, CentreOf(button));
    }
    // Puts a finger down on the button and keeps it there, frame after frame, until Release.
    void Hold(const Zibbet::UI::PushButton& button) {
        Engine::Touch touch;
        touch.position = CentreOf(button);
        touch.phase = Engine::TouchPhase::Stationary;
        // Set before the Began touch goes out. That frame still delivers Began, because queued
        // touches win over held; the frames after it report this Stationary copy.
        held = touch;
        Finger(Engine::TouchPhase::Began, touch.position);
    }
    void Release() {
        // Copied out before the reset destroys it. held must be set, so call Hold first; clearing
        // it keeps the finger from reappearing after the Ended touch.
        const glm::vec2 position = held->position;
        held.reset();
        Finger(Engine::TouchPhase::Ended, position);
    }
    void PressBackKey() {
        world->GetSystem<Engine::InputSystem>().InjectKey("Escape", true);
        runner->StepFrames(1);
        // The release gets its own frame, so a later press counts as a new one.
        world->GetSystem<Engine::InputSystem>().InjectKey("Escape", false);
        runner->StepFrames(1);
    }
    int Count(const std::string& designEvent) const {
        return static_cast<int>(std::count(designEvents.begin(), designEvents.end(), designEvent));
    }

    Zibbet::Scene::MainSceneUIManager* ui = nullptr;
    Zibbet::Scene::MainSceneManager* scene = nullptr;
    std::vector<Engine::Touch> nextTouches;
    // The finger that is down between Hold and Release; empty when there is none.
    std::optional<Engine::Touch> held;
    std::vector<std::string> designEvents;
    int haptics = 0;
    Engine::Subscription designListener;
    Engine::Subscription hapticListener;
};
