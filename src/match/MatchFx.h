#pragma once

#include "content/UnlockableContentScriptable.h"

#include <glm/glm.hpp>

#include <functional>

namespace Zibbet {

// The particle effects the match asks for. The match HUD's effects manager installs the players;
// until then a landing effect is created from its template where the bag landed, and the win
// particles are not shown.
class MatchFx {
public:
    static inline std::function<void(const UnlockableContentScriptable&, const glm::vec3&)> bagFxPlayer;
    static inline std::function<void()> winParticlesPlayer;

    static void PlayBagFx(const UnlockableContentScriptable* contentFx, const glm::vec3& position);
    static void PlayWinParticles();
};

} // namespace Zibbet
