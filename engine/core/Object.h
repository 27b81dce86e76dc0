#pragma once

#include <memory>
#include <string>

namespace Engine {

class Object;

// Shared between an object and every weak handle to it; the object clears it when it dies.
struct ObjectLife {
    Object* object = nullptr;
};

// Base of everything that lives in a scene and can be destroyed: game objects and components.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<ObjectLife>& life() const { return m_life; }
    // True once Destroy was asked for; the object itself goes away at the end of the frame.
    bool isDestroying() const { return m_destroying; }

protected:
    friend class World;
    bool m_destroying = false;

private:
    std::shared_ptr<ObjectLife> m_life;
};

} // namespace Engine
