/*
 * Forwards effect requests to an installed callback when there is one; otherwise a null content,
 * an unknown template or a failed instantiation ends without showing anything, so callers need no
 * check of their own.
 */
#include "match/MatchFx.h"

#include "engine/core/World.h"

namespace Zibbet {

void MatchFx::PlayBagFx(const UnlockableContentScriptable* contentFx, const glm::vec3& position) {
    if (!contentFx)
        return;
    if (bagFxPlayer) {
        bagFxPlayer(*contentFx, position);
        return;
    }
    auto& world = Engine::World::Current();
    if (!world.HasTemplate(contentFx->contentToLoad))
        return;
    if (Engine::GameObject* effect = world.Instantiate(contentFx->contentToLoad))
        effect->transform().SetPosition(position);
}

void MatchFx::PlayWinParticles() {
    if (winParticlesPlayer)
        winParticlesPlayer();
}

} // namespace Zibbet
