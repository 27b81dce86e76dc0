#pragma once

#include <glm/glm.hpp>

namespace Engine::UI {
class Text;
}

namespace Zibbet::Scene::MainScene::UI {

// The match HUD's colours: blue is the player, red the opponent, everywhere in the match.
struct HudStyle {
    static constexpr glm::vec4 PLAYER{0.13f, 0.46f, 0.98f, 1.0f};
    static constexpr glm::vec4 PLAYER_DARK{0.05f, 0.22f, 0.58f, 1.0f};
    static constexpr glm::vec4 OPPONENT{0.93f, 0.26f, 0.27f, 1.0f};
    static constexpr glm::vec4 OPPONENT_DARK{0.55f, 0.08f, 0.12f, 1.0f};
    static constexpr glm::vec4 MISS{0.42f, 0.46f, 0.55f, 1.0f};
    static constexpr glm::vec4 GOLD{1.0f, 0.78f, 0.16f, 1.0f};
    static constexpr glm::vec4 GOLD_DARK{0.62f, 0.36f, 0.02f, 1.0f};
    static constexpr glm::vec4 INK{0.04f, 0.06f, 0.16f, 1.0f};
    static constexpr glm::vec4 WHITE{1.0f, 1.0f, 1.0f, 1.0f};

    // A label at this size, shrinking to fit down to half of it.
    static void SetFontSize(Engine::UI::Text& text, float size);
};

} // namespace Zibbet::Scene::MainScene::UI
