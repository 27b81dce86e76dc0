#pragma once

#include "engine/core/Subscription.h"

#include <vector>

namespace TestSupport {

// Listeners a test adds for its whole length: they end when the test ends (see TestMain.cpp), so
// no test's handler is ever called from the next one.
inline std::vector<Engine::Subscription>& TestListeners() {
    static std::vector<Engine::Subscription> listeners;
    return listeners;
}

inline void KeepForTest(Engine::Subscription subscription) { TestListeners().push_back(std::move(subscription)); }

} // namespace TestSupport
