/*
 * Turns the list of gallery entries into a column of buttons, each opening its entry's sample. The
 * entries must be registered before BuildLayout runs, as the buttons are made once from the list
 * at that moment; Awake then ties each button to its entry by position.
 */
#include "devkit/gallery/GallerySamplesPanel.h"

#include "ui/AUIManager.h"
#include "ui/PushButton.h"
#include "ui/UIColumn.h"
#include "devkit/gallery/UIGallery.h"
#include "ui/UILayout.h"

#include "engine/ui/RectTransform.h"

#include <cctype>

namespace Zibbet::UI {

void GallerySamplesPanel::BuildLayout(UILayout& layout) {
    layout.Background();
    UILayout safe = layout.SafeArea();
    UILayout header = safe.Header("GAME SCREENS");
    header.rect().anchoredPosition.y = -130.0f;
    m_backButton = &header.BackButton("Samples_BackBtn");
    UIColumn column = safe.Card("Card", {1090.0f, 2010.0f}, {0.0f, -170.0f}).Column(64.0f, 34.0f);
    if (UIGallery::entries().empty())
        column.Label("None", "No game screens in this build", TextStyle::Body);
    for (const auto& entry : UIGallery::entries()) {
        std::string name = "Samples_" + entry.title + "Btn";
        // Object names carry no spaces: "MENU READY" becomes "Samples_MENUREADYBtn", while the
        // button's label keeps the title as written.
        std::erase_if(name, [](unsigned char c) { return std::isspace(c); });
        m_sampleButtons.push_back(&column.Button(name, entry.title, ButtonStyle::Secondary));
    }
}

void GallerySamplesPanel::Awake() {
    AUIPanel::Awake();
    for (std::size_t i = 0; i < m_sampleButtons.size(); ++i)
        m_sampleClicks.push_back(m_sampleButtons[i]->onClick.Add([this, i] {
            // The entry is looked up at click time by index, so a list that has become shorter or
            // an entry without an open function makes the click do nothing.
            if (i < UIGallery::entries().size() && UIGallery::entries()[i].open)
                UIGallery::entries()[i].open(*UIManager());
        }));
}

} // namespace Zibbet::UI
