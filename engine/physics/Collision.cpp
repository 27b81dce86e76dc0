/*
 * Both accessors dereference collider, so it must be set and still alive.
 */
#include "engine/physics/Collision.h"

#include "engine/physics/Collider.h"

namespace Engine {

GameObject& Collision::gameObject() const { return collider->gameObject(); }
Transform& Collision::transform() const { return collider->transform(); }

} // namespace Engine
