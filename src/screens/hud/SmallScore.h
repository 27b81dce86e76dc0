#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace Engine::UI {
class Image;
class Text;
}

namespace Zibbet::Scene::MainScene::UI {

// One bag's cell in a score block: "-" until the bag scores, then its points; the yellow inner
// stroke closes in on the bag in play.
class SmallScore : public Engine::Component {
public:
    static constexpr glm::vec4 STROKE_COLOR{1.0f, 0.9215686f, 0.0156863f, 1.0f};

    Engine::Ref<Engine::UI::Text> m_scoreTxt;
    Engine::Ref<Engine::UI::Image> m_innerStrokeImg;
    int score = 0;
    bool isScored = false;

    void ResetInfo();
    void SetFocus(bool hasFocus);
    void SetScore(int s);

private:
    Engine::Tween m_strokeTween;
    Engine::Tween m_punchTween;
};

} // namespace Zibbet::Scene::MainScene::UI
