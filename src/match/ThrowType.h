#pragma once

#include <cstdint>

namespace Zibbet {

// The quality of an opponent throw, from worst to best.
enum class ThrowType : std::int32_t { Bad = 0, Good = 1, VeryGood = 2, Perfect = 3 };

} // namespace Zibbet
