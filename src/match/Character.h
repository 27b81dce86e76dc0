#pragma once

#include "content/UnlockableContentScriptable.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace Zibbet {

// A character on stage: the model built from its catalogue entry, the bag it holds and the animation
// it plays. The animation names are the triggers a renderer's animator reads.
class Character : public Engine::Component {
public:
    Engine::Transform* m_cornBagParent = nullptr; // authored: where the bag in hand sits
    bool isInTournament = false;

    void Init(bool isPlayer);
    void LaunchWinAnimation() { m_animation = "Win"; }
    void LaunchLooseAnimation() { m_animation = "Loose"; }
    void ResetAnim() { m_animation = "Idle"; }

    const std::string& animation() const { return m_animation; }
    bool isPlayer() const { return m_isPlayer; }
    Engine::GameObject* bagInHand() const { return m_cornBag.get(); }

private:
    bool m_isPlayer = false;
    std::string m_animation = "Idle";
    Engine::Ref<Engine::GameObject> m_cornBag;
};

} // namespace Zibbet
