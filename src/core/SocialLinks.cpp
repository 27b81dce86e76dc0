/*
 * Loads the social account names, the store page and the rate prompt's conditions from a JSON
 * file. Load starts from the defaults and replaces only what the file supplies in a usable form,
 * so one bad entry does not spoil the rest. Current keeps one loaded copy for the whole program.
 */
#include "core/SocialLinks.h"

#include "engine/core/Log.h"
#include "engine/platform/AssetsFolder.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <fstream>

namespace Zibbet {

namespace {

// Account names and ids go into a link: only characters a handle or an id can hold.
bool IsHandle(const std::string& text) {
    if (text.empty() || text.size() > 64)
        return false;
    // The unsigned type matters: isalnum is undefined for the negative values a plain char can
    // hold.
    for (const unsigned char c : text)
        if (!std::isalnum(c) && c != '_' && c != '.')
            return false;
    return true;
}

} // namespace

SocialLinks SocialLinks::Load(const std::filesystem::path& path) {
    SocialLinks links;
    std::ifstream file(path);
    // With exceptions off, broken text gives a discarded value, which the object test below also
    // rejects.
    const nlohmann::json root = nlohmann::json::parse(file, nullptr, false);
    if (!file || !root.is_object()) {
        Engine::Log::Error("SocialLinks - cannot read " + path.string() + "; social links and the store page are off");
        return links;
    }
    // An absent key and a value that is not a string both read as empty.
    const auto text = [&](const char* key) {
        const auto it = root.find(key);
        return it != root.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    links.instagramAccount = text("instagramAccount");
    links.twitterAccountId = text("twitterAccountId");
    links.storePage = text("storePage");
    // Each name is judged alone: "my.team_1" passes, while "my team" is cleared for its space. An
    // empty name is skipped, so leaving one out logs no error.
    for (std::string* handle : {&links.instagramAccount, &links.twitterAccountId})
        if (!handle->empty() && !IsHandle(*handle)) {
            Engine::Log::Error("SocialLinks - '" + *handle + "' is not an account name; that link is off");
            handle->clear();
        }
    if (const auto prompt = root.find("ratePrompt"); prompt != root.end() && prompt->is_object()) {
        // The fallback also sets the result type: 2.7 reads as 2 for the launch count but stays a
        // fraction for the hours.
        const auto number = [&](const char* key, auto fallback) {
            const auto it = prompt->find(key);
            return it != prompt->end() && it->is_number() ? it->get<decltype(fallback)>() : fallback;
        };
        links.ratePromptMinimumLaunchCount = number("minimumLaunchCount", links.ratePromptMinimumLaunchCount);
        links.ratePromptDelayAfterInstallHours = number("delayAfterInstallHours", links.ratePromptDelayAfterInstallHours);
    }
    return links;
}

SocialLinks& SocialLinks::Current() {
    // Loaded once, on the first call; later edits to the file are not picked up while the program
    // runs.
    static SocialLinks current = Load(Engine::AssetsFolder::Path() / FILENAME);
    return current;
}

} // namespace Zibbet
