#pragma once

namespace Moxitune {

// Our stand-in for the platform's in-app review: the request is logged and counted; the desktop
// has no review sheet to show.
class MXStoreReview {
public:
    static void RequestReview();
    static int requestCount();
};

} // namespace Moxitune
