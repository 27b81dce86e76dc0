#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// Keeps this object facing its target, the main camera once started (world up).
class LookAt : public Engine::Component {
public:
    Engine::Transform* m_target = nullptr;

    void Start() override;
    void Update() override;

private:
    Engine::Ref<Engine::GameObject> m_targetObject; // the target's object, which may go first
};
