/*
 * Keeps one bag's points and shows them, writing the fields and text at once while the stroke and
 * the number's punch run on tweens of their own.
 */
#include "screens/hud/SmallScore.h"

#include "ui/UITweens.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Zibbet::Scene::MainScene::UI {

using Zibbet::UI::UITweens;

void SmallScore::ResetInfo() {
    score = 0;
    isScored = false;
    m_punchTween.Kill();
    if (m_scoreTxt) {
        m_scoreTxt->text = "-";
        m_scoreTxt->rectTransform().scale = glm::vec2(1.0f);
    }
    // Restores the colour only; it takes SetFocus(false) to move the stroke back out.
    if (m_innerStrokeImg)
        m_innerStrokeImg->color = STROKE_COLOR;
}

void SmallScore::SetFocus(bool hasFocus) {
    if (!m_innerStrokeImg)
        return;
    m_strokeTween.Kill();
    m_strokeTween = UITweens::Scale(m_innerStrokeImg->rectTransform(), hasFocus ? 1.0f : 2.0f, 0.5f).SetEase(Engine::Ease::Linear);
}

void SmallScore::SetScore(int s) {
    score = s;
    isScored = true;
    if (!m_scoreTxt)
        return;
    m_scoreTxt->text = std::to_string(s);
    m_punchTween.Kill();
    // The stopped punch may have left another scale behind.
    m_scoreTxt->rectTransform().scale = glm::vec2(1.0f);
    m_punchTween = UITweens::PunchScale(m_scoreTxt->rectTransform(), 0.1f, 0.3f);
}

} // namespace Zibbet::Scene::MainScene::UI
