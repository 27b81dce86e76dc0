/*
 * Runs a one-shot band. BuildLayout creates it hidden and fills the colour arrays, the two Show
 * methods pick a text and colours, and Play puts the widgets in their starting state and runs one
 * timed sequence. The object's active flag doubles as the busy state: Play sets it and the
 * sequence's last callback clears it.
 */
#include "screens/hud/BannerUI.h"

#include "match/Level.h"
#include "match/GameManager.h"
#include "screens/hud/BannerAnimator.h"
#include "screens/hud/HudStyle.h"
#include "ui/UILayout.h"
#include "ui/UITweens.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Zibbet::Scene::MainScene::UI {

using Engine::Ease;
using Zibbet::UI::TextStyle;
using Zibbet::UI::UILayout;
using Zibbet::UI::UITweens;

void BannerUI::BuildLayout(UILayout& layout) {
    layout.Place({0.5f, 0.6f}, {0.0f, 0.0f}, {1242.0f, m_maskHeight});
    UILayout mask = layout.Child("Mask");
    // Height 0 keeps the clipped labels out of sight until Play opens the band.
    mask.Place({0.5f, 0.5f}, {0.0f, 0.0f}, {1242.0f, 0.0f});
    mask.object().AddComponent<Engine::UI::Mask>().showMaskGraphic = true;
    m_maskRect = &mask.rect();
    m_backColors = {HudStyle::WHITE, HudStyle::PLAYER, HudStyle::OPPONENT};
    m_shadowColors = {HudStyle::PLAYER_DARK, HudStyle::OPPONENT_DARK};
    m_backImage = &mask.object().AddComponent<Engine::UI::Image>();
    m_backImage->raycastTarget = false;
    for (const bool shadow : {true, false}) {
        UILayout label = mask.Child(shadow ? "Shadow" : "Text");
        label.Place({0.5f, 0.5f}, {0.0f, shadow ? -10.0f : 0.0f}, {1100.0f, 200.0f});
        Engine::UI::Text& text = label.AsLabel("YOUR TURN", TextStyle::Title, shadow ? HudStyle::PLAYER_DARK : HudStyle::WHITE);
        HudStyle::SetFontSize(text, 130.0f);
        text.wrap = false;
        (shadow ? m_shadowText : m_text) = &text;
    }
    layout.object().SetActive(false);
}

void BannerUI::ShowBanner(bool isPlayerTurn) {
    const GameManager* manager = GameManager::Instance();
    const Level* level = manager ? manager->CurrentLevel() : nullptr;
    // m_backColors holds the start colour at 0, so its side indices sit one above those of
    // m_shadowColors: the player takes 0 and 1, the opponent 1 and 2.
    Play(BannerAnimator::TurnText(isPlayerTurn, level ? level->OpponentName() : ""), m_shadowColors[isPlayerTurn ? 0 : 1],
         m_backColors[isPlayerTurn ? 1 : 2]);
}

void BannerUI::ShowBonusLevel() { Play("BONUS LEVEL", m_shadowColors[0], m_backColors[1]); }

void BannerUI::Play(const std::string& text, const glm::vec4& shadow, const glm::vec4& target) {
    if (isShowing() || !m_maskRect || !m_text)
        return;
    gameObject().SetActive(true);
    m_text->text = text;
    if (m_shadowText) {
        m_shadowText->text = text;
        m_shadowText->color = shadow;
    }
    if (m_backImage)
        m_backImage->color = m_backColors[0];
    m_maskRect->sizeDelta.y = 0.0f;
    // The shadow rides with the text, a little below it.
    Engine::Ref<Engine::UI::Text> shadowText = m_shadowText;
    // Only the text is tweened; copying its x on each update keeps the two from drifting apart.
    auto textX = [this, shadowText](float x, float duration) {
        return UITweens::AnchoredX(m_text->rectTransform(), x, duration).SetEase(Ease::Linear).OnUpdate([this, shadowText] {
            if (shadowText && m_text)
                shadowText->rectTransform().anchoredPosition.x = m_text->rectTransform().anchoredPosition.x;
        });
    };
    m_text->rectTransform().anchoredPosition.x = -900.0f;
    m_sequence.Kill();
    // From 0 to 0.2 s the band opens and the text rushes from -900 to -50; until 0.9 s it creeps
    // on to 50, then leaves for 900 as the band shuts by 1.1 s. Each text leg starts where the one
    // before ends (0.2 + 0.7 = 0.9), so a changed duration also moves the next start.
    m_sequence = Engine::Sequence::Create()
                     .Insert(0.0f, UITweens::Height(*m_maskRect, m_maskHeight, 0.2f).SetEase(Ease::Linear))
                     .Insert(0.9f, UITweens::Height(*m_maskRect, 0.0f, 0.2f).SetEase(Ease::Linear))
                     .Insert(0.0f, textX(-50.0f, 0.2f))
                     .Insert(0.2f, textX(50.0f, 0.7f))
                     .Insert(0.9f, textX(900.0f, 0.2f))
                     .AppendCallback([this] { gameObject().SetActive(false); })
                     .SetTarget(*this);
    if (m_backImage)
        m_sequence.Insert(0.0f, UITweens::Color(*m_backImage, target, 0.5f).SetEase(Ease::OutBack));
}

} // namespace Zibbet::Scene::MainScene::UI
