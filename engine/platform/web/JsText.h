#pragma once

#include <string>
#include <vector>

namespace Engine::Web {

// A text the browser writes into our memory: `write(buffer, capacity)` gives the bytes written
// (without the terminating zero), or a negative number when it had nothing.
template <class Write> std::string JsText(Write write, int capacity = 1024) {
    std::vector<char> buffer(static_cast<std::size_t>(capacity) + 1, '\0');
    const int written = write(buffer.data(), capacity + 1);
    if (written <= 0)
        return {};
    return std::string(buffer.data(), static_cast<std::size_t>(written));
}

} // namespace Engine::Web
