/*
 * Draws a coin counter with a fixed amount at the top of the safe area and shows or hides it along
 * with the canvas.
 */
#include "devkit/gallery/GalleryTopCanvas.h"

#include "ui/UILayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/Text.h"

namespace Zibbet::UI {

void GalleryTopCanvas::SetVisible(bool visible) {
    AUITopCanvas::SetVisible(visible);
    // The bar is unset until BuildLayout has run, and the canvas may be switched before that.
    if (m_bar)
        m_bar->SetActive(visible);
}

void GalleryTopCanvas::BuildLayout(UILayout& layout) {
    UILayout bar = layout.SafeArea().Child("Bar");
    bar.Place({0.5f, 1.0f}, {0.0f, -30.0f}, {420.0f, 110.0f});
    // The 55 is half the bar's height of 110, which rounds its ends fully. Without a raycast
    // target the bar lets clicks through to what lies under it.
    bar.AsPanel(layout.style().bar, 55.0f).raycastTarget = false;
    UILayout coin = bar.Child("Coin");
    coin.Place({0.0f, 0.5f}, {14.0f, 0.0f}, {82.0f, 82.0f});
    auto& disc = coin.object().AddComponent<Engine::UI::Image>();
    disc.sprite = Engine::UI::ProceduralSprites::Circle(82);
    disc.color = layout.style().coin;
    coin.Label("Mark", "$", TextStyle::Heading, {0.72f, 0.45f, 0.02f, 1.0f}).fontSize = 56.0f;
    UILayout amount = bar.Child("Amount");
    // The coin starts at 14 and is 82 wide, so it ends at 96; an inset of 110 leaves the same 14
    // before the amount.
    amount.Fill({110.0f, 0.0f, 30.0f, 0.0f});
    amount.AsLabel("1,250", TextStyle::Heading, layout.style().lightText, Engine::UI::TextAnchor::MiddleCenter);
    m_bar = &bar.object();
}

} // namespace Zibbet::UI
