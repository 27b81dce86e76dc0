/*
 * Poses a figure every frame from the name of its character's current animation, writing angles
 * and height directly with sine waves instead of clips. It stays idle until the character and all
 * four body parts are assigned.
 */
#include "match/visuals/CharacterPose.h"

#include "match/Character.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace Zibbet {

void CharacterPose::Update() {
    if (!character || !body || !holdingArm || !freeArm || !head)
        return;
    m_clock += Engine::Time::deltaTime();
    const std::string& animation = character->animation();
    // Only x and z are kept from the current position. The height is written outright, so hops
    // can't add up from frame to frame.
    const glm::vec3 rest = body->localPosition();
    if (animation == "Win") {
        // The arms wave in opposition: at wave = 1 they stand at -155 and -175 degrees.
        const float wave = std::sin(m_clock * 9.0f);
        holdingArm->SetLocalEulerAngles({-165.0f + 10.0f * wave, 0.0f, -15.0f});
        freeArm->SetLocalEulerAngles({-165.0f - 10.0f * wave, 0.0f, 15.0f});
        head->SetLocalEulerAngles({-10.0f, 0.0f, 0.0f});
        // The absolute value turns each half wave into a hop, about two a second, never below
        // zero.
        body->SetLocalPosition({rest.x, 0.12f * std::abs(std::sin(m_clock * 6.0f)), rest.z});
    } else if (animation == "Loose") {
        holdingArm->SetLocalEulerAngles({0.0f, 0.0f, -4.0f});
        freeArm->SetLocalEulerAngles({0.0f, 0.0f, 4.0f});
        head->SetLocalEulerAngles({28.0f, 0.0f, 0.0f});
        body->SetLocalPosition({rest.x, 0.0f, rest.z});
    } else {
        holdingArm->SetLocalEulerAngles({-20.0f, 0.0f, -10.0f});
        freeArm->SetLocalEulerAngles({4.0f * std::sin(m_clock * 1.7f), 0.0f, 8.0f});
        head->SetLocalEulerAngles({0.0f, 6.0f * std::sin(m_clock * 0.9f), 0.0f});
        body->SetLocalPosition({rest.x, 0.0f, rest.z});
    }
}

} // namespace Zibbet
