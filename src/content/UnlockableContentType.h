#pragma once

#include <cstdint>

namespace Zibbet {

// The four kinds of cosmetic content. The values are stored in saves, so they never change.
enum class UnlockableContentType : std::int32_t { BAG = 0, BOARD = 1, CHARACTER = 2, FX = 3 };

} // namespace Zibbet
