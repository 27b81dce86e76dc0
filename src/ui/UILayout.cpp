/*
 * Builds styled UI trees: each call creates an object or adds components to one, and returns a
 * light handle or the new component for further set-up. Nodes get their rectangle from Fill, Place
 * or explicit anchors, and their look from the style handed down from parent to child. The As...
 * methods dress the node itself, while their named counterparts first make a covering child. Every
 * button goes through DecorateButton, which builds the layers and connects them to PushButton.
 * Creation order is drawing order, so shadows come first and veils last.
 */
#include "ui/UILayout.h"

#include "ui/PushButton.h"
#include "ui/UIColumn.h"
#include "ui/UIPopIn.h"
#include "ui/UISprites.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace Zibbet::UI {

using Engine::UI::Image;
using Engine::UI::ProceduralSprites;
using Engine::UI::RectTransform;
using Engine::UI::Text;
using Engine::UI::TextAnchor;

namespace {

// The radius is rounded to a whole number for the sprite, and slicing keeps the corners that size
// however far the box is stretched.
Image& RoundedImage(Engine::GameObject& object, const glm::vec4& colour, float cornerRadius) {
    Image& image = object.AddComponent<Image>();
    image.sprite = ProceduralSprites::RoundedRect(static_cast<int>(std::lround(cornerRadius)));
    image.type = Image::Type::Sliced;
    image.color = colour;
    return image;
}

glm::vec4 WithAlpha(glm::vec4 colour, float alpha) {
    colour.a = alpha;
    return colour;
}

} // namespace

// Only addresses are kept, so the object and the style have to outlive this node; children share
// the same style.
UILayout::UILayout(Engine::GameObject& object, const UIStyle& style) : m_object(&object), m_style(&style) {
    RectTransform::Of(object);
}

RectTransform& UILayout::rect() const { return RectTransform::Of(*m_object); }

// ---------------------------------------------------------------------------- placement

UILayout& UILayout::Fill(float margin) { return Fill(glm::vec4(margin)); }

UILayout& UILayout::Fill(const glm::vec4& margins) {
    RectTransform& box = rect();
    box.anchorMin = glm::vec2(0.0f);
    box.anchorMax = glm::vec2(1.0f);
    box.pivot = glm::vec2(0.5f);
    // The far corner's offsets are negated because they count inwards from the top right. Margins
    // {10, 20, 30, 40} in a 500 × 300 parent give a box from (10, 20) to (470, 260). Negative
    // margins reach outside the parent, which the shadow and the button's lip rely on.
    box.SetOffsets({margins.x, margins.y}, {-margins.z, -margins.w});
    return *this;
}

UILayout& UILayout::Place(const glm::vec2& anchor, const glm::vec2& position, const glm::vec2& size) {
    RectTransform& box = rect();
    // With both anchors on one point the box no longer stretches with its parent, so sizeDelta is
    // its actual size.
    box.anchorMin = box.anchorMax = box.pivot = anchor;
    box.anchoredPosition = position;
    box.sizeDelta = size;
    return *this;
}

// ---------------------------------------------------------------------------- containers

UILayout UILayout::NewChild(const std::string& name) const {
    return UILayout(Engine::GameObject::Create(name, &m_object->transform()), *m_style);
}

UILayout UILayout::Child(const std::string& name) const { return NewChild(name).Fill(); }

UILayout UILayout::Cell(const std::string& name, int index, int count, float gap) const {
    UILayout cell = NewChild(name);
    RectTransform& box = cell.rect();
    // A count of zero or less is treated as one, which avoids a division by zero. For four cells
    // in a width of 1000 with a gap of 20, cell 0 spans 0 to 240, cell 1 spans 260 to 490 and cell
    // 3 spans 760 to 1000: the end cells are 10 wider than the inner ones.
    const float share = 1.0f / static_cast<float>(std::max(count, 1));
    box.anchorMin = {share * static_cast<float>(index), 0.0f};
    box.anchorMax = {share * static_cast<float>(index + 1), 1.0f};
    box.pivot = glm::vec2(0.5f);
    // Inner edges give half a gap each; the outer edges stay flush.
    const float left = index > 0 ? gap * 0.5f : 0.0f;
    const float right = index < count - 1 ? gap * 0.5f : 0.0f;
    box.SetOffsets({left, 0.0f}, {-right, 0.0f});
    return cell;
}

UILayout UILayout::Background() const {
    UILayout background = Child("Background");
    auto& image = background.object().AddComponent<Engine::UI::RawImage>();
    image.texture = UISprites::VerticalGradient(m_style->backgroundTop, m_style->backgroundBottom);
    return background;
}

UILayout UILayout::SafeArea() const {
    UILayout safe = Child("SafeArea");
    safe.object().AddComponent<Engine::UI::SafeArea>();
    return safe;
}

void UILayout::AddShadow(float cornerRadius, float blur, float drop, float opacity) const {
    UILayout shadow = Child("Shadow");
    // The shadow is `blur` larger on every side and then moved down by `drop`. A blur of 26 and a
    // drop of 14 reach 40 below the box, 12 above it and 26 to each side.
    shadow.Fill({-blur, -blur - drop, -blur, drop - blur});
    Image& image = shadow.object().AddComponent<Image>();
    image.sprite = UISprites::SoftShadow(static_cast<int>(std::lround(cornerRadius)), static_cast<int>(std::lround(blur)));
    image.type = Image::Type::Sliced;
    image.color = WithAlpha(m_style->shadow, opacity);
    // The shadow extends past its owner, so as a touch target it would catch touches outside the
    // visible shape.
    image.raycastTarget = false;
}

// The holder carries the size and position, with the shadow and the surface as its children. The
// surface is returned, so content lands on the card; moving or scaling the whole card means going
// to its parent, as Dialog does.
UILayout UILayout::Card(const std::string& name, const glm::vec2& size, const glm::vec2& offset) const {
    UILayout holder = NewChild(name);
    holder.Place(glm::vec2(0.5f), offset, size);
    holder.AddShadow(m_style->cardRadius, m_style->shadowBlur, m_style->shadowDrop, m_style->shadow.a);
    UILayout surface = holder.Child("Surface");
    RoundedImage(surface.object(), m_style->card, m_style->cardRadius);
    return surface;
}

UILayout UILayout::Dialog(const glm::vec2& size, const glm::vec2& offset) const {
    UILayout dim = Child("Dim");
    dim.object().AddComponent<Image>().color = m_style->dim; // takes the touches meant for the panel
    UILayout card = Card("Card", size, offset);
    UIPopIn& popIn = m_object->AddComponent<UIPopIn>();
    // The group sits on this node, above both the dim and the card, so the two fade in together
    // while only the card scales.
    popIn.m_group = &m_object->AddComponent<Engine::UI::CanvasGroup>();
    popIn.m_card = card.object().parentObject()->GetComponent<RectTransform>(); // the card with its shadow
    return card;
}

UILayout UILayout::Header(const std::string& title, float height) const {
    UILayout header = NewChild("Header");
    RectTransform& box = header.rect();
    // The anchors span the top edge, so a width of 0 in sizeDelta means exactly the parent's
    // width. The pivot on the top edge makes the bar hang downwards by `height`.
    box.anchorMin = {0.0f, 1.0f};
    box.anchorMax = {1.0f, 1.0f};
    box.pivot = {0.5f, 1.0f};
    box.anchoredPosition = glm::vec2(0.0f);
    box.sizeDelta = {0.0f, height};
    Text& label = header.Label("Title", title, TextStyle::Title, m_style->lightText);
    label.shadow = true;
    // The factor darkens the colour; the alpha it also scales is then replaced by 0.6.
    label.shadowColor = WithAlpha(m_style->backgroundBottom * 0.6f, 0.6f);
    label.shadowOffset = {0.0f, -6.0f};
    return header;
}

UIColumn UILayout::Column() const { return Column(m_style->padding, m_style->spacing); }

UIColumn UILayout::Column(float padding, float spacing) const { return UIColumn(*this, padding, spacing); }

// ---------------------------------------------------------------------------- leaves

Text& UILayout::AsLabel(const std::string& text, TextStyle textStyle, const glm::vec4& colour, TextAnchor alignment) const {
    Text& label = m_object->AddComponent<Text>();
    label.text = text;
    label.font = m_style->IsBold(textStyle) ? UIStyle::BoldFont() : nullptr;
    label.fontSize = m_style->FontSize(textStyle);
    // Long texts shrink to fit rather than spill out of their box.
    label.bestFit = true;
    // The shrinking range runs from the style's size down to half of it, both cut to whole
    // numbers: 66 gives 66 to 33. Code that changes fontSize later has to change maxSize with it.
    label.maxSize = static_cast<int>(label.fontSize);
    label.minSize = static_cast<int>(label.fontSize * 0.5f);
    label.alignment = alignment;
    label.color = colour;
    return label;
}

Image& UILayout::AsPanel(const glm::vec4& colour, float cornerRadius) const {
    return RoundedImage(*m_object, colour, cornerRadius);
}

Text& UILayout::Label(const std::string& name, const std::string& text, TextStyle textStyle, const glm::vec4& colour,
                      TextAnchor alignment) const {
    return Child(name).AsLabel(text, textStyle, colour, alignment);
}

Image& UILayout::Panel(const std::string& name, const glm::vec4& colour, float cornerRadius) const {
    return Child(name).AsPanel(colour, cornerRadius);
}

PushButton& UILayout::AsButton(const std::string& text, ButtonStyle buttonStyle) const {
    return DecorateButton(text, buttonStyle, m_style->buttonRadius);
}

PushButton& UILayout::AsRoundButton(const std::string& glyph, ButtonStyle buttonStyle) const {
    // sizeDelta is the real size only after Place. On a node stretched with Fill() it is zero,
    // which would give a zero diameter and glyph size.
    const glm::vec2 size = rect().sizeDelta;
    const float diameter = std::min(size.x, size.y);
    PushButton& button = DecorateButton(glyph, buttonStyle, diameter * 0.5f);
    for (const auto& label : button.m_texts)
        if (label) {
            // The glyph takes 55% of the diameter, cut to a whole number, so 120 gives 66. The
            // limit and the size are set together to keep best fit consistent.
            label->fontSize = static_cast<float>(label->maxSize = static_cast<int>(diameter * 0.55f));
            // Drops the side margins DecorateButton gave the label, which would squeeze a glyph in
            // a small circle; the 4 units at the bottom raise its centre by 2.
            label->rectTransform().SetOffsets({0.0f, 4.0f}, {0.0f, 0.0f});
        }
    return button;
}

PushButton& UILayout::Button(const std::string& name, const std::string& text, ButtonStyle buttonStyle) const {
    return Child(name).AsButton(text, buttonStyle);
}

// The button object keeps its rectangle for touches while its body scales and pulses:
//   Body ─ Shadow, Lip (the darker edge), Face ─ Gloss, ShineArea ─ Shine, Icon, Label; Veil.
PushButton& UILayout::DecorateButton(const std::string& text, ButtonStyle buttonStyle, float cornerRadius) const {
    const UIStyle::ButtonColors colours = m_style->Colors(buttonStyle);
    const float lip = m_style->lipHeight;

    // An invisible image over the unscaled rectangle receives the touches. The images inside the
    // body have raycastTarget off, so the touch area does not change as the body animates.
    Image& hitArea = m_object->AddComponent<Image>();
    hitArea.color = glm::vec4(0.0f);
    auto& fadeGroup = m_object->AddComponent<Engine::UI::CanvasGroup>();
    PushButton& button = m_object->AddComponent<PushButton>();

    UILayout body = Child("Body");
    body.AddShadow(cornerRadius, 26.0f, 14.0f, 0.30f);
    UILayout edge = body.Child("Lip");
    // Opposite margins move the lip down without resizing it. The face, created later, covers all
    // but a strip `lip` tall along the bottom.
    edge.Fill({0.0f, -lip, 0.0f, lip});
    RoundedImage(edge.object(), colours.lip, cornerRadius).raycastTarget = false;

    UILayout faceNode = body.Child("Face");
    Image& face = RoundedImage(faceNode.object(), colours.face, cornerRadius);
    face.raycastTarget = false;

    UILayout gloss = faceNode.NewChild("Gloss");
    gloss.rect().anchorMin = {0.0f, 0.5f};
    gloss.rect().anchorMax = {1.0f, 1.0f};
    gloss.rect().SetOffsets({10.0f, 0.0f}, {-10.0f, -8.0f});
    // The gloss is inset by 10 at the sides, so its radius is 10 smaller to follow the face's
    // curve, but never below 4.
    RoundedImage(gloss.object(), glm::vec4(1.0f, 1.0f, 1.0f, 0.16f), std::max(cornerRadius - 10.0f, 4.0f)).raycastTarget = false;

    // The mask clips to a rectangle: kept inside the rounded face, the sweep shows no square corners.
    UILayout shineArea = faceNode.NewChild("ShineArea");
    // A rounded corner crosses its diagonal about 0.293 of the radius in from each side, so 0.3
    // just clears it: radius 50 needs 14.6 and gets 15.
    shineArea.Fill(0.3f * cornerRadius);
    shineArea.object().AddComponent<Engine::UI::Mask>();
    UILayout shineNode = shineArea.NewChild("Shine");
    constexpr float SHINE_WIDTH = 240.0f;
    shineNode.Place({0.0f, 0.5f}, glm::vec2(0.0f), {SHINE_WIDTH, 400.0f});
    // Place has put the pivot on the left edge. With the pivot in the middle, the x of -120 below
    // makes the strip span -240 to 0, touching the mask's left edge from outside.
    shineNode.rect().pivot = glm::vec2(0.5f);
    shineNode.rect().anchoredPosition.x = -SHINE_WIDTH * 0.5f; // at rest, just left of the face
    Image& shine = shineNode.object().AddComponent<Image>();
    shine.sprite = UISprites::ShineStrip();
    shine.color = glm::vec4(1.0f, 1.0f, 1.0f, 0.45f);
    shine.raycastTarget = false;

    const bool adMark = buttonStyle == ButtonStyle::Ad;
    UILayout iconNode = faceNode.NewChild("Icon");
    // The icon grows with the corner radius until 96, reached at radius 60; a radius of 40 gives
    // 64.
    const float iconSize = std::min(96.0f, cornerRadius * 1.6f);
    iconNode.Place({0.0f, 0.5f}, {cornerRadius * 0.9f, 0.0f}, glm::vec2(iconSize));
    iconNode.rect().pivot = {0.0f, 0.5f};
    Image& icon = iconNode.object().AddComponent<Image>();
    icon.color = colours.text;
    icon.preserveAspect = true;
    icon.raycastTarget = false;

    UILayout labelNode = faceNode.Child("Label");
    const float side = std::max(24.0f, cornerRadius * 0.5f);
    // An ad button's label starts after the icon. At radius 40 the icon spans 36 to 100 and the
    // label begins at 104; other buttons use the same margin on both sides, here 24, which keeps
    // the text centred.
    labelNode.Fill({adMark ? iconSize + cornerRadius : side, 6.0f, side, 6.0f});
    Text& label = labelNode.AsLabel(text, TextStyle::Heading, colours.text);
    // Replaces the sizes AsLabel took from the style, so button text is 66 at most and shrinks no
    // further than 28.
    label.fontSize = label.maxSize = 66;
    label.minSize = 28;
    label.shadow = true;
    label.shadowColor = WithAlpha(colours.lip, 0.85f);
    label.shadowOffset = {0.0f, -5.0f};

    UILayout veil = body.Child("Veil");
    // The extra reach at the bottom covers the lip as well as the face. As the body's last child
    // the veil is drawn over everything else, and it starts hidden.
    veil.Fill({0.0f, -lip, 0.0f, 0.0f});
    RoundedImage(veil.object(), m_style->veil, cornerRadius).raycastTarget = false;
    veil.object().SetActive(false);

    button.targetGraphic = &face;
    button.colors.pressed = glm::vec4(0.9f, 0.9f, 0.92f, 1.0f);
    button.colors.disabled = glm::vec4(1.0f); // the veil shows that it cannot be pressed
    // These refer to engine objects and components, not to the local UILayout handles, so they
    // hold after this method returns.
    button.m_animationTransform = &body.rect();
    button.m_fadeGroup = &fadeGroup;
    button.m_blackVeil = &veil.object();
    // The round-button methods find their glyph through this list to resize it, so the label has
    // to be in it.
    button.m_texts = {&label};
    button.m_icons = {&icon};
    button.m_shineImage = &shine;
    button.m_bounceOnClick = true;
    button.m_adButton = adMark;
    button.SetIcon(adMark ? UISprites::PlayMark(96) : nullptr);
    return button;
}

PushButton& UILayout::RoundButton(const std::string& name, const std::string& glyph, ButtonStyle buttonStyle,
                                  const glm::vec2& anchor, const glm::vec2& position) const {
    UILayout node = NewChild(name);
    const float size = m_style->roundButtonSize;
    node.Place(anchor, position, glm::vec2(size));
    // Half the side as corner radius turns the square into a circle.
    PushButton& button = node.DecorateButton(glyph, buttonStyle, size * 0.5f);
    for (const auto& label : button.m_texts)
        if (label) {
            label->fontSize = label->maxSize = 76;
            label->rectTransform().SetOffsets({0.0f, 4.0f}, {0.0f, 0.0f});
        }
    return button;
}

// Both hang a little outside the corner, where a thumb expects them.
PushButton& UILayout::CloseButton(const std::string& name) const {
    // Anchor and pivot are both the top right corner, so the button's own corner lies 28 units
    // beyond this node's, upwards and to the right.
    return RoundButton(name, "\u2715", ButtonStyle::Danger, {1.0f, 1.0f}, {28.0f, 28.0f});
}

// The button's left edge sits 48 units inside this node's left edge, at mid height.
PushButton& UILayout::BackButton(const std::string& name) const {
    PushButton& button = RoundButton(name, "\u2039", ButtonStyle::Neutral, {0.0f, 0.5f}, {48.0f, 0.0f});
    for (const auto& label : button.m_texts)
        if (label)
            label->fontSize = label->maxSize = 130; // the chevron is a small glyph
    return button;
}

RectTransform& UILayout::Spinner(const std::string& name, float size, const glm::vec4& colour) const {
    UILayout node = NewChild(name);
    node.Place(glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(size));
    Image& arc = node.object().AddComponent<Image>();
    const int radius = static_cast<int>(std::lround(size * 0.5f));
    // A corner radius of half the size makes the frame a ring. A size of 120 gives radius 60 and a
    // second argument of 15, which does not fall below 2 for tiny spinners.
    arc.sprite = ProceduralSprites::RoundedFrame(radius, std::max(2, radius / 4));
    arc.type = Image::Type::Filled;
    arc.fillMethod = Image::FillMethod::Radial360;
    // The missing 28% leaves a gap of about 101 degrees, without which a turning ring would look
    // still. Nothing here turns it; the returned rectangle lets the caller do so.
    arc.fillAmount = 0.72f;
    arc.color = colour;
    arc.raycastTarget = false;
    return node.rect();
}

} // namespace Zibbet::UI
