#pragma once

#include "match/visuals/CornholeBoardShape.h"

#include "engine/render/Mesh.h"

#include <memory>

namespace Zibbet {

// The board's own meshes, built from its measurements.
class BoardMeshes {
public:
    // The deck: a slab with a round hole cut through it, uvs spanning the top.
    static std::shared_ptr<Engine::Mesh> CornholeDeck(const CornholeBoardShape& shape = {});
    // The apron boards under the deck's edges, and the legs when the shape has them.
    static std::shared_ptr<Engine::Mesh> CornholeFrame(const CornholeBoardShape& shape = {});
};

} // namespace Zibbet
