#pragma once

namespace Engine {
class GameObject;
}

namespace Zibbet {

class ContentModelView;

// Dresses a catalogue item's model object with meshes from its model (bags, boards, characters);
// does nothing where nothing is drawn. Effects are particles made when they play.
class ContentVisuals {
public:
    static void Dress(Engine::GameObject& root, const ContentModelView& view);
};

} // namespace Zibbet
