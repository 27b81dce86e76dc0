/*
 * Puts a bag in a character's hand and plays its win, lose and throw animations. Init replaces the
 * held bag; the Launch methods settle whether trophy or bag shows before they fire a trigger,
 * except for the throw, which only triggers.
 */
#include "match/Character.h"

#include "match/GameManager.h"
#include "content/GameAssets.h"
#include "core/ApplicationManager.h"
#include "core/GameSounds.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"

namespace Zibbet {

void Character::Init(bool isPlayer) {
    m_isPlayer = isPlayer;
    if (m_cornBag)
        Engine::Destroy(*m_cornBag);
    m_cornBag.Reset();
    if (!m_cornBagParent)
        return;
    // The player holds the equipped bag; the opponent holds the opponent's bag model.
    std::string bagTemplate = ApplicationManager::assets().enemyCornBagMesh;
    // Without a manager or an equipped bag, the player also falls back to the opponent's model.
    if (isPlayer)
        if (GameManager* manager = GameManager::Instance())
            if (auto bag = manager->GetCurrentUnlockableContent(UnlockableContentType::BAG))
                bagTemplate = bag->contentToLoad;
    auto& world = Engine::World::Current();
    // An unknown template leaves the hand empty, since the old bag is already gone.
    if (!world.HasTemplate(bagTemplate))
        return;
    m_cornBag = world.Instantiate(bagTemplate, m_cornBagParent);
    if (m_cornBag) {
        m_cornBag->transform().SetLocalPosition(glm::vec3(0.0f));
        m_cornBag->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}

void Character::LaunchWinAnimation() {
    HoldTrophy(isInTournament);
    Trigger(isInTournament ? "TrophyVictory" : "Win");
}

void Character::LaunchLooseAnimation() {
    HoldTrophy(false);
    Trigger("Lose");
}

void Character::ShowBagInHand(bool shown) {
    // Hiding the parent rather than the bag means a bag made later by Init appears hidden too.
    if (m_cornBagParent)
        m_cornBagParent->gameObject().SetActive(shown);
}

void Character::ResetAnim() {
    m_lastTrigger.clear();
    if (m_animator)
        m_animator->Rebind();
}

void Character::Trigger(const std::string& trigger) {
    // Recorded before the animator check, so a figure without an animator still reports it.
    m_lastTrigger = trigger;
    if (m_animator)
        m_animator->SetTrigger(trigger);
}

void Character::HoldTrophy(bool trophy) {
    if (m_trophy)
        m_trophy->SetActive(trophy);
    if (trophy)
        GameSounds::Play("trophy");
    // Passing false brings the bag back, even if ShowBagInHand had put it away.
    if (m_cornBagParent)
        m_cornBagParent->gameObject().SetActive(!trophy);
}

} // namespace Zibbet
