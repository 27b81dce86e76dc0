#pragma once

#include "engine/core/Component.h"

namespace Zibbet {

class Character;

// Plays a figure's animation from its character's trigger: a gentle sway while waiting, both arms
// up and a hop for a win, head hung and shoulders dropped for a loss. Only figures that are
// drawn get one.
class CharacterPose : public Engine::Component {
public:
    Character* character = nullptr;
    Engine::Transform* body = nullptr;
    Engine::Transform* holdingArm = nullptr;
    Engine::Transform* freeArm = nullptr;
    Engine::Transform* head = nullptr;

    void Update() override;

private:
    float m_clock = 0.0f;
};

} // namespace Zibbet
