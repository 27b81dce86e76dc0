/*
 * Keeps admitted signatures in a set for the duplicate test and in a map ordered by stamp for
 * expiry, both changed together under one mutex. Expiry runs only during admission.
 */
#include "SignatureLedger.h"

#include <cstdlib>

namespace DevServer {

long long SignatureLedger::Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool SignatureLedger::InWindow(long long stampSeconds) const { return std::llabs(Now() - stampSeconds) <= m_window.count(); }

// The caller must hold m_lock.
void SignatureLedger::Expire(long long now) {
    const long long oldest = now - m_window.count();
    // Strict, to match the inclusive check in Admit: with a window of 300 at 1000, stamp 700 still
    // passes, so its signature must stay; 699 goes.
    while (!m_byStamp.empty() && m_byStamp.begin()->first < oldest) {
        for (const auto& signature : m_byStamp.begin()->second)
            m_seen.erase(signature);
        m_byStamp.erase(m_byStamp.begin());
    }
}

bool SignatureLedger::Admit(const std::string& signature, long long stampSeconds) {
    const long long now = Now();
    if (std::llabs(now - stampSeconds) > m_window.count())
        return false;
    std::lock_guard<std::mutex> guard(m_lock);
    Expire(now);
    if (!m_seen.insert(signature).second)
        return false;
    m_byStamp[stampSeconds].push_back(signature);
    return true;
}

// May include expired signatures until a later Admit drops them.
std::size_t SignatureLedger::size() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_seen.size();
}

} // namespace DevServer
