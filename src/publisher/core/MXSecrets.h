#pragma once

#include <string>

namespace Moxitune {

// Keys, tokens and account ids from the settings never reach the log: settings register them as
// they load, and every publisher log line is passed through Redact.
class MXSecrets {
public:
    static void Register(const std::string& value);
    // The message with every registered value replaced by "****".
    static std::string Redact(std::string message);
};

} // namespace Moxitune
