/*
 * Builds a static page of text whose one control is the back button, giving the panel history
 * something to return from.
 */
#include "devkit/gallery/GalleryDetailsPanel.h"

#include "ui/PushButton.h"
#include "ui/UIColumn.h"
#include "ui/UILayout.h"

#include "engine/ui/RectTransform.h"

namespace Zibbet::UI {

void GalleryDetailsPanel::BuildLayout(UILayout& layout) {
    layout.Background();
    UILayout safe = layout.SafeArea();
    UILayout header = safe.Header("DETAILS");
    header.rect().anchoredPosition.y = -130.0f;
    // No click handler is added in this class: storing the button in m_backButton leaves its
    // handling to AUIPanel.
    m_backButton = &header.BackButton("Details_BackBtn");
    UIColumn column = safe.Card("Card", {1090.0f, 760.0f}, {0.0f, 480.0f}).Column();
    column.Label("Title", "Panel history", TextStyle::Heading);
    column.Label("Text",
                 "Each panel opened from another one remembers where it came from. The back button, the back key "
                 "(Escape) and Back() return there; at the root, back asks to leave the game.",
                 TextStyle::Body, 6);
}

} // namespace Zibbet::UI
