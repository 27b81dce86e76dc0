#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <vector>

namespace Engine::UI {
class Image;
class Text;
}

namespace Zibbet {
class DailyRewards;
}

namespace Zibbet::UI {
class PushButton;
class UILayout;
}

namespace Zibbet::Scene::MainScene::UI {

class DailyRewardUI;

// The reward calendar's screen: a card of day cells, the claim button on a due day, the early
// sixth prize, and the prize panel after a claim. It lives on its own canvas over the menus, with
// the calendar logic and the prize hand-out on the same object, so the due check keeps running
// while the screen is hidden (it lights the menu's badge).
class DailyRewardsInterface : public Engine::Component {
public:
    static constexpr float CHECK_PERIOD = 5.0f;
    static constexpr float FIRST_AVAILABILITY_CHECK = 1.0f;
    static constexpr int SORT_ORDER = 40;
    static constexpr int CELLS_PER_ROW = 3;
    static constexpr const char* CAN_CLAIM_TEXT = "YOU CAN CLAIM YOUR REWARD!";
    static constexpr const char* COME_BACK_TEXT = "COME BACK TOMORROW FOR MORE REWARDS!";

    Engine::Ref<Engine::GameObject> canvas; // the screen itself: shown or hidden
    Engine::Ref<Engine::GameObject> panelReward;
    Engine::Ref<Engine::UI::Text> textReward;
    Engine::Ref<Engine::UI::Image> imageReward;
    Engine::Ref<Zibbet::UI::PushButton> buttonClaim, buttonClaimVideo, buttonClose, buttonLoseIt, buttonQuit,
        buttonCloseReward;
    Engine::Ref<Engine::UI::Text> textTimeDue;
    Engine::Ref<Engine::GameObject> notificationIcon; // optional: the menu's badge
    bool readyToClaim = false;
    std::vector<Engine::Ref<DailyRewardUI>> dailyRewardsUI;
    Engine::Ref<Zibbet::DailyRewards> dailyRewards;

    bool isDebug = false;
    Engine::Ref<Engine::GameObject> panelDebug;
    Engine::Ref<Zibbet::UI::PushButton> buttonAdvanceDay, buttonReset, buttonReloadScene;

    // The calendar on its own canvas: logic, hand-out and screen, with one cell per authored day.
    // A calendar other than 0 keeps its days under keys of its own.
    static DailyRewardsInterface& Build(bool debug = false, int instanceId = 0);
    static DailyRewardsInterface* Find();

    bool IsRewardAvailable() const;
    bool isShown() const;
    void OnClickShowDailyReward();
    void OnInitialize();
    void OnClaimPrize(int day);
    void UpdateUI();
    void CheckDateDifference();
    void SetDailyRewardsUI();
    void CheckIsRewardAvailable();

    void OnClickClaim();
    void OnClickClaimVideo();
    void OnClickCloseReward();
    void Hide();
    void OnClickAdvanceDay();
    void OnClickReset();
    void OnClickReloadScene();

    void BuildLayout(Zibbet::UI::UILayout& layout, int dayCount);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    Engine::Routine Ticking();
    Engine::Routine AvailabilityChecks();
    void StartTicking();
    void Show();
    void HideButtons();
    void Wire(Zibbet::UI::PushButton* button, void (DailyRewardsInterface::*handler)());
    void Unwire(Zibbet::UI::PushButton* button, void (DailyRewardsInterface::*handler)());

    Engine::RoutineHandle m_ticking{};
    Engine::RoutineHandle m_availability{};
    bool m_loseItDelayRunning = false;
    float m_loseItElapsed = 0.0f;
};

} // namespace Zibbet::Scene::MainScene::UI
