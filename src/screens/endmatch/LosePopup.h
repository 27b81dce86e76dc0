#pragma once

#include "screens/endmatch/EndMatchPopup.h"
#include "ui/RewardedVideoEvent.h"

namespace Zibbet::Scene::MainScene::UI {

// The loss: both score rows, a retry of the same match for a rewarded advertisement and, after a
// delay, a way out. The retry fades into the replayed match (one difficulty step easier), the
// way out into the main menu.
class LosePopup : public EndMatchPopup {
public:
    static constexpr float NO_THANKS_WAIT = 1.5f;
    static constexpr const char* RETRY_LOCATION = "LosePopup_Retry";

    Engine::Ref<Zibbet::UI::PushButton> m_RV_RetryBtn, m_noThanksBtn;

    bool retry() const { return m_retry; }

    void Init(const std::vector<int>& playerScores, const std::vector<int>& enemyScores);
    void OnClickRVRetry();
    void OnClickNoThanks();
    void OnRetryRV(AdsManagement::RewardedVideoEvent adEvent);

    void BuildLayout(Zibbet::UI::UILayout& layout);
    void Awake() override;
    void OnDestroy() override;

protected:
    void OnLeave() override;

private:
    Engine::Routine NoThanksDelay();
    Engine::Routine NoThanks();
    void OnFadeInFinishedRetry();

    bool m_retry = false;
};

} // namespace Zibbet::Scene::MainScene::UI
