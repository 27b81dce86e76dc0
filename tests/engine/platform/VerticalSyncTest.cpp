/*
 * Sets swap counts inside and outside the range from 0 to MAX_COUNT and checks the kept value, the
 * warning for a clamped one and that the generation moves on each call.
 */
#include "engine/core/Log.h"
#include "engine/platform/VerticalSync.h"

#include <gtest/gtest.h>

using Engine::VerticalSync;

TEST(VerticalSyncTest, CountsOutsideTheRangeAreClampedAndEveryChangeIsNew) {
    Engine::LogCapture log;
    const struct {
        int asked, kept;
        bool warned;
    } cases[] = {{1, 1, false}, {0, 0, false}, {2, 2, false}, {VerticalSync::MAX_COUNT, VerticalSync::MAX_COUNT, false},
                 {-1, 0, true}, {VerticalSync::MAX_COUNT + 1, VerticalSync::MAX_COUNT, true}};
    for (const auto& c : cases) {
        log.Clear();
        const unsigned before = VerticalSync::generation();
        VerticalSync::SetCount(c.asked);
        EXPECT_EQ(VerticalSync::count(), c.kept) << c.asked;
        EXPECT_NE(VerticalSync::generation(), before) << "a window applies it before its next swap";
        EXPECT_EQ(!log.lines().empty(), c.warned) << c.asked;
    }
    // The count is static and outlives the test, so it is put back to 1.
    VerticalSync::SetCount(1);
}
