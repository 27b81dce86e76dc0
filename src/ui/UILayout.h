#pragma once

#include "ui/UIStyle.h"

#include "engine/ui/TextLayout.h"

#include <glm/glm.hpp>

#include <string>

namespace Engine {
class GameObject;
}

namespace Engine::UI {
class Image;
class RectTransform;
class Text;
}

namespace Zibbet::UI {

class PushButton;
class UIColumn;

// A fluent helper that builds screens over the engine's UI toolkit in the house style. A node
// wraps one UI object; its methods place that object in its parent or add styled children:
//   auto card = layout.Dialog({980, 860});
//   auto column = card.Column();
//   column.Label("Title", "LEAVE GAME?", TextStyle::Title);
//   m_closeButton = &card.CloseButton("LeaveGame_CloseBtn");
// Children are created in drawing order: later ones are drawn (and touched) on top.
class UILayout {
public:
    explicit UILayout(Engine::GameObject& object, const UIStyle& style = UIStyle::Default());

    Engine::GameObject& object() const { return *m_object; }
    Engine::UI::RectTransform& rect() const;
    const UIStyle& style() const { return *m_style; }

    // Where this node sits in its parent.
    UILayout& Fill(float margin = 0.0f);
    UILayout& Fill(const glm::vec4& margins); // left, bottom, right, top
    // A fixed size whose pivot is the anchor: Place({0.5f, 1}, {0, -40}, {900, 200}) hangs a box
    // 40 units below the middle of the top edge.
    UILayout& Place(const glm::vec2& anchor, const glm::vec2& position, const glm::vec2& size);

    // An empty node covering this one.
    UILayout Child(const std::string& name) const;
    // The i-th of `count` equal cells side by side, `gap` apart.
    UILayout Cell(const std::string& name, int index, int count, float gap) const;
    // The full-screen backdrop of a panel: the house gradient.
    UILayout Background() const;
    // A node over the part of the screen that notches and system bars leave free.
    UILayout SafeArea() const;
    // A white rounded card with a soft shadow, centred at offset; its content node is returned.
    UILayout Card(const std::string& name, const glm::vec2& size, const glm::vec2& offset = {}) const;
    // A popup's body: a dim over the whole screen (it takes the touches) and a card, centred or
    // moved by offset (a tall card moves down, clear of the currency bar over every popup).
    UILayout Dialog(const glm::vec2& size, const glm::vec2& offset = glm::vec2(0.0f)) const;
    // A title bar across the top of this node, `height` tall.
    UILayout Header(const std::string& title, float height = 240.0f) const;
    UIColumn Column() const;
    UIColumn Column(float padding, float spacing) const;

    // This node becomes a label, a rounded panel or a button (filling it).
    Engine::UI::Text& AsLabel(const std::string& text, TextStyle textStyle, const glm::vec4& colour,
                              Engine::UI::TextAnchor alignment = Engine::UI::TextAnchor::MiddleCenter) const;
    Engine::UI::Image& AsPanel(const glm::vec4& colour, float cornerRadius) const;
    // Ad-style buttons are ad buttons: they follow the rewarded-ad availability.
    PushButton& AsButton(const std::string& text, ButtonStyle buttonStyle) const;
    // A round button filling this node (give it a square size first), with a glyph as its face.
    PushButton& AsRoundButton(const std::string& glyph, ButtonStyle buttonStyle) const;

    // Children covering this node.
    Engine::UI::Text& Label(const std::string& name, const std::string& text, TextStyle textStyle,
                            const glm::vec4& colour,
                            Engine::UI::TextAnchor alignment = Engine::UI::TextAnchor::MiddleCenter) const;
    Engine::UI::Image& Panel(const std::string& name, const glm::vec4& colour, float cornerRadius) const;
    PushButton& Button(const std::string& name, const std::string& text, ButtonStyle buttonStyle) const;
    // Round buttons in this node's top corners.
    PushButton& CloseButton(const std::string& name) const;
    PushButton& BackButton(const std::string& name) const;
    // A spinning arc (the processing indicator), centred.
    Engine::UI::RectTransform& Spinner(const std::string& name, float size, const glm::vec4& colour) const;

private:
    UILayout NewChild(const std::string& name) const;
    PushButton& RoundButton(const std::string& name, const std::string& glyph, ButtonStyle buttonStyle,
                            const glm::vec2& anchor, const glm::vec2& position) const;
    PushButton& DecorateButton(const std::string& text, ButtonStyle buttonStyle, float cornerRadius) const;
    void AddShadow(float cornerRadius, float blur, float drop, float opacity) const;

    Engine::GameObject* m_object;
    const UIStyle* m_style;
};

} // namespace Zibbet::UI
