#pragma once

namespace Engine {
class GameObject;
}

namespace Zibbet {

class ContentModelView;

// Dresses a catalogue item's model object from its model: meshes for bags, boards and
// characters, particles for throw effects. Does nothing where nothing is drawn.
class ContentVisuals {
public:
    static void Dress(Engine::GameObject& root, const ContentModelView& view);
};

} // namespace Zibbet
