#pragma once

#include <glm/glm.hpp>

namespace Zibbet {

class Cornbag;
class MatchRig;

// Drives a match stage to the moments worth a picture: the wait view with a bag ready, a bag in
// flight, a bag at rest. Screenshot tests and the look-book tool share it.
class ShotDirector {
public:
    explicit ShotDirector(MatchRig& rig) : m_rig(rig) {}

    // Waits for the opponent to be found: the players' view, both characters on stage.
    bool ToPlayersView();
    // Finds the opponent, starts the level and waits until the player may throw and the camera settled.
    bool ToWaitView();
    // Swipes the bag in play forward by the given strength (620 px flies into the hole) and
    // returns it once thrown.
    Cornbag* Throw(float forwardPixels, float sidePixels = 0.0f);
    // Steps until the bag came to rest (or the time ran out).
    bool UntilLanded(const Cornbag& bag, double maxSeconds = 12.0);
    void Wait(double seconds);

    // Where a world point lands in a picture of the given size (pixels from the top left), as the
    // main camera sees it now; negative when behind the camera.
    glm::vec2 Project(glm::vec3 world, int width, int height) const;

private:
    MatchRig& m_rig;
};

} // namespace Zibbet
