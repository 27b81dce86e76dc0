/*
 * Ties a panel's optional back button to its manager: Awake adds the click handler, OnDestroy
 * removes the same one, and a press without a manager does nothing.
 */
#include "ui/AUIPanel.h"

#include "ui/AUIManager.h"
#include "ui/PushButton.h"

namespace Zibbet::UI {

void AUIPanel::SetUIManager(AUIManager* manager) { m_UIManager = manager; }

void AUIPanel::Awake() {
    if (m_backButton)
        m_backButton->onClick.Add(this, &AUIPanel::OnBackButtonPressed);
}

void AUIPanel::OnDestroy() {
    if (m_backButton)
        m_backButton->onClick.Remove(this, &AUIPanel::OnBackButtonPressed);
}

void AUIPanel::OnBackButtonPressed() {
    if (AUIManager* manager = UIManager())
        manager->Back(false);
}

} // namespace Zibbet::UI
