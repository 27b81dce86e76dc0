#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/tween/Tween.h"

// Relays its object's enabling and disabling to authored event lists: the enable list half a
// second after the object comes on, the disable list at once.
class OnEnableDisableHelper : public Engine::Component {
public:
    static constexpr float ENABLE_DELAY = 0.5f;

    Engine::Event<> onEnableEvent;
    Engine::Event<> onDisableEvent;

    void OnEnableInvoke() { onEnableEvent.Invoke(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Tween m_pendingEnable;
};
