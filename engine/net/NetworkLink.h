#pragma once

namespace Engine {

// Whether the device has a network link: an interface other than loopback up with an address on
// the desktop, the browser's online flag in a page.
class NetworkLink {
public:
    static bool AnyUp();
};

} // namespace Engine
