/*
 * Turns the style enums into concrete sizes, colours and a font. Caption colours are read from the
 * style object's own lightText and darkText, so a style with other values there changes its button
 * texts too, while face and lip colours are fixed here.
 */
#include "ui/UIStyle.h"

#include "engine/ui/Font.h"
#include "engine/ui/FontLibrary.h"

namespace Zibbet::UI {

float UIStyle::FontSize(TextStyle style) const {
    switch (style) {
    case TextStyle::Title: return 104.0f;
    case TextStyle::Heading: return 76.0f;
    case TextStyle::Body: return 56.0f;
    case TextStyle::Caption: return 44.0f;
    }
    // Reached only by a value outside the enum, which then gets the Body size.
    return 56.0f;
}

UIStyle::ButtonColors UIStyle::Colors(ButtonStyle style) const {
    switch (style) {
    case ButtonStyle::Primary: return {{0.27f, 0.80f, 0.36f, 1.0f}, {0.13f, 0.55f, 0.22f, 1.0f}, lightText};
    case ButtonStyle::Secondary: return {{0.22f, 0.60f, 1.0f, 1.0f}, {0.11f, 0.37f, 0.78f, 1.0f}, lightText};
    case ButtonStyle::Danger: return {{0.97f, 0.33f, 0.35f, 1.0f}, {0.71f, 0.15f, 0.20f, 1.0f}, lightText};
    case ButtonStyle::Ad: return {{0.64f, 0.38f, 0.98f, 1.0f}, {0.42f, 0.20f, 0.74f, 1.0f}, lightText};
    case ButtonStyle::Neutral: return {{0.95f, 0.96f, 0.99f, 1.0f}, {0.72f, 0.76f, 0.86f, 1.0f}, darkText};
    case ButtonStyle::Gold: return {{1.0f, 0.76f, 0.18f, 1.0f}, {0.82f, 0.50f, 0.05f, 1.0f}, lightText};
    }
    // Also only for a value outside the enum; the call recurses once, into the Primary case.
    return Colors(ButtonStyle::Primary);
}

const std::shared_ptr<Engine::UI::Font>& UIStyle::BoldFont() {
    // The lambda runs once, on the first call; an empty path and a null result from Load both end
    // in the default font.
    static const std::shared_ptr<Engine::UI::Font> font = [] {
        const std::string file = Engine::UI::FontLibrary::FindFontFile("DejaVu Sans:bold");
        std::shared_ptr<Engine::UI::Font> bold = file.empty() ? nullptr : Engine::UI::Font::Load(file);
        return bold ? bold : Engine::UI::Font::Default();
    }();
    return font;
}

const UIStyle& UIStyle::Default() {
    static const UIStyle style;
    return style;
}

} // namespace Zibbet::UI
