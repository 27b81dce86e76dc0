/*
 * Checks that link settings are read from a JSON file and that bad content costs little: an
 * unusable handle is left empty and a wrongly typed number keeps its default while another field
 * still loads, and an unreadable file leaves the store page empty.
 */
#include "core/SocialLinks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

std::filesystem::path Write(const std::string& name, const std::string& text) {
    const auto path = std::filesystem::temp_directory_path() / name;
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the path is returned.
    std::ofstream(path) << text;
    return path;
}

TEST(SocialLinksTest, TheShippedSettingsGiveBothDeepLinksAndTheStorePage) {
    const auto links = Zibbet::SocialLinks::Load(std::filesystem::path(CORNHOLE_ASSETS_DIR) / Zibbet::SocialLinks::FILENAME);
    EXPECT_EQ(links.InstagramLink(), "instagram://user?username=" + links.instagramAccount);
    EXPECT_FALSE(links.instagramAccount.empty());
    EXPECT_FALSE(links.twitterAccountId.empty());
    EXPECT_EQ(links.storePage.rfind("https://", 0), 0u);
}

TEST(SocialLinksTest, AnAccountThatIsNoHandleAndABrokenFileTurnLinksOff) {
    const auto odd = Zibbet::SocialLinks::Load(
        Write("social-odd.json", R"({"instagramAccount": "x&y=1", "twitterAccountId": "42", "ratePrompt": {"minimumLaunchCount": "three"}})"));
    EXPECT_TRUE(odd.instagramAccount.empty()) << "it would change the link";
    EXPECT_EQ(odd.twitterAccountId, "42");
    EXPECT_EQ(odd.ratePromptMinimumLaunchCount, 2) << "a wrong type keeps the default";
    const auto broken = Zibbet::SocialLinks::Load(Write("social-broken.json", "{ not json"));
    EXPECT_TRUE(broken.storePage.empty());
}

} // namespace
