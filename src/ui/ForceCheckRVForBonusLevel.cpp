/*
 * Looks up a parent PushButton once in Awake and has it refresh its interactable state every
 * frame.
 */
#include "ui/ForceCheckRVForBonusLevel.h"

#include "ui/PushButton.h"

#include "engine/core/GameObject.h"

namespace Zibbet::UI {

void ForceCheckRVForBonusLevel::Awake() { m_button = gameObject().GetComponentInParent<PushButton>(); }

void ForceCheckRVForBonusLevel::Update() {
    if (m_button)
        m_button->UpdateInteractableState();
}

} // namespace Zibbet::UI
