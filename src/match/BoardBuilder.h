#pragma once

namespace Engine {
class GameObject;
}

namespace Zibbet {

// Gives a board model its physical shape: the slanted deck with its square hole, all tagged "Plate",
// a catch under the hole so a holed bag rests on a plate, the front face, and the rest zone over the
// board where bags are checked for rest.
class BoardBuilder {
public:
    static constexpr const char* REST_ZONE_NAME = "RestZone";

    static void Build(Engine::GameObject& board);
};

} // namespace Zibbet
