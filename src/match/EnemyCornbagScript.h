#pragma once

#include "match/Cornbag.h"

namespace Engine {
class CapsuleCollider;
}

namespace Zibbet {

// The opponent's bag: turns a throw quality into a swipe from the board's table and throws.
class EnemyCornbagScript : public Cornbag {
public:
    Engine::CapsuleCollider* capsuleCollider = nullptr; // authored

    void ThrowCornbag(ThrowType throwType);
};

} // namespace Zibbet
