/*
 * Places two round link buttons on a parent and handles their taps. Build creates the buttons and,
 * on request, their reward badges; Awake connects the taps and Start hides the badges of rewards
 * already taken. Both taps end in Follow, which opens the link, pays the reward once in the
 * rewarded cohort and reports an analytics event.
 */
#include "screens/menu/SocialButton.h"

#include "screens/menu/SocialIcons.h"

#include "core/ApplicationManager.h"
#include "core/Ledger.h"
#include "core/SocialLinks.h"
#include "ui/PushButton.h"
#include "ui/UILayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/ExternalLinks.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "publisher/analytics/MXAnalytics.h"

namespace Zibbet::Scene::MainScene::UI {

using Zibbet::UI::ButtonStyle;
using Zibbet::UI::TextStyle;
using Zibbet::UI::UILayout;

namespace {

// The amount is a fixed text, so it has to be changed together with REWARD. A corner radius of 32
// on a height of 64 gives the badge fully round ends.
Engine::GameObject& RewardBadge(const UILayout& button) {
    UILayout badge = button.Child("Reward");
    badge.Place({1.0f, 1.0f}, {-6.0f, -6.0f}, {110.0f, 64.0f});
    badge.AsPanel({0.93f, 0.20f, 0.24f, 1.0f}, 32.0f).raycastTarget = false;
    badge.Label("Amount", "+300", TextStyle::Caption, glm::vec4(1.0f)).font = Zibbet::UI::UIStyle::BoldFont();
    return badge.object();
}

// A round button showing the network's picture in the face's text colour.
Zibbet::UI::PushButton& LinkButton(const UILayout& parent, const std::string& name,
                                   const std::shared_ptr<Engine::UI::Sprite>& picture, float y, Engine::GameObject** badge) {
    UILayout node = parent.Child(name);
    node.Place({0.0f, 1.0f}, {70.0f, y}, {170.0f, 170.0f});
    auto& button = node.AsRoundButton("", ButtonStyle::Secondary);
    button.SetIcon(picture);
    for (const auto& icon : button.m_icons)
        if (icon) { // in the middle of the face, not at its left as beside a caption
            auto& rect = icon->rectTransform();
            rect.anchorMin = rect.anchorMax = rect.pivot = glm::vec2(0.5f);
            rect.anchoredPosition = {0.0f, 4.0f};
            rect.sizeDelta = glm::vec2(104.0f);
        }
    // A null `badge` asks for a button without one; otherwise the caller receives the new badge
    // object through it.
    if (badge)
        *badge = &RewardBadge(node);
    return button;
}

// Opens the link when there is one; headless runs only log it (the opener's own switch).
void OpenLink(const std::string& link) {
    if (link.empty() || !Engine::ExternalLinks::Open(link))
        Engine::Log::Warning("SocialButton - the link could not be opened");
}

} // namespace

// The button references are filled after AddComponent, and Awake uses them unchecked, so Build
// must run where waking is held back until the fields are set. The buttons sit 240 apart and are
// 170 high, which leaves 70 between them.
SocialButton& SocialButton::Build(const UILayout& parent, bool rewarded) {
    auto& social = parent.object().AddComponent<SocialButton>();
    Engine::GameObject* instagramBadge = nullptr;
    Engine::GameObject* twitterBadge = nullptr;
    social.m_instagramBtn = &LinkButton(parent, rewarded ? "InstagramButtonRewarded" : "InstagramButton", SocialIcons::Camera(128), -1060.0f,
                                        rewarded ? &instagramBadge : nullptr);
    social.m_twitterBtn = &LinkButton(parent, rewarded ? "TwitterButtonRewarded" : "TwitterButton", SocialIcons::Bird(128), -1300.0f,
                                      rewarded ? &twitterBadge : nullptr);
    social.m_instagramReward = instagramBadge;
    social.m_twitterReward = twitterBadge;
    return social;
}

void SocialButton::Awake() {
    m_instagramBtn->onClick.Add(this, &SocialButton::LinkInsta);
    m_twitterBtn->onClick.Add(this, &SocialButton::LinkTwitter);
}

void SocialButton::Start() {
    const GameDatas& datas = ApplicationManager::datas();
    // The badges are null when Build was called without `rewarded`.
    if (m_instagramReward)
        m_instagramReward->SetActive(!datas.gotInstagramReward());
    if (m_twitterReward)
        m_twitterReward->SetActive(!datas.gotTwitterReward());
}

// The getter and setter travel as member pointers, so both networks share the logic in Follow
// while each keeps its own flag.
void SocialButton::LinkInsta() {
    Follow(SocialLinks::Current().InstagramLink(), &GameDatas::gotInstagramReward, &GameDatas::SetGotInstagramReward,
           m_instagramReward.get(), "InstagramButton  - clicked", "InstagramButtonRewarded - clicked");
}

void SocialButton::LinkTwitter() {
    Follow(SocialLinks::Current().TwitterLink(), &GameDatas::gotTwitterReward, &GameDatas::SetGotTwitterReward,
           m_twitterReward.get(), "TwitterButton - clicked", "TwitterButtonRewarded - clicked");
}

void SocialButton::Follow(const std::string& link, bool (GameDatas::*gotReward)() const,
                          void (GameDatas::*setGotReward)(bool), Engine::GameObject* badge, const char* plainEvent,
                          const char* rewardedEvent) {
    OpenLink(link);
    // The payout depends on the cohort in the config, not on the flag given to Build. Outside the
    // rewarded cohort a tap only opens the link and sends the plain event.
    if (ApplicationManager::config().game.cohortSocialButtons != REWARDED_COHORT) {
        Moxitune::MXAnalytics::NewDesignEvent(plainEvent, 0.0f);
        return;
    }
    GameDatas& datas = ApplicationManager::datas();
    // The first tap credits 300 coins and sets the flag before saving, so the save includes it.
    // Later taps find the flag set and skip to the event.
    if (!(datas.*gotReward)()) {
        Ledger::Credit(REWARD);
        (datas.*setGotReward)(true);
        ApplicationManager::SaveGameDatas();
        if (badge)
            badge->SetActive(false);
    }
    Moxitune::MXAnalytics::NewDesignEvent(rewardedEvent, 0.0f);
}

} // namespace Zibbet::Scene::MainScene::UI
