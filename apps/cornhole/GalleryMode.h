#pragma once

#include "GameOptions.h"

// `cornhole --ui-gallery`: the screen building blocks in a window (or headless with --headless),
// honouring --exit-after and --screenshot / --screenshot-at. Returns the exit code.
int RunUiGallery(const GameOptions& options);
