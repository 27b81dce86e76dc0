#pragma once

#include "engine/ui/SafeArea.h"

// The safe-area fitter of authored scenes is the UI toolkit's own: created on a UI rectangle, its
// anchors become the screen's safe area as fractions of the screen.
using SafeArea = Engine::UI::SafeArea;
