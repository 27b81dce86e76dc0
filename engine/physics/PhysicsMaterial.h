#pragma once

namespace Engine {

// How a collider's surface behaves in contacts. Two touching surfaces use the average of their
// values, so a bouncy ball on a dull floor bounces half as much as on a bouncy one.
struct PhysicsMaterial {
    float friction = 0.6f;   // 0 slides forever, 1 and more grips
    float bounciness = 0.0f; // 0 no bounce, 1 keeps all of the speed along the normal
};

} // namespace Engine
