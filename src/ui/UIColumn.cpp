/*
 * Turns a running downward offset into child rectangles. Next places a child of the container at
 * the offset and then moves the offset past it; labels and buttons choose a height and decorate
 * that slot. The offset lives in the column object, so two columns made on one container both
 * start at the top.
 */
#include "ui/UIColumn.h"

#include "ui/PushButton.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Zibbet::UI {

UIColumn::UIColumn(UILayout container, float padding, float spacing)
    : m_container(container), m_padding(padding), m_spacing(spacing), m_cursor(padding) {}

UILayout UIColumn::Next(const std::string& name, float height, float width) {
    // With padding 40, spacing 20 and a first row of 100, the rows start at 40 and 160.
    if (!m_first)
        m_cursor += m_spacing;
    m_first = false;
    UILayout slot = m_container.Child(name);
    Engine::UI::RectTransform& box = slot.rect();
    box.anchorMin = {width > 0.0f ? 0.5f : 0.0f, 1.0f};
    box.anchorMax = {width > 0.0f ? 0.5f : 1.0f, 1.0f};
    box.pivot = {0.5f, 1.0f};
    box.anchoredPosition = {0.0f, -m_cursor};
    // Between stretched anchors the width is a difference from the parent's, hence minus both
    // paddings.
    box.sizeDelta = {width > 0.0f ? width : -2.0f * m_padding, height};
    m_cursor += height;
    return slot;
}

Engine::UI::Text& UIColumn::Label(const std::string& name, const std::string& text, TextStyle textStyle, int lines) {
    const UIStyle& style = m_container.style();
    const float height = style.FontSize(textStyle) * 1.3f * static_cast<float>(lines < 1 ? 1 : lines);
    const glm::vec4 colour = textStyle == TextStyle::Caption ? style.mutedText : style.darkText;
    return Next(name, height).AsLabel(text, textStyle, colour);
}

PushButton& UIColumn::Button(const std::string& name, const std::string& text, ButtonStyle buttonStyle, float width) {
    return Next(name, m_container.style().buttonHeight, width).AsButton(text, buttonStyle);
}

UIColumn& UIColumn::Space(float height) {
    // The next row still adds its normal spacing on top of this.
    m_cursor += height;
    return *this;
}

} // namespace Zibbet::UI
