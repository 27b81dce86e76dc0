#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Moxitune {

// One pre-prompt window: hidden when created; its confirm button hides it and accepts.
class MXCustomPrePopupDisplay : public Engine::Component {
public:
    void Awake() override { gameObject().SetActive(false); }
    void ValidateButton(); // the confirm button's action
};

} // namespace Moxitune
