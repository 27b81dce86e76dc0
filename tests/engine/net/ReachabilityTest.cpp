/*
 * Checks that loopback addresses are recognised from the URL text alone and count as reachable,
 * unless an override forces another answer.
 */
#include "engine/net/Reachability.h"

#include <gtest/gtest.h>

TEST(ReachabilityTest, AServerOnALoopbackAddressIsAlwaysReachable) {
    const struct {
        const char* url;
        bool loopback;
    } cases[] = {
        {"http://127.0.0.1:8787/v1/events", true},
        {"http://127.8.9.10", true},
        {"http://LOCALHOST:1/x", true},
        {"http://[::1]:8787/v1", true},
        {"http://user@127.0.0.1/", true},
        {"https://publisher.example/v1/events", false},
        {"http://128.0.0.1/", false},
        {"http://127.0.0.1.example/", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Engine::Reachability::IsLoopbackUrl(c.url), c.loopback) << c.url;
        if (c.loopback)
            EXPECT_TRUE(Engine::Reachability::IsReachable(c.url)) << c.url;
    }
    // A forced answer (no network at all) still holds for loopback, so tests can take it away.
    Engine::Reachability::SetOverride(false);
    // The same address passed in the loop above, so the override must be looked at before the
    // loopback rule.
    EXPECT_FALSE(Engine::Reachability::IsReachable("http://127.0.0.1:8787"));
    // The override is static and outlives this test; std::nullopt clears it, so later tests get
    // the real answer.
    Engine::Reachability::SetOverride(std::nullopt);
}
