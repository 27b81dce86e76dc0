/*
 * Compares the length of the acceleration with the threshold each frame, so the direction of the
 * shake does not matter.
 */
#include "util/ShakeDetector.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleSystem.h"

void ShakeDetector::Update() {
    if (glm::length(Engine::Input::acceleration()) <= SHAKE_THRESHOLD)
        return;
    // A shake can last many frames; the check avoids calling Play on snow that is already falling.
    if (snowParticle && !snowParticle->isPlaying())
        snowParticle->Play();
    if (christmasPopup)
        christmasPopup->SetActive(false);
}
