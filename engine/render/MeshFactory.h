#pragma once

#include "engine/render/Mesh.h"

#include <memory>

namespace Engine {

// Measurements of a cornhole board, in metres. The board lies flat in its own space: width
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

// Meshes for everything the game shows, since no binary art exists. Every shape is centred on
// its origin unless said otherwise, with normals for smooth lighting and uvs across each face.
class MeshFactory {
public:
    static std::shared_ptr<Mesh> Box(const glm::vec3& size);
    // A box whose edges and corners are rounded with the radius (soft edges catch the light).
    static std::shared_ptr<Mesh> RoundedBox(const glm::vec3& size, float radius, int segments = 4);
    // Upright along y.
    static std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 32);
    // Upright along y; the height includes both rounded ends.
    static std::shared_ptr<Mesh> Capsule(float radius, float height, int segments = 24);
    static std::shared_ptr<Mesh> Sphere(float radius, int segments = 32, int rings = 16);
    // Facing +y, size along x and z; uvs repeat uvScale times across.
    static std::shared_ptr<Mesh> Plane(const glm::vec2& size, int subdivisions = 1, float uvScale = 1.0f);
    // A flat disc facing +y; its vertex alpha fades from the centre to the rim when soft.
    static std::shared_ptr<Mesh> Disc(float radius, int segments = 32, bool soft = false);
    // The deck: a slab with a round hole cut through it, uvs spanning the top.
    static std::shared_ptr<Mesh> CornholeDeck(const CornholeBoardShape& shape = {});
    // The apron boards under the deck's edges, and the legs when the shape has them.
    static std::shared_ptr<Mesh> CornholeFrame(const CornholeBoardShape& shape = {});
};

} // namespace Engine
