#pragma once

#include "ui/UILayout.h"

namespace Zibbet::UI {

// Stacks children from the top of a node downwards, each as wide as the node less the padding,
// `spacing` apart. Every call returns the next slot or what was put in it.
class UIColumn {
public:
    UIColumn(UILayout container, float padding, float spacing);

    // The next slot, `height` tall; full width, or `width` wide and centred.
    UILayout Next(const std::string& name, float height, float width = 0.0f);
    Engine::UI::Text& Label(const std::string& name, const std::string& text, TextStyle textStyle, int lines = 1);
    PushButton& Button(const std::string& name, const std::string& text, ButtonStyle buttonStyle, float width = 0.0f);
    UIColumn& Space(float height);
    // How far down the next slot starts.
    float cursor() const { return m_cursor; }

private:
    UILayout m_container;
    float m_padding;
    float m_spacing;
    float m_cursor;
    bool m_first = true;
};

} // namespace Zibbet::UI
