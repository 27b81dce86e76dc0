/*
 * Flushing is an empty call here, so it costs callers nothing.
 */
#include "engine/platform/DurableStorage.h"

namespace Engine {

void DurableStorage::Flush() {}

} // namespace Engine
