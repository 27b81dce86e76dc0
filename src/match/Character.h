#pragma once

#include "content/UnlockableContentScriptable.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace Engine {
class Animator;
}

namespace Zibbet {

// A character on stage: the bag it holds and the animation it plays, through its animator's
// triggers "Win", "TrophyVictory", "Lose" and "Throw". A figure that is not drawn has no animator; the
// trigger it was given is still known (lastTrigger).
class Character : public Engine::Component {
public:
    Engine::Ref<Engine::Animator> m_animator;
    Engine::Transform* m_cornBagParent = nullptr; // authored: where the bag in hand sits
    Engine::Ref<Engine::GameObject> m_trophy;     // shown instead of the bag after a tournament win
    bool isInTournament = false;

    void Init(bool isPlayer);
    void LaunchWinAnimation();
    void LaunchLooseAnimation();
    void LaunchThrowAnimation() { Trigger("Throw"); }
    // The bag in hand shows on stage; it is put away while the character throws from the table.
    void ShowBagInHand(bool shown);
    void ResetAnim();

    const std::string& lastTrigger() const { return m_lastTrigger; }
    bool isPlayer() const { return m_isPlayer; }
    Engine::GameObject* bagInHand() const { return m_cornBag.get(); }

private:
    void Trigger(const std::string& trigger);
    void HoldTrophy(bool trophy);

    bool m_isPlayer = false;
    std::string m_lastTrigger;
    Engine::Ref<Engine::GameObject> m_cornBag;
};

} // namespace Zibbet
