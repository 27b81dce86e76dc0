/*
 * Lays out a gallery panel in one pass: a header with a back button, a card of help text, and a
 * card holding one button per screen that UIGallery lists. The button handlers go back to that
 * list and to the panel's UI manager when clicked.
 */
#include "ui/gallery/GalleryDetailsPanel.h"

#include "ui/PushButton.h"
#include "ui/UIColumn.h"
#include "ui/UIGallery.h"
#include "ui/UILayout.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <string>

namespace Zibbet::UI {

void GalleryDetailsPanel::BuildLayout(UILayout& layout) {
    layout.Background();
    UILayout safe = layout.SafeArea();
    UILayout header = safe.Header("DETAILS");
    header.rect().anchoredPosition.y = -130.0f;
    m_backButton = &header.BackButton("Details_BackBtn");
    UIColumn column = safe.Card("Card", {1090.0f, 760.0f}, {0.0f, 480.0f}).Column();
    column.Label("Title", "Panel history", TextStyle::Heading);
    column.Label("Text",
                 "Each panel opened from another one remembers where it came from. The back button, the back key "
                 "(Escape) and Back() return there; at the root, back asks to leave the game.",
                 TextStyle::Body, 6);

    // The game's own screens, each opened with sample data.
    const auto& entries = UIGallery::ScreenEntries();
    if (entries.empty())
        return;
    // Two buttons share a row and an odd count rounds up: 5 entries make 3 rows, and with the
    // default button height of 180 the card is 200 + 3 × 210 = 830 tall.
    const int rows = (static_cast<int>(entries.size()) + 1) / 2;
    const float height = 200.0f + static_cast<float>(rows) * (layout.style().buttonHeight + 30.0f);
    // Moving the centre down by half the height keeps the top edge at -100 as rows are added.
    UIColumn screens = safe.Card("Screens", {1090.0f, height}, {0.0f, -100.0f - height * 0.5f}).Column(50.0f, 30.0f);
    screens.Label("Title", "Game screens", TextStyle::Heading);
    for (std::size_t i = 0; i < entries.size(); i += 2) {
        UILayout row = screens.Next("Row" + std::to_string(i / 2), layout.style().buttonHeight);
        for (std::size_t j = i; j < std::min(i + 2, entries.size()); ++j) {
            PushButton& button = row.Cell("Cell" + std::to_string(j - i), static_cast<int>(j - i), 2, 30.0f)
                                     .Button("Gallery_Screen" + std::to_string(j) + "Btn", entries[j].label,
                                             ButtonStyle::Secondary);
            // The index is captured by value because the loop variable is gone by the time of a
            // click; an entry without an open function does nothing.
            button.onClick.Add([this, j] {
                if (UIManager() && UIGallery::ScreenEntries()[j].open)
                    UIGallery::ScreenEntries()[j].open(*UIManager());
            });
        }
    }
}

} // namespace Zibbet::UI
