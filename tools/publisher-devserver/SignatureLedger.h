#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

namespace DevServer {

// Signatures accepted within the stamp window: a request whose signature was seen before is a
// replay. Entries leave once their stamp is outside the window, when a replay could no longer pass
// the window check anyway, so the ledger stays as small as the traffic of a few minutes. They are
// kept by stamp second as well, so expiring them takes the oldest seconds off the front instead of
// a scan of every signature: admission costs the same at any load.
class SignatureLedger {
public:
    explicit SignatureLedger(std::chrono::seconds window) : m_window(window) {}

    // True when the stamp lies within the window around now and the signature is new (it is kept).
    bool Admit(const std::string& signature, long long stampSeconds);
    // True when the stamp lies within the window around now: a request may be signed at all.
    bool InWindow(long long stampSeconds) const;
    std::size_t size() const;

private:
    static long long Now();
    void Expire(long long now);

    std::chrono::seconds m_window;
    std::unordered_set<std::string> m_seen;
    std::map<long long, std::vector<std::string>> m_byStamp; // stamp second → signatures
    mutable std::mutex m_lock;
};

} // namespace DevServer
