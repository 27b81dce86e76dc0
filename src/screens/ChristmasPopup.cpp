/*
 * Builds the holiday popup in code: a dialog card with its close button, a tree drawn from three
 * panels and a star, and a column of text below.
 */
#include "screens/ChristmasPopup.h"

#include "ui/PushButton.h"
#include "ui/UIColumn.h"
#include "ui/UILayout.h"

#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"

namespace Zibbet::Scene::MainScene::UI {

using Zibbet::UI::TextStyle;

void ChristmasPopup::BuildLayout(Zibbet::UI::UILayout& layout) {
    auto card = layout.Dialog({1000.0f, 1000.0f});
    m_closeButton = &card.CloseButton("Christmas_CloseBtn");
    // A little tree of stacked stars over the greeting.
    auto tree = card.Child("Tree");
    tree.Place({0.5f, 1.0f}, {0.0f, -80.0f}, {360.0f, 330.0f});
    tree.rect().pivot = {0.5f, 1.0f};
    const glm::vec4 green{0.16f, 0.55f, 0.30f, 1.0f};
    for (int i = 0; i < 3; ++i) {
        auto layer = tree.Child("Layer" + std::to_string(i));
        // Layers widen downwards and overlap: sizes 160, 240 and 320 give heights 96, 144 and 192,
        // with tops 40, 110 and 180 below the tree's top, so the first ends at 136, under the
        // second's start.
        const float size = 160.0f + 80.0f * static_cast<float>(i);
        layer.Place({0.5f, 1.0f}, {0.0f, -40.0f - 70.0f * static_cast<float>(i)}, {size, size * 0.6f});
        layer.rect().pivot = {0.5f, 1.0f};
        // The picture is decoration only, so it must not catch taps.
        layer.AsPanel(green, size * 0.25f).raycastTarget = false;
    }
    auto top = tree.Child("Star");
    top.Place({0.5f, 1.0f}, {0.0f, 30.0f}, {110.0f, 110.0f});
    auto& star = top.object().AddComponent<Engine::UI::Image>();
    star.sprite = Engine::UI::ProceduralSprites::Star(110);
    star.color = layout.style().coin;
    star.raycastTarget = false;

    auto column = card.Child("Text").Column();
    // Leaves room for the tree, which hangs from the same card's top.
    column.Space(400.0f);
    column.Label("Title", "HAPPY HOLIDAYS!", TextStyle::Title);
    column.Label("Message", "Shake your phone to let it snow on the stadium.", TextStyle::Body, 2);
}

} // namespace Zibbet::Scene::MainScene::UI
