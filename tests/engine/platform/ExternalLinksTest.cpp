/*
 * Checks which links are accepted for opening and that Open applies the same kind of filter before
 * it tells its listeners. Opening is switched off while Open is called, so the request can be
 * observed through the event without starting another program.
 */
#include "engine/platform/ExternalLinks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ExternalLinksTest, OnlyLinksAButtonMayOpenReachTheOpener) {
    struct Case {
        const char* url;
        bool accepted;
    };
    // App schemes pass just as https does, while file and javascript are refused although they are
    // well formed. A line break spoils an otherwise good link.
    for (const Case& c : {Case{"https://play.google.com/store/apps/details?id=com.studio.cornhole", true},
                          Case{"instagram://user?username=moxitune.games", true},
                          Case{"twitter://user?id=1187650472615936000", true},
                          Case{"", false},
                          Case{"no scheme at all", false},
                          Case{"--help", false}, // would be an option of the opener
                          Case{"-x:y", false},
                          Case{"file:///etc/passwd", false},
                          Case{"javascript:alert(1)", false},
                          Case{"https://example.com/\nsecond line", false},
                          Case{"ht tp://space.in/scheme", false}}) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(Engine::ExternalLinks::IsAcceptable(c.url), c.accepted);
    }
}

TEST(ExternalLinksTest, SwitchedOffItOnlyTellsAndReportsSuccessForAcceptedLinks) {
    // This switch is static, so it is turned back on below for whatever runs next.
    Engine::ExternalLinks::SetOpeningEnabled(false);
    std::vector<std::string> heard;
    {
        // The listener writes to heard by reference, so heard is declared outside the block that
        // holds the handle.
        const auto listener =
            Engine::ExternalLinks::OnOpenRequested.Add([&](const std::string& url) { heard.push_back(url); });
        // A space after the scheme is accepted, and the listener gets the text unchanged, not
        // escaped.
        EXPECT_TRUE(Engine::ExternalLinks::Open("https://example.com/a b"));
        EXPECT_FALSE(Engine::ExternalLinks::Open("file:///tmp/x"));
    }
    Engine::ExternalLinks::SetOpeningEnabled(true);
    EXPECT_EQ(heard, std::vector<std::string>{"https://example.com/a b"}) << "a refused link is never handed on";
}

} // namespace
