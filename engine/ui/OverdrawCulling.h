#pragma once

#include "engine/ui/Rect.h"
#include "engine/ui/UIFrame.h"

#include <vector>

namespace Engine::UI {

// Takes out of a UI frame what cannot change a pixel, so a software renderer does not pay for it:
// triangles that are fully transparent, off the screen or outside their clip, and triangles hidden
// behind an opaque rectangle drawn later (a panel over the menu). A flat-coloured rectangle partly
// behind one (a full-screen dimmer under a popup) keeps only the part that shows. The picture stays
// the same; batches that end up next to each other with the same texture and clip are joined.
class OverdrawCulling {
public:
    // screen: the part of the frame's space (its pixels) that is drawn. Returns the rectangles the
    // frame covers with full opacity (what is drawn under the UI does not show there).
    static std::vector<Rect> Apply(UIFrame& frame, const Rect& screen);

    // Opaque rectangles smaller than this (in the frame's pixels) are not used to hide what lies
    // under them: they hide little and each costs a test for everything drawn before.
    static constexpr float MIN_OCCLUDER_AREA = 1024.0f;
    // A rectangle is cut around an opaque one only where that hides at least this much of it.
    static constexpr float MIN_TRIM_AREA = 4096.0f;
};

} // namespace Engine::UI
