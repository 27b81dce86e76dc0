#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

class VirtualCamera;

// Sits on the main camera's object and puts it where the winning virtual camera is: the enabled
// one with the highest priority (on a tie the one shown stays). A change of winner blends position
// and rotation over defaultBlendTime seconds of game time with an ease in and out; 0 cuts.
// Runs in LateUpdate, after game code has moved the virtual cameras.
class CameraBrain : public Component {
public:
    float defaultBlendTime = 2.0f;

    VirtualCamera* activeCamera() const { return m_live.get(); }
    bool isBlending() const { return m_blending; }

    void LateUpdate() override;

private:
    VirtualCamera* ChooseWinner() const;
    void StartBlend(VirtualCamera* previous);

    Ref<VirtualCamera> m_live;
    Ref<VirtualCamera> m_from;       // the camera blended away from, while it still exists
    glm::vec3 m_fromPosition{0.0f};  // else the pose it had when the blend began
    glm::quat m_fromRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool m_blending = false;
    float m_elapsed = 0.0f;
};

} // namespace Engine
