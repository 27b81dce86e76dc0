#pragma once

#include <glm/glm.hpp>

#include <string>
#include <vector>

union SDL_Event;

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen, in the screen's pixels (see Screen) with the origin at the bottom left.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

// Keys by SDL keycode name ("Escape", "Space", "A", "Left", ...).
using KeyName = std::string;

// The input of the current frame, as game code reads it. Filled by the InputSystem at the start
// of each frame from SDL events (touch and the left mouse button as finger 0) or from an input
// script (tests, the bot player).
class Input {
public:
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool GetKey(const KeyName& key);      // held
    static bool GetKeyDown(const KeyName& key);  // went down this frame
    static bool GetKeyUp(const KeyName& key);    // released this frame
    static float GetAxis(const std::string& axis); // "Horizontal", "Vertical": -1..1
    static glm::vec3 acceleration();             // device acceleration in g
    static glm::vec2 screenSize();               // the screen's pixels (see Screen)
};

} // namespace Engine
