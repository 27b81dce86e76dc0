/*
 * Logs each review request and adds it to a file-local count, which requestCount reads back.
 */
#include "publisher/services/MXStoreReview.h"

#include "engine/core/Log.h"

namespace Moxitune {

namespace {
int g_requests = 0;
}

void MXStoreReview::RequestReview() {
    ++g_requests;
    Engine::Log::Info("[Review] In-app review requested");
}

int MXStoreReview::requestCount() { return g_requests; }

} // namespace Moxitune
