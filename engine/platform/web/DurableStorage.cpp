/*
 * Asks the page to flush its storage, where it offers a hook.
 */
#include "engine/platform/DurableStorage.h"

#include <emscripten.h>

namespace Engine {

EM_JS(void, web_flush_storage, (), {
    if (Module.flushStorage)
        Module.flushStorage();
});

void DurableStorage::Flush() { web_flush_storage(); }

} // namespace Engine
