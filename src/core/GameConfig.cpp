#include "core/GameConfig.h"

namespace Zibbet {

GameConfig::~GameConfig() = default;

} // namespace Zibbet
