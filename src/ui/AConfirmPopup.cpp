/*
 * Turns two buttons into an answer: accepting raises onConfirm directly, while declining goes
 * through Close, whose OnClose raises onDecline before the base class raises onClosed.
 */
#include "ui/AConfirmPopup.h"

#include "ui/PushButton.h"

namespace Zibbet::UI {

void AConfirmPopup::OnDisable() {
    AClosablePopup::OnDisable();
    // Subscribers must therefore register again for each showing.
    onConfirm.RemoveAll();
    onDecline.RemoveAll();
}

void AConfirmPopup::Awake() {
    AClosablePopup::Awake();
    if (m_acceptButton)
        m_acceptButton->onClick.Add(this, &AConfirmPopup::OnAcceptButtonPressed);
    if (m_declineButton)
        m_declineButton->onClick.Add(this, &AConfirmPopup::OnDeclineButtonPressed);
}

void AConfirmPopup::OnDestroy() {
    AClosablePopup::OnDestroy();
    if (m_acceptButton)
        m_acceptButton->onClick.Remove(this, &AConfirmPopup::OnAcceptButtonPressed);
    if (m_declineButton)
        m_declineButton->onClick.Remove(this, &AConfirmPopup::OnDeclineButtonPressed);
}

void AConfirmPopup::OnClose() {
    // Runs first, so subscribers hear the answer before they hear that the popup closed.
    Decline();
    AClosablePopup::OnClose();
}

void AConfirmPopup::OnAcceptButtonPressed() { onConfirm.Invoke(); }

// Closing declines (OnClose), so the decline button only has to close.
void AConfirmPopup::OnDeclineButtonPressed() { Close(); }

void AConfirmPopup::Decline() {
    onDecline.Invoke();
    // Emptied after the call, so closing again can't report the same decline twice.
    onDecline.RemoveAll();
}

} // namespace Zibbet::UI
