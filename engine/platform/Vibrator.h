#pragma once

namespace Engine {

// The device's vibration motor: none on the desktop, the browser's vibration API where a phone's
// browser has one.
class Vibrator {
public:
    static void Vibrate(int milliseconds);
};

} // namespace Engine
