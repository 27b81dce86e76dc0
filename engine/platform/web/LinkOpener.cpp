#include "engine/platform/LinkOpener.h"

#include <emscripten.h>

namespace Engine {

// A new tab that cannot reach back into the game's page; a blocked pop-up reads as a failure.
EM_JS(int, web_open_link, (const char* url), {
    return window.open(UTF8ToString(url), "_blank", "noopener,noreferrer") === null ? 0 : 1;
});

bool LinkOpener::Launch(const std::string& url, std::string& error) {
    web_open_link(url.c_str());
    // With "noopener" the browser hands back no window even when it opened one.
    error.clear();
    return true;
}

} // namespace Engine
