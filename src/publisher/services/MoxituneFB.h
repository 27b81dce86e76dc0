#pragma once

namespace Moxitune {

// The social SDK's side of the game. Its start-up brings the SDK up, which sends the app events
// logged before it (FacebookHelpers keeps them until then).
class MoxituneFB {
public:
    static constexpr const char* INIT_LOG = "Initialize FaceBook";

    static void Init();
};

} // namespace Moxitune
