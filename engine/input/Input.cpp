/*
 * Gives game code static access to the current frame's input by forwarding nearly every call to
 * the current world's InputSystem, so a world must exist.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Screen.h"

namespace Engine {

namespace {
// The first call creates the system, which holds no touches until its OnFrameBegin has run.
InputSystem& Current() { return World::Current().GetSystem<InputSystem>(); }
} // namespace

int Input::touchCount() { return static_cast<int>(Current().touches().size()); }

Touch Input::GetTouch(int index) {
    const auto& touches = Current().touches();
    // With two touches, 0 and 1 are valid; anything else yields a cancelled touch with finger -1.
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Log::Warning("Input::GetTouch(" + std::to_string(index) + ") with " + std::to_string(touches.size()) +
                     " touches; returning a cancelled touch");
        Touch none;
        none.fingerId = -1;
        none.phase = TouchPhase::Canceled;
        return none;
    }
    return touches[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::touches() { return Current().touches(); }
// Key names are compared in lower case, so "Space" and "space" are the same key.
bool Input::GetKey(const KeyName& key) { return Current().GetKey(key); }
bool Input::GetKeyDown(const KeyName& key) { return Current().GetKeyDown(key); }
bool Input::GetKeyUp(const KeyName& key) { return Current().GetKeyUp(key); }
// Opposite keys held together cancel to 0, and unknown axis names also give 0.
float Input::GetAxis(const std::string& axis) { return Current().GetAxis(axis); }
glm::vec3 Input::acceleration() { return Current().acceleration(); }
glm::vec2 Input::screenSize() { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }

} // namespace Engine
