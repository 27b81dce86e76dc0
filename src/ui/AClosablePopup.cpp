/*
 * Connects the optional close button to Close for the popup's lifetime and, on closing, calls the
 * onClosed subscribers before dropping them.
 */
#include "ui/AClosablePopup.h"

#include "ui/PushButton.h"

namespace Zibbet::UI {

void AClosablePopup::OnClose() {
    onClosed.Invoke();
    onClosed.RemoveAll();
}

void AClosablePopup::Awake() {
    if (m_closeButton)
        m_closeButton->onClick.Add(this, &AClosablePopup::OnCloseButtonPressed);
}

void AClosablePopup::OnDestroy() {
    if (m_closeButton)
        m_closeButton->onClick.Remove(this, &AClosablePopup::OnCloseButtonPressed);
}

void AClosablePopup::OnCloseButtonPressed() { Close(); }

} // namespace Zibbet::UI
