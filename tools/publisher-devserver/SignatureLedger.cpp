/*
 * Checks the stamp against the clock, then drops expired entries and inserts the signature under
 * one lock, so that of two equal requests arriving at once only one is admitted.
 */
#include "SignatureLedger.h"

#include <cstdlib>

namespace DevServer {

bool SignatureLedger::Admit(const std::string& signature, long long stampSeconds) {
    const long long now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    const long long window = m_window.count();
    if (std::llabs(now - stampSeconds) > window)
        return false;
    std::lock_guard<std::mutex> guard(m_lock);
    std::erase_if(m_seen, [&](const auto& entry) { return std::llabs(now - entry.second) > window; });
    return m_seen.emplace(signature, stampSeconds).second;
}

} // namespace DevServer
