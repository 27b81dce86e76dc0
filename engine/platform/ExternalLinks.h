#pragma once

#include "engine/core/Event.h"

#include <string>

namespace Engine {

// Opens a link outside the game (LinkOpener: the desktop's opener, or a new tab of the browser),
// never through a shell. When opening is switched off (headless runs, tests) the link is only
// logged. OnOpenRequested hears every link.
class ExternalLinks {
public:
    static void SetOpeningEnabled(bool enabled);
    static bool openingEnabled();
    // False when the link is refused (empty, not http(s) or an app deep link, or holding control
    // characters) or the opener could not be started.
    static bool Open(const std::string& url);
    // Links the game may hand to the opener: http, https and app schemes like "instagram://".
    static bool IsAcceptable(const std::string& url);

    static inline Event<const std::string&> OnOpenRequested;
};

} // namespace Engine
