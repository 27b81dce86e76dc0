#pragma once

#include <string>

namespace Engine {

// Hands a link to the platform: the desktop's opener (xdg-open, started with an argument vector,
// the link one argument that no shell reads), or a new tab of the browser.
class LinkOpener {
public:
    // False with the reason in `error` when the link could not be handed over.
    static bool Launch(const std::string& url, std::string& error);
};

} // namespace Engine
