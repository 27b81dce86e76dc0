#pragma once

#include <glm/glm.hpp>

#include <memory>

namespace Engine::UI {
class Font;
}

namespace Zibbet::UI {

enum class ButtonStyle { Primary, Secondary, Danger, Ad, Neutral, Gold };
enum class TextStyle { Title, Heading, Body, Caption };

// The house look of every screen: colours, sizes (canvas units of the 1242 × 2688 reference
// screen) and fonts. Layout helpers read it, so a screen never picks a colour by itself.
struct UIStyle {
    struct ButtonColors {
        glm::vec4 face;
        glm::vec4 lip; // the darker edge under the face
        glm::vec4 text;
    };

    glm::vec4 backgroundTop{0.22f, 0.47f, 0.93f, 1.0f};
    glm::vec4 backgroundBottom{0.10f, 0.18f, 0.46f, 1.0f};
    glm::vec4 card{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 cardInset{0.93f, 0.95f, 0.99f, 1.0f};
    glm::vec4 darkText{0.15f, 0.18f, 0.29f, 1.0f};
    glm::vec4 mutedText{0.42f, 0.47f, 0.58f, 1.0f};
    glm::vec4 lightText{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 dim{0.02f, 0.04f, 0.12f, 0.64f};
    glm::vec4 shadow{0.02f, 0.05f, 0.16f, 0.38f};
    glm::vec4 veil{0.0f, 0.0f, 0.0f, 0.45f};
    glm::vec4 bar{0.04f, 0.08f, 0.22f, 0.55f};
    glm::vec4 coin{1.0f, 0.78f, 0.16f, 1.0f};

    float cardRadius = 64.0f;
    float buttonRadius = 48.0f;
    float buttonHeight = 180.0f;
    float lipHeight = 14.0f;
    float shadowBlur = 40.0f;
    float shadowDrop = 22.0f;
    float padding = 72.0f;
    float spacing = 40.0f;
    float roundButtonSize = 132.0f;

    float FontSize(TextStyle style) const;
    bool IsBold(TextStyle style) const { return style != TextStyle::Body && style != TextStyle::Caption; }
    ButtonColors Colors(ButtonStyle style) const;
    // DejaVu Sans Bold when installed, else the UI's standard font.
    static const std::shared_ptr<Engine::UI::Font>& BoldFont();

    static const UIStyle& Default();
};

} // namespace Zibbet::UI
