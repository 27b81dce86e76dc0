#pragma once

#include "engine/render/Bitmap.h"

#include <string>

namespace Zibbet {

// Paints what a money target pays: a gold pill with a dark rim and the amount in bold white over a
// brown drop shadow, so the figure reads against grass, sand and sky alike.
class MoneyLabelPainter {
public:
    static constexpr int HEIGHT = 96; // pixels; the width follows the text

    static Engine::Bitmap Paint(const std::string& text);
    // The amount as a player reads it: whole coins without a fraction, else one decimal.
    static std::string Text(float value);
};

} // namespace Zibbet
