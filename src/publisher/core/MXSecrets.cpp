#include "publisher/core/MXSecrets.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <vector>

namespace Moxitune {

namespace {
constexpr std::size_t kShortest = 4; // shorter values are too common to be told apart from text
std::mutex g_lock;

std::set<std::string>& Values() {
    static std::set<std::string> values;
    return values;
}
} // namespace

void MXSecrets::Register(const std::string& value) {
    if (value.size() < kShortest)
        return;
    std::lock_guard<std::mutex> guard(g_lock);
    Values().insert(value);
}

std::string MXSecrets::Redact(std::string message) {
    std::lock_guard<std::mutex> guard(g_lock);
    // Longest first, so a value that contains another is masked whole.
    std::vector<std::string> ordered(Values().begin(), Values().end());
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
    for (const auto& value : ordered)
        for (auto at = message.find(value); at != std::string::npos; at = message.find(value, at + 4))
            message.replace(at, value.size(), "****");
    return message;
}

} // namespace Moxitune
