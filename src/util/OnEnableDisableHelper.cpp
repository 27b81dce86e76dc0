/*
 * Fires the enable event through a delayed tween call and the disable event directly.
 */
#include "util/OnEnableDisableHelper.h"

void OnEnableDisableHelper::OnEnable() {
    // Enabling again within the delay restarts the wait, so the event does not fire twice.
    m_pendingEnable.Kill();
    m_pendingEnable = Engine::Tween::DelayedCall(ENABLE_DELAY, [this] { OnEnableInvoke(); }).SetTarget(*this);
}

void OnEnableDisableHelper::OnDisable() { onDisableEvent.Invoke(); }
