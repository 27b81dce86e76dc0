#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Sequence.h"

#include <array>

namespace Engine::UI {
class CanvasGroup;
class RectTransform;
class Text;
}

namespace Zibbet::UI {
class UILayout;
}

namespace Zibbet::Scene::MainScene::UI {

// A score that pops up above a resting bag, rises, fades and goes away. It stays over its point
// of the 3D scene while the camera moves. Styles: [0] the player's, [1] the opponent's, [2] a miss.
class ScoreFeedback : public Engine::Component {
public:
    static constexpr const char* TEMPLATE = "HUD/ScoreFeedback";

    Engine::Ref<Engine::UI::RectTransform> m_container;
    Engine::Ref<Engine::UI::CanvasGroup> m_canvasGroup;
    std::array<Engine::Ref<Engine::GameObject>, 3> m_typeGOs;
    std::array<Engine::Ref<Engine::UI::Text>, 2> m_scoreTMPs;
    float m_yMove = 20.0f;
    Engine::EaseCurve m_yCurve;

    // The point of the scene it floats over; none keeps it where it was placed.
    void FollowWorldPosition(const glm::vec3& position);
    void ShowScoreFeedback(int score, int playerId);
    void ShowBonusMoneyFeedback(int score);
    // Seconds since it popped up.
    double age() const;
    // Fades out now, quickly, and is gone: the turn banner takes the middle of the screen.
    void Leave();

    // The pop-up's objects, on a root the template builder gives.
    static void BuildLayout(Zibbet::UI::UILayout& layout);
    // Registers TEMPLATE once per world, built in the given layout's style.
    static void RegisterTemplate(const Zibbet::UI::UILayout& layout);

    void LateUpdate() override;

private:
    void Animate(float scale, float fadeDelay);

    bool m_followsWorld = false;
    glm::vec3 m_worldPosition{0.0f};
    Engine::Sequence m_sequence;
    double m_shownAt = 0.0;
    bool m_leaving = false;
};

} // namespace Zibbet::Scene::MainScene::UI
