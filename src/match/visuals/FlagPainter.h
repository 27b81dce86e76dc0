#pragma once

#include "content/FederationInfo.h"

#include "engine/render/Bitmap.h"

namespace Zibbet {

// Paints a tournament opponent's flag from its pattern name and colours: stripes, tricolours,
// crosses, canton, seal, sun, stars and the rest of the catalogue's patterns. An unknown pattern
// paints the first colour with a band of the second, never nothing. Edges are smoothed by four
// samples a pixel.
class FlagPainter {
public:
    // The flag as a picture (rows from the top), any size.
    static Engine::Bitmap Paint(const FederationInfo& info, int width, int height);
    // The flag in a round badge with a white rim, transparent around it: the emblem on the board.
    static Engine::Bitmap PaintEmblem(const FederationInfo& info, int size);
};

} // namespace Zibbet
