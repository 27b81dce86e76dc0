#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Zibbet::UI {

class PushButton;

// Placed under an ad button that must follow the rewarded-ad availability every frame, even
// when no availability notification comes.
class ForceCheckRVForBonusLevel : public Engine::Component {
public:
    void Awake() override;
    void Update() override;

private:
    Engine::Ref<PushButton> m_button;
};

} // namespace Zibbet::UI
