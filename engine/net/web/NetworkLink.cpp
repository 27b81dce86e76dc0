/*
 * Asks the browser's navigator.onLine, which does not prove that a server is reachable.
 */
#include "engine/net/NetworkLink.h"

#include <emscripten.h>

namespace Engine {

EM_JS(int, web_network_online, (), { return navigator.onLine ? 1 : 0; });

bool NetworkLink::AnyUp() { return web_network_online() != 0; }

} // namespace Engine
