#pragma once

#include <glm/glm.hpp>

#include <string>

namespace Engine {

class GameObject;
class Transform;

// The colours and build of a stylised figure.
struct CharacterLook {
    glm::vec4 skin{0.96f, 0.78f, 0.62f, 1.0f};
    glm::vec4 shirt{0.2f, 0.45f, 0.85f, 1.0f};
    glm::vec4 trousers{0.22f, 0.24f, 0.3f, 1.0f};
    glm::vec4 shoes{0.95f, 0.95f, 0.95f, 1.0f};
    glm::vec4 hair{0.3f, 0.2f, 0.12f, 1.0f};
    bool cap = false;
    glm::vec4 capColor{0.9f, 0.2f, 0.2f, 1.0f};
    float height = 1.8f; // metres, feet to crown
};

// Figures made of rounded primitives, so players and opponents need no art. The root stands at
// its feet facing +z. Arms hang from pivots named "ShoulderLeft" and "ShoulderRight" (rotate
// them about x to swing), the head sits on "Head"; every part is a child with a MeshRenderer.
class CharacterModel {
public:
    static GameObject& Build(const CharacterLook& look, Transform* parent = nullptr,
                             const std::string& name = "Character");
};

} // namespace Engine
