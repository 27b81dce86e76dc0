/*
 * Builds the greeting card in one pass: a dialog with a close button, a tree assembled from plain
 * panels and generated sprites, and two lines of text beneath it. Parts added later lie over
 * earlier ones, so the order of trunk, tiers, baubles and star matters. The decorations take no
 * raycasts.
 */
#include "screens/menu/ChristmasPopup.h"

#include "ui/PushButton.h"
#include "ui/UIColumn.h"
#include "ui/UILayout.h"

#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"

namespace Zibbet::Scene::MainScene::UI {

using Zibbet::UI::TextStyle;

void ChristmasPopup::BuildLayout(Zibbet::UI::UILayout& layout) {
    auto card = layout.Dialog({1000.0f, 920.0f});
    m_closeButton = &card.CloseButton("Christmas_CloseBtn");
    // A little tree of stacked stars over the greeting.
    auto tree = card.Child("Tree");
    // The pivot moves to the top centre, so the tree hangs from a point 80 units below the card's
    // top edge.
    tree.Place({0.5f, 1.0f}, {0.0f, -80.0f}, {360.0f, 330.0f});
    tree.rect().pivot = {0.5f, 1.0f};
    auto trunk = tree.Child("Trunk");
    trunk.Place({0.5f, 0.0f}, {0.0f, 0.0f}, {60.0f, 70.0f});
    trunk.AsPanel({0.45f, 0.28f, 0.14f, 1.0f}, 10.0f).raycastTarget = false;
    // Three tiers, widest at the bottom, each a shade lighter than the one below.
    for (int i = 0; i < 3; ++i) {
        auto layer = tree.Child("Layer" + std::to_string(i));
        // The widths come out as 340, 240 and 140, at heights 55, 135 and 215. A step of 80 with
        // tiers 100 high makes neighbours overlap by 20.
        const float width = 340.0f - 100.0f * static_cast<float>(i);
        layer.Place({0.5f, 0.0f}, {0.0f, 55.0f + 80.0f * static_cast<float>(i)}, {width, 100.0f});
        const float shade = 0.08f * static_cast<float>(i);
        layer.AsPanel({0.12f + shade, 0.48f + shade, 0.26f + shade, 1.0f}, 50.0f).raycastTarget = false;
    }
    const glm::vec4 baubles[] = {{0.93f, 0.20f, 0.24f, 1.0f}, {1.0f, 0.78f, 0.16f, 1.0f}, {0.35f, 0.65f, 1.0f, 1.0f}};
    const glm::vec2 spots[] = {{-110.0f, 95.0f}, {95.0f, 110.0f}, {-40.0f, 180.0f}, {50.0f, 250.0f}, {0.0f, 120.0f}};
    for (std::size_t i = 0; i < std::size(spots); ++i) {
        auto bauble = tree.Child("Bauble" + std::to_string(i));
        bauble.Place({0.5f, 0.0f}, spots[i], {36.0f, 36.0f});
        auto& dot = bauble.object().AddComponent<Engine::UI::Image>();
        dot.sprite = Engine::UI::ProceduralSprites::Circle(36);
        // Five spots share three colours, so the index wraps: spots 0 and 3 take the first colour,
        // 1 and 4 the second.
        dot.color = baubles[i % std::size(baubles)];
        dot.raycastTarget = false;
    }
    auto top = tree.Child("Star");
    top.Place({0.5f, 0.0f}, {0.0f, 300.0f}, {110.0f, 110.0f});
    auto& star = top.object().AddComponent<Engine::UI::Image>();
    star.sprite = Engine::UI::ProceduralSprites::Star(110);
    star.color = layout.style().coin;
    star.raycastTarget = false;

    auto column = card.Child("Text").Column();
    // Leaves the upper part of the card to the tree, which is a sibling and does not push the text
    // down by itself.
    column.Space(400.0f);
    column.Label("Title", "HAPPY HOLIDAYS!", TextStyle::Title);
    column.Label("Message", "Shake your phone to let it snow on the stadium.", TextStyle::Body, 2);
}

} // namespace Zibbet::Scene::MainScene::UI
