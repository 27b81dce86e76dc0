#pragma once

#include <cstdint>

namespace Zibbet {

// How an item is obtained. Only Shop items take part in random draws.
enum class ClaimType : std::int32_t { Shop = 0, RV = 1, Tournament = 2, Mission = 3, VIP = 4 };

} // namespace Zibbet
