/*
 * Each call reads the current screen, picks one of two font sizes and writes it to every label
 * that still exists.
 */
#include "util/TextResizer.h"

#include "engine/platform/Screen.h"
#include "engine/ui/Text.h"

void TextResizer::Resize() const {
    const int height = Engine::Screen::height();
    // A zero height gives aspect 0, hence the small size, with no division.
    const float aspect = height > 0 ? static_cast<float>(Engine::Screen::width()) / static_cast<float>(height) : 0.0f;
    const int size = aspect < WIDE_ASPECT ? smallSize : bigSize;
    for (const auto& text : texts)
        if (text) {
            text->fontSize = static_cast<float>(size);
            text->maxSize = size;
        }
}
