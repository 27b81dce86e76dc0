#pragma once

#include <filesystem>
#include <string>

namespace Zibbet {

// Where the game sends players outside itself: the publisher's social accounts and the store page
// (assets/config/SocialLinks.json), plus the rate prompt's authored conditions.
struct SocialLinks {
    std::string instagramAccount;
    std::string twitterAccountId;
    std::string storePage;
    int ratePromptMinimumLaunchCount = 2;
    float ratePromptDelayAfterInstallHours = 0.0f;

    static constexpr const char* FILENAME = "config/SocialLinks.json";

    // The app deep links carry the account name and the numeric id.
    std::string InstagramLink() const { return "instagram://user?username=" + instagramAccount; }
    std::string TwitterLink() const { return "twitter://user?id=" + twitterAccountId; }

    // A missing or broken file logs an error and leaves the links empty (they then open nothing).
    static SocialLinks Load(const std::filesystem::path& path);
    // The settings in force (loaded from the assets folder on first use; tests may replace them).
    static SocialLinks& Current();
};

} // namespace Zibbet
