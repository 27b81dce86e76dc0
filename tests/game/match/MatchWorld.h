#pragma once

// The headless match stage of the tests: the shipped configuration, catalogue and campaign, a
// fresh player in the test's own data folder.
#include "match/ClassicLevel.h"
#include "match/Cornbag.h"
#include "match/GameManager.h"
#include "support/FinishMatch.h"
#include "devkit/MatchRig.h"
#include "core/ApplicationManager.h"
#include "match/MatchTemplates.h"
#include "match/FXManager.h"

#include "engine/camera/CameraBrain.h"
#include "engine/core/Time.h"

namespace Zibbet::Testing {

class MatchWorld : public MatchRig {
public:
    explicit MatchWorld(std::uint64_t seed = 1) : MatchRig(CORNHOLE_ASSETS_DIR, seed) {}
};

} // namespace Zibbet::Testing
