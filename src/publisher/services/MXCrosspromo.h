#pragma once

namespace Moxitune {

// The static face of cross-promotion: the game starts it where it wants it shown and stops it when
// that screen goes. Without the publisher's modules (rigs, tools) both do nothing.
class MXCrosspromo {
public:
    static void Play();
    static void Stop();
    static bool IsPlaying();
};

} // namespace Moxitune
