/*
 * Shows a finished match's result as a title over a continue button, and leads back to the main
 * menu on closing.
 */
#include "screens/ResultPopupStandIn.h"

#include "screens/MainPanel.h"

#include "ui/AUIManager.h"
#include "ui/PushButton.h"
#include "ui/UIColumn.h"
#include "ui/UILayout.h"

#include "engine/ui/Text.h"

namespace Zibbet::Scene::MainScene::UI {

void ResultPopupStandIn::BuildResultLayout(Zibbet::UI::UILayout& layout, const std::string& title,
                                           const std::string& prefix) {
    auto column = layout.Dialog({900.0f, 620.0f}).Column();
    column.Label("Title", title, Zibbet::UI::TextStyle::Title);
    m_closeButton = &column.Button(prefix + "_ContinueBtn", "CONTINUE", Zibbet::UI::ButtonStyle::Primary);
}

void ResultPopupStandIn::OnClose() {
    AClosablePopup::OnClose();
    // The return hangs on closing, not on the button itself; without a UI manager it is skipped.
    if (UIManager())
        MainPanel::ReturnToMenu(*UIManager());
}

} // namespace Zibbet::Scene::MainScene::UI
