#pragma once

#include "core/GameDatas.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string>

namespace Zibbet::UI {
class PushButton;
class UILayout;
}

namespace Zibbet::Scene::MainScene::UI {

// The publisher's Instagram and Twitter links on the main menu. In the rewarded cohort the first
// visit of each pays 300 coins, and a badge says so until then.
class SocialButton : public Engine::Component {
public:
    static constexpr std::uint64_t REWARD = 300;
    static constexpr int REWARDED_COHORT = 2;

    Engine::Ref<Engine::GameObject> m_instagramReward, m_twitterReward;
    Engine::Ref<Zibbet::UI::PushButton> m_instagramBtn, m_twitterBtn;

    // Two round buttons on the left edge of `parent`; `rewarded` adds the reward badges.
    static SocialButton& Build(const Zibbet::UI::UILayout& parent, bool rewarded);

    void LinkInsta();
    void LinkTwitter();

    void Awake() override;
    void Start() override;

private:
    void Follow(const std::string& link, bool (GameDatas::*gotReward)() const, void (GameDatas::*setGotReward)(bool),
                Engine::GameObject* badge, const char* plainEvent, const char* rewardedEvent);
};

} // namespace Zibbet::Scene::MainScene::UI
