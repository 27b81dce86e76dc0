#include "match/Character.h"

#include "match/GameManager.h"
#include "content/GameAssets.h"
#include "core/ApplicationManager.h"

#include "engine/core/World.h"

namespace Zibbet {

void Character::Init(bool isPlayer) {
    m_isPlayer = isPlayer;
    ResetAnim();
    if (m_cornBag)
        Engine::Destroy(*m_cornBag);
    m_cornBag.Reset();
    if (!m_cornBagParent)
        return;
    // The player holds the equipped bag; the opponent holds the opponent's bag model.
    std::string bagTemplate = ApplicationManager::assets().enemyCornBagMesh;
    if (isPlayer)
        if (GameManager* manager = GameManager::Instance())
            if (auto bag = manager->GetCurrentUnlockableContent(UnlockableContentType::BAG))
                bagTemplate = bag->contentToLoad;
    auto& world = Engine::World::Current();
    if (world.HasTemplate(bagTemplate))
        m_cornBag = world.Instantiate(bagTemplate, m_cornBagParent);
}

} // namespace Zibbet
