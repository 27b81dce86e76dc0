/*
 * Queues app events until Initialize succeeds, then sends them in the order they were logged;
 * later events are sent directly. The static methods share one State for the whole process, and
 * Reset replaces it. Sending means a log line and an entry in the sent list.
 */
#include "publisher/services/FacebookHelpers.h"

#include "engine/core/Log.h"
#include "publisher/services/FacebookSettings.h"

namespace Moxitune::Analytics::Helpers {

namespace {
struct State {
    bool initialized = false;
    int activations = 0;
    std::vector<FacebookHelpers::AppEvent> stored;
    std::vector<FacebookHelpers::AppEvent> sent;
};
State& Sdk() {
    static State state;
    return state;
}

void Send(FacebookHelpers::AppEvent event) {
    Engine::Log::Info("[Facebook] App event " + event.name);
    Sdk().sent.push_back(std::move(event));
}
} // namespace

void FacebookHelpers::Initialize() {
    State& sdk = Sdk();
    // A repeated call only counts another activation.
    if (sdk.initialized) {
        ++sdk.activations;
        return;
    }
    // Without an app id the stored events stay queued, so a later call can still send them.
    if (FacebookSettings::settings().appId.empty()) {
        Engine::Log::Error("Failed to Initialize the Facebook SDK");
        return;
    }
    sdk.initialized = true;
    ++sdk.activations;
    // The queue is emptied before sending, so no event stays counted as stored.
    auto stored = std::move(sdk.stored);
    sdk.stored.clear();
    for (auto& event : stored)
        Send(std::move(event));
}

void FacebookHelpers::LogAppEvent(const std::string& eventName, const nlohmann::json& parameters) {
    if (Sdk().initialized)
        Send({eventName, parameters});
    else
        Sdk().stored.push_back({eventName, parameters});
}

bool FacebookHelpers::IsInitialized() { return Sdk().initialized; }
int FacebookHelpers::activations() { return Sdk().activations; }
const std::vector<FacebookHelpers::AppEvent>& FacebookHelpers::sentEvents() { return Sdk().sent; }
std::size_t FacebookHelpers::storedEventCount() { return Sdk().stored.size(); }
void FacebookHelpers::Reset() { Sdk() = State{}; }

} // namespace Moxitune::Analytics::Helpers
