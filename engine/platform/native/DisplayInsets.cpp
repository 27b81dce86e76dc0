/*
 * Reports no insets by returning an empty optional, not zeros.
 */
#include "engine/platform/DisplayInsets.h"

namespace Engine {

std::optional<glm::vec4> DisplayInsets::Pixels() { return std::nullopt; }

} // namespace Engine
