#pragma once

#include <glm/glm.hpp>

namespace Zibbet {

// Measurements of the board, in metres. The board lies flat in its own space: width
// along x, length along z (the far end, with the hole, towards +z), the top of the deck at y = 0.
// The game tilts it.
struct CornholeBoardShape {
    float width = 0.61f;
    float length = 1.22f;
    float deckThickness = 0.02f;
    float holeDiameter = 0.1524f;
    float holeCentreFromFarEnd = 0.2286f;
    float frameHeight = 0.09f;    // the apron boards under the deck's edges
    float frameThickness = 0.03f;
    bool legs = true;             // two legs hanging from the far end
    float legLength = 0.30f;
    int holeSegments = 48;

    glm::vec3 holeCentre() const { return {0.0f, 0.0f, length * 0.5f - holeCentreFromFarEnd}; }
};

} // namespace Zibbet
