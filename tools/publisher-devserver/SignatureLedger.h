#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <string>

namespace DevServer {

// Signatures accepted within the stamp window: a request whose signature was seen before is a
// replay. Entries leave once their stamp is outside the window, when a replay could no longer pass
// the window check anyway, so the ledger stays as small as the traffic of a few minutes.
class SignatureLedger {
public:
    explicit SignatureLedger(std::chrono::seconds window) : m_window(window) {}

    // True when the stamp lies within the window around now and the signature is new (it is kept).
    bool Admit(const std::string& signature, long long stampSeconds);

private:
    std::chrono::seconds m_window;
    std::map<std::string, long long> m_seen; // signature → stamp seconds
    std::mutex m_lock;
};

} // namespace DevServer
