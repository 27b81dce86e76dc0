/*
 * Lays out the gallery's root menu and reacts to its buttons. BuildLayout fills one column from
 * top to bottom and keeps references to the controls that do something; Awake then connects those
 * to their handlers, so the layout must be built first. The handlers open popups and panels
 * through the UI manager, count held clicks or run the timed loading overlay. No back button is
 * built here, unlike in the two panels opened from it.
 */
#include "devkit/gallery/GalleryPanel.h"

#include "ui/AUIManager.h"
#include "ui/InformationPopup.h"
#include "ui/LeaveGamePopup.h"
#include "ui/PushButton.h"
#include "ui/UIColumn.h"
#include "ui/UILayout.h"
#include "devkit/gallery/GalleryDetailsPanel.h"
#include "devkit/gallery/GallerySamplesPanel.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Zibbet::UI {

namespace {
// Space between the two cells of a row, in layout units; both cells of a pair must be given the
// same value to line up.
constexpr float GAP = 40.0f;
}

void GalleryPanel::BuildLayout(UILayout& layout) {
    layout.Background();
    UILayout safe = layout.SafeArea();
    UILayout header = safe.Header("UI GALLERY");
    header.rect().anchoredPosition.y = -130.0f; // below the coin bar

    // Each call on the column takes the next place below the last, so the order of the statements
    // is the order on screen.
    UIColumn column = safe.Card("Card", {1090.0f, 2080.0f}, {0.0f, -190.0f}).Column(44.0f, 20.0f);
    column.Label("ButtonsTitle", "Push buttons", TextStyle::Heading);
    UILayout row = column.Next("Row1", layout.style().buttonHeight);
    // Cell takes an index and a count: 0 of 2 is the left half of the row and 1 of 2 the right.
    // Buttons not stored in a member, such as this one, get no handler and only show their style.
    row.Cell("Left", 0, 2, GAP).Button("Gallery_PlayBtn", "PLAY", ButtonStyle::Primary);
    row.Cell("Right", 1, 2, GAP).Button("Gallery_ShopBtn", "SHOP", ButtonStyle::Secondary);
    row = column.Next("Row2", layout.style().buttonHeight);
    row.Cell("Left", 0, 2, GAP).Button("Gallery_QuitBtn", "QUIT", ButtonStyle::Danger);
    row.Cell("Right", 1, 2, GAP).Button("Gallery_SettingsBtn", "SETTINGS", ButtonStyle::Neutral);

    PushButton& collect = column.Button("Gallery_CollectBtn", "COLLECT 150", ButtonStyle::Gold);
    collect.m_isShining = true;
    collect.m_isBouncing = true;
    column.Button("Gallery_FreeCoinsBtn", "FREE COINS", ButtonStyle::Ad);

    row = column.Next("Row3", layout.style().buttonHeight);
    PushButton& locked = row.Cell("Left", 0, 2, GAP).Button("Gallery_LockedBtn", "LOCKED", ButtonStyle::Secondary);
    // Shows how a style looks when the button cannot be pressed.
    locked.SetInteractable(false);
    m_holdButton = &row.Cell("Right", 1, 2, GAP).Button("Gallery_HoldBtn", "HOLD +1", ButtonStyle::Primary);
    // With repeat on, one long press raises onClick again and again, and each click adds one to
    // the count below. The delay keeps a short tap from counting more than once.
    m_holdButton->m_repeatOnHold = true;
    m_holdButton->m_holdDelay = 0.5f;
    m_holdButton->m_holdFrequency = 0.1f;
    m_holdCount = &column.Label("HoldCount", "Hold to repeat: 0", TextStyle::Caption);

    column.Label("ScreensTitle", "Screens", TextStyle::Heading);
    row = column.Next("Row4", layout.style().buttonHeight);
    m_popupButton = &row.Cell("Left", 0, 2, GAP).Button("Gallery_PopupBtn", "POPUP", ButtonStyle::Secondary);
    m_confirmButton = &row.Cell("Right", 1, 2, GAP).Button("Gallery_ConfirmBtn", "CONFIRM", ButtonStyle::Secondary);
    row = column.Next("Row5", layout.style().buttonHeight);
    m_loadingButton = &row.Cell("Left", 0, 2, GAP).Button("Gallery_LoadingBtn", "LOADING", ButtonStyle::Secondary);
    m_detailsButton = &row.Cell("Right", 1, 2, GAP).Button("Gallery_DetailsBtn", "DETAILS", ButtonStyle::Secondary);

    m_samplesButton = &column.Button("Gallery_SamplesBtn", "GAME SCREENS", ButtonStyle::Primary);
}

void GalleryPanel::Awake() {
    // The base class sets itself up before the panel adds its own handlers. Every button used
    // below was assigned in BuildLayout.
    AUIPanel::Awake();
    m_popupButton->onClick.Add(this, &GalleryPanel::ShowSamplePopup);
    m_confirmButton->onClick.Add(this, &GalleryPanel::OnConfirmClicked);
    m_loadingButton->onClick.Add(this, &GalleryPanel::OnLoadingClicked);
    m_detailsButton->onClick.Add(this, &GalleryPanel::OnDetailsClicked);
    m_holdButton->onClick.Add(this, &GalleryPanel::OnHoldClicked);
    m_samplesButton->onClick.Add(this, &GalleryPanel::OnSamplesClicked);
}

void GalleryPanel::ShowSamplePopup() {
    // The texts are set only if the popup opened; otherwise the click does nothing.
    if (auto* popup = UIManager()->OpenPopup<InformationPopup>()) {
        popup->SetTitle("NEW RECORD!");
        popup->SetMessage("Four bags in a row!\nThe crowd goes wild.");
    }
}

void GalleryPanel::OnConfirmClicked() { UIManager()->OpenPopup<Scene::MainScene::UI::LeaveGamePopup>(); }

void GalleryPanel::OnLoadingClicked() { StartRoutine(Loading()); }

void GalleryPanel::OnDetailsClicked() { UIManager()->OpenPanel<GalleryDetailsPanel>(); }

void GalleryPanel::OnSamplesClicked() { UIManager()->OpenPanel<GallerySamplesPanel>(); }

// The count is raised before it is printed, so the first click shows 1. It belongs to the panel
// and is not reset when the panel is opened again.
void GalleryPanel::OnHoldClicked() { m_holdCount->text = "Hold to repeat: " + std::to_string(++m_held); }

// The overlay as an advertisement request shows it; back closes it early.
Engine::Routine GalleryPanel::Loading() {
    UIManager()->OpenProcessingPopup("Loading ad");
    co_await Engine::WaitForSecondsRealtime(LOADING_SECONDS);
    // Back may have closed the overlay during the two seconds, so it is closed here only if it is
    // still up.
    if (UIManager()->isProcessing())
        UIManager()->CloseProcessingPopup();
}

} // namespace Zibbet::UI
