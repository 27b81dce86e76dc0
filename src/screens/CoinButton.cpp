/*
 * Restyles an existing button into a payout button by changing its icon, text size and effect
 * flags. It sets no caption and no click handler, so those stay with the caller.
 */
#include "screens/CoinButton.h"

#include "ui/PushButton.h"

#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Zibbet::Scene::MainScene::UI {

void CoinButton::Dress(Zibbet::UI::PushButton& button) {
    button.SetIcon(Engine::UI::ProceduralSprites::Coin(160));
    button.SetIconColor(glm::vec4(1.0f, 0.66f, 0.05f, 1.0f)); // deeper than the face, so the coin stands out
    for (const auto& icon : button.m_icons)
        if (icon)
            icon->rectTransform().sizeDelta = glm::vec2(150.0f);
    // The size and its upper limit are raised together, so the limit cannot stay below the new
    // size.
    for (const auto& label : button.m_texts)
        if (label)
            label->fontSize = label->maxSize = 110;
    button.m_isShining = true;
    button.m_isBouncing = true;
}

} // namespace Zibbet::Scene::MainScene::UI
