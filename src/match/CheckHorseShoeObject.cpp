/*
 * At Start, climbs from the model to the bag's root and disables the capsule its script refers to.
 * A model not marked as a horseshoe, or not nested deep enough, changes nothing.
 */
#include "match/CheckHorseShoeObject.h"

#include "match/EnemyCornbagScript.h"
#include "match/PlayerCornbagScript.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"

namespace Zibbet {

void CheckHorseShoeObject::Start() {
    if (!isHorseShoe)
        return;
    // The model hangs two levels below the bag's root (root → mesh holder → model).
    Engine::Transform* holder = transform().parent();
    Engine::Transform* root = holder ? holder->parent() : nullptr;
    if (!root)
        return;
    Engine::CapsuleCollider* capsule = nullptr;
    // The player's script is asked first; the opponent's only when that is absent.
    if (auto* player = root->gameObject().GetComponent<PlayerCornbagScript>())
        capsule = player->capsuleCollider;
    else if (auto* enemy = root->gameObject().GetComponent<EnemyCornbagScript>())
        capsule = enemy->capsuleCollider;
    if (capsule)
        capsule->SetEnabled(false);
}

} // namespace Zibbet
