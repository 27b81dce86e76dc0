/*
 * Gives each object a shared life record and clears it on destruction.
 */
#include "engine/core/Object.h"

namespace Engine {

Object::Object() : m_life(std::make_shared<ObjectLife>()) { m_life->object = this; }

Object::~Object() { m_life->object = nullptr; }

} // namespace Engine
