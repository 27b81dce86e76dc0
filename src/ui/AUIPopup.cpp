/*
 * Turns the popup object's enable and disable hooks into static notifications; Close() triggers
 * the second by hiding the object.
 */
#include "ui/AUIPopup.h"

#include "ui/AUIManager.h"

namespace Zibbet::UI {

void AUIPopup::SetUIManager(AUIManager* manager) { m_UIManager = manager; }

void AUIPopup::OnEnable() { onPopupOpened.Invoke(this); }

void AUIPopup::OnDisable() { onPopupClosed.Invoke(this); }

void AUIPopup::Close() {
    OnClose();
    gameObject().SetActive(false);
}

} // namespace Zibbet::UI
