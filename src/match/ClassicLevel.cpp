/*
 * Runs a match in which the player and a generated opponent throw bags in turn. Awake draws the
 * opponent and prepares its bags and both figures. NextTurn then takes a bag from the side to play
 * and starts a coroutine that waits for the camera, puts the bag in play and, for the opponent,
 * schedules the throw. When the next side has no bags left, the end sequence starts, and the
 * winner is decided once the screen is dark. Retry rebuilds the opponent's bags at a lower
 * difficulty but keeps the same opponent.
 */
#include "match/ClassicLevel.h"

#include "match/BagCamera.h"
#include "match/Character.h"
#include "match/EnemyCornbagScript.h"
#include "match/GameManager.h"
#include "content/GameAssets.h"
#include "core/ApplicationManager.h"
#include "match/OpponentRules.h"
#include "match/PlayerCornbagScript.h"
#include "match/SearchingCanvas.h"

#include "core/NicknameGenerator.h"

#include "publisher/analytics/MXAnalytics.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace Zibbet {

void ClassicLevel::Awake() {
    Level::Awake();
    m_enemyFound = SearchingCanvas::OnEnemyFound.Add([this](SearchingCanvas* canvas) { OnEnemyFound(canvas); });
    m_contentEquipped = GameManager::EquipUnlockableContentAction.Add(
        [this](UnlockableContentType type, int index) { OnEquipUnlockableContent(type, index); });
    auto& datas = ApplicationManager::datas();
    InstantiateEnemyBags(ApplicationManager::config().game.throwCount());
    // Must come before GenerateOpponentRank, which draws the rank from this difficulty.
    m_levelDifficulty = GetDifficulty();

    const int characters = static_cast<int>(ApplicationManager::assets().unlockableCharacterScriptableArray.size());
    // Before any level is done the opponent is fixed at index 1; the opponent's effect in
    // InstantiateEnemyBags follows the same rule.
    m_opponentIndex = datas.totalLevelDoneCount() == 0 ? 1 : Engine::Random::Range(0, characters);
    if (GameManager* manager = GameManager::Instance())
        opponentCharacterDatas = manager->GetUnlockableContent(UnlockableContentType::CHARACTER, m_opponentIndex);
    opponentName = NicknameGenerator::GetRandomNickname();
    opponentRank = GenerateOpponentRank();
    // A negative index means no federation or nation was chosen beforehand; one already set is
    // kept.
    if (opponentFederationNationIndex < 0)
        opponentFederationNationIndex =
            Engine::Random::Range(0, static_cast<int>(ApplicationManager::assets().federationInfos.size()));
    InstantiatePlayerCharacter();
    InstantiateOpponentCharacter();
    if (m_opponentCharacterParent) {
        // ShowOpponentAtTable moves this stand to the throwing spot, so its authored pose is kept
        // for StageCharacters to restore.
        m_opponentStandPosition = m_opponentCharacterParent->localPosition();
        m_opponentStandRotation = m_opponentCharacterParent->localRotation();
    }
    if (AnzuPanel)
        AnzuPanel->SetActive(true);
}

void ClassicLevel::OnEnemyFound(SearchingCanvas* canvas) {
    // The event is shared by all search displays, so the sender has to be compared.
    if (canvas != searchingCanvas)
        return; // another level's display
    if (m_enemyPS)
        m_enemyPS->SetActive(false);
    if (opponentCharacter)
        opponentCharacter->gameObject().SetActive(true);
}

void ClassicLevel::OnEquipUnlockableContent(UnlockableContentType type, int itemIndex) {
    // A new bag only needs the figure's hand refilled. A new character is rebuilt whole, and
    // CreateCharacter fills its hand through Init.
    if (type == UnlockableContentType::BAG && playerCharacter)
        playerCharacter->Init(true);
    else if (type == UnlockableContentType::CHARACTER)
        InstantiatePlayerCharacter();
}

ClassicLevel::LevelDifficulty ClassicLevel::GetDifficulty() {
    const auto& game = ApplicationManager::config().game;
    return OpponentRules::ClassicDifficulty(ApplicationManager::datas().levelProgression(), game.cohortHighestDifficulty,
                                            game.cohortGameplayType);
}

int ClassicLevel::GenerateOpponentRank() {
    return OpponentRules::DrawRank(m_levelDifficulty, ApplicationManager::datas().playerRank());
}

// Chooses how well the opponent throws. While the player has finished fewer levels than
// letWinCount, the choice depends on the score lead alone; after that it is a weighted draw from
// the table row of the current difficulty.
ThrowType ClassicLevel::RandThrowType() {
    if (ApplicationManager::datas().totalLevelDoneCount() < ApplicationManager::config().game.letWinCount)
        return GetThrowTypeToLetWin();
    GameManager* manager = GameManager::Instance();
    const int sum = manager ? manager->GetValueToRand(m_levelDifficulty) : 0;
    const auto& table = ApplicationManager::config().game.DifficultyDatasArray;
    const auto index = static_cast<std::size_t>(m_levelDifficulty);
    // With no weights to draw from, or no row for this difficulty, the opponent throws badly
    // instead of reading outside the table.
    if (sum <= 0 || index >= table.size())
        return ThrowType::Bad;
    return OpponentRules::ThrowTypeForDraw(Engine::Random::Range(0, sum), table[index].throwChance);
}

ThrowType ClassicLevel::GetThrowTypeToLetWin() {
    // Positive when the player is ahead: 5 points against 3 gives a lead of 2.
    const int lead = m_tally.ReportedSum(ScoreTally::PLAYER) - m_tally.ReportedSum(ScoreTally::OPPONENT);
    return OpponentRules::ThrowTypeToLetWin(lead);
}

void ClassicLevel::InstantiateEnemyBags(int count) {
    // The array still holds bags that have left the queue, so those already thrown are destroyed
    // as well.
    for (auto& bag : m_enemyCornbagArray)
        if (bag)
            Engine::Destroy(bag->gameObject());
    m_enemyCornbagArray.clear();
    const int fxCount = static_cast<int>(ApplicationManager::assets().unlockableFxScriptableArray.size());
    const int fxIndex = ApplicationManager::datas().totalLevelDoneCount() == 0 ? 1 : Engine::Random::Range(0, fxCount);
    GameManager* manager = GameManager::Instance();
    m_opponentFx = manager ? manager->GetUnlockableContent(UnlockableContentType::FX, fxIndex) : nullptr;
    m_enemyCornbagQueue.clear();
    for (int i = 0; i < count; ++i) {
        Engine::GameObject* object = Engine::World::Current().Instantiate(m_enemyCornbagTemplate, spawnCornbagTFM);
        auto* bag = object ? object->GetComponent<EnemyCornbagScript>() : nullptr;
        if (!bag) {
            Engine::Log::Error("ClassicLevel - the opponent bag template '" + m_enemyCornbagTemplate + "' has no opponent bag");
            if (object)
                Engine::Destroy(*object);
            // A failed bag is skipped, so the queue can end up shorter than count. NextTurn copes
            // with uneven queues.
            continue;
        }
        // The id is the loop position, so it keeps its number even when an earlier bag failed; the
        // HUD focus uses it.
        bag->idCornbag = i;
        bag->landingFx = m_opponentFx;
        object->SetActive(false);
        // The queue is used up turn by turn, while the array keeps the full set for the next
        // rebuild.
        m_enemyCornbagQueue.emplace_back(bag);
        m_enemyCornbagArray.emplace_back(bag);
    }
}

// Hands the turn to the other side: playerThrowed true means the opponent is next. A null cornBag
// is accepted only while no bag is in play, which is how ActivateCornBagCR asks for a replacement.
void ClassicLevel::NextTurn(Cornbag* cornBag, bool playerThrowed, float delay) {
    if (cornBag != m_actualCornbag.get())
        return;
    if (Cornbag* current = m_actualCornbag.get())
        current->gameObject().SetActive(true);
    // Once this is cleared, a second report for the same bag fails the check above and cannot skip
    // a turn.
    m_actualCornbag.Reset();

    const bool opponentNext = playerThrowed;
    // Destroyed bags go first, so that the empty test counts usable bags and front() yields a live
    // one.
    DropDestroyedBags(m_enemyCornbagQueue);
    DropDestroyedBags(m_playerCornbagQueue);
    const bool nextQueueEmpty = opponentNext ? m_enemyCornbagQueue.empty() : m_playerCornbagQueue.empty();
    if (nextQueueEmpty) {
        // After a full match both queues are empty and this is skipped. If the opponent is due
        // with none left while the player still holds one, the match is logged as uneven and ends
        // all the same.
        if (m_enemyCornbagQueue.size() != m_playerCornbagQueue.size()) {
            Engine::Log::Warning("ClassicLevel - one side ran out of bags before the other");
            Moxitune::MXAnalytics::NewErrorEvent(Moxitune::Analytics::ErrorSeverity::Warning, "EarlyEnd");
        }
        StartEndSequence(1.0f);
        return;
    }
    Cornbag* next = nullptr;
    if (opponentNext) {
        next = m_enemyCornbagQueue.front().get();
        m_enemyCornbagQueue.pop_front();
    } else {
        next = m_playerCornbagQueue.front().get();
        m_playerCornbagQueue.pop_front();
    }
    // Set before the delay, so the bag already counts as the one in play while its coroutine
    // waits.
    m_actualCornbag = next;
    StartRoutine(ActivateCornBagCR(next, opponentNext, delay));
}

Engine::Routine ClassicLevel::ActivateCornBagCR(Cornbag* bag, bool opponentThrows, float delay) {
    // The bag may be destroyed during the waits below; the reference shows that, where a raw
    // pointer would dangle.
    Engine::Ref<Cornbag> handle(bag);
    co_await Engine::WaitForSeconds(delay);
    // A turn opens once the view has reached the bag: whoever is told to throw sees the board and
    // the bag in hand, not the fade camera or a blend on its way.
    co_await Engine::WaitUntil([this] { return CameraHandOverDone(); });
    if (!handle) {
        // Destroyed while it waited: the same side goes on with its next bag, or the match ends.
        Engine::Log::Warning("ClassicLevel - the bag about to play was destroyed; the next bag plays");
        // Passing opponentThrows as playerThrowed keeps the side: if the opponent was due, true
        // makes the opponent next again. The null bag matches because the one in play is gone.
        NextTurn(nullptr, opponentThrows, 0.0f);
        co_return;
    }
    // Side 0 is the player and side 1 the opponent, so 1 - s is the side that waits.
    const int s = opponentThrows ? 1 : 0;
    // The view has left the table for the last bag: the opponent steps up to it, or away, unseen.
    ShowOpponentAtTable(opponentThrows);
    PutInPlay(*bag, !opponentThrows);
    SetHUDFocusAction.Invoke(s, true, 0.0f);
    SetBagFocusAction.Invoke(s, bag->idCornbag);
    SetHUDFocusAction.Invoke(1 - s, false, 0.0f);
    // An id of -1 matches no bag, as ids start at 0.
    SetBagFocusAction.Invoke(1 - s, -1);
    if (opponentThrows) {
        const glm::vec2 range = ApplicationManager::config().game.botThrowDelayRnd();
        // The cast holds because a bag for the opponent's turn comes from the opponent's queue,
        // which is filled with this type alone.
        StartRoutine(EnemyPlayCR(static_cast<EnemyCornbagScript*>(bag), Engine::Random::Range(range.x, range.y)));
    }
}

Engine::Routine ClassicLevel::EnemyPlayCR(EnemyCornbagScript* bag, float wait) {
    Engine::Ref<EnemyCornbagScript> handle(bag);
    co_await Engine::WaitForSeconds(wait);
    if (!handle)
        co_return;
    // The throw is chosen after the wait, so it rests on the scores as they stand at that moment.
    handle->ThrowCornbag(RandThrowType());
    if (opponentCharacter)
        opponentCharacter->LaunchThrowAnimation();
}

// Returns null when the content, the stand or the template is missing, so users of the figures
// must check for it.
Character* ClassicLevel::CreateCharacter(const UnlockableContentPtr& content, Engine::Transform* parent, bool isPlayer) {
    if (!content || !parent || !Engine::World::Current().HasTemplate(content->contentToLoad))
        return nullptr;
    Engine::GameObject* object = Engine::World::Current().Instantiate(content->contentToLoad, parent);
    if (!object)
        return nullptr;
    object->transform().SetLocalPosition(glm::vec3(0.0f));
    object->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    Character* character = object->GetComponent<Character>();
    // A Character added here has no authored bag parent, so Init leaves it without a bag in hand.
    if (!character)
        character = &object->AddComponent<Character>();
    character->Init(isPlayer);
    return character;
}

void ClassicLevel::InstantiatePlayerCharacter() {
    // The old figure goes even if no new one can be made; playerCharacter is then null.
    if (playerCharacter)
        Engine::Destroy(playerCharacter->gameObject());
    GameManager* manager = GameManager::Instance();
    playerCharacter = CreateCharacter(manager ? manager->GetCurrentUnlockableContent(UnlockableContentType::CHARACTER) : nullptr,
                                      m_playerCharacterParent, true);
}

void ClassicLevel::InstantiateOpponentCharacter() {
    opponentCharacter = CreateCharacter(opponentCharacterDatas, m_opponentCharacterParent, false);
    if (opponentCharacter)
        opponentCharacter->gameObject().SetActive(false); // shown once the opponent is found
}

// The stands are shown and hidden, not the figures: a figure equipped or found anew during the
// match appears on its stand, hidden with it.
void ClassicLevel::StageCharacters(bool throwing) {
    if (m_playerCharacterParent)
        m_playerCharacterParent->gameObject().SetActive(!throwing);
    if (m_opponentCharacterParent) {
        // The opponent may last have stood at the throwing spot, so the stand returns to its own
        // pose before it is shown.
        m_opponentCharacterParent->SetLocalPosition(m_opponentStandPosition);
        m_opponentCharacterParent->SetLocalRotation(m_opponentStandRotation);
        m_opponentCharacterParent->gameObject().SetActive(!throwing);
    }
    if (opponentCharacter)
        opponentCharacter->ShowBagInHand(!throwing);
}

void ClassicLevel::ShowOpponentAtTable(bool shown) {
    if (!m_opponentCharacterParent)
        return;
    if (shown && m_opponentThrowSpot) {
        // This is a world pose, unlike the local one saved in Awake, because the spot need not
        // share the stand's parent.
        m_opponentCharacterParent->SetPosition(m_opponentThrowSpot->position());
        m_opponentCharacterParent->SetRotation(m_opponentThrowSpot->rotation());
    }
    // A level without a throwing spot keeps the opponent out of sight during turns.
    m_opponentCharacterParent->gameObject().SetActive(shown && m_opponentThrowSpot);
}

void ClassicLevel::OnLevelStartFadeInFinished() {
    StageCharacters(true); // the screen is dark: nobody sees them leave
    SetPriority(m_vCamPlayers, 0);
    Level::OnLevelStartFadeInFinished();
}

void ClassicLevel::DescribeOutcome(MatchOutcome& outcome) const {
    Level::DescribeOutcome(outcome);
    if (outcome.kind == MatchKind::Tournament)
        outcome.opponent = opponentFederationNationIndex;
}

void ClassicLevel::OnLevelEndFadeInFinished() {
    // The result has to be settled before the listeners of OnMatchFinished are told.
    DecideMatch();
    OnMatchFinished.Invoke();
    FadeOut();
    // With no blend time, raising the priority below cuts straight to the characters' camera
    // instead of gliding there.
    SetBlendTime(0.0f);
    StageCharacters(false);
    SetPriority(m_vCamPlayers, FADE_CAMERA_PRIORITY);
    HideHUDAction.Invoke();
}

void ClassicLevel::Retry() {
    // Each retry goes one step down and stops at VeryEasy. The opponent's name and rank stay as
    // Awake drew them.
    if (m_levelDifficulty != LevelDifficulty::VeryEasy)
        m_levelDifficulty = static_cast<LevelDifficulty>(static_cast<int>(m_levelDifficulty) - 1);
    InstantiateEnemyBags(ApplicationManager::config().game.throwCount());
    StageCharacters(true);
    SetPriority(m_vCamPlayers, 0);
    Level::Retry();
}

void ClassicLevel::OnLevelWon() {
    if (playerCharacter)
        playerCharacter->LaunchWinAnimation();
    if (opponentCharacter)
        opponentCharacter->LaunchLooseAnimation();
    auto& datas = ApplicationManager::datas();
    // The gain is clamped before the unsigned cast: a configured -2 adds 0, whereas cast directly
    // it would wrap to a huge number.
    datas.SetPlayerRank(datas.playerRank() + static_cast<std::uint64_t>(std::max(0, ApplicationManager::config().game.classicRankGain)));
}

// A loss leaves the rank as it was.
void ClassicLevel::OnLevelFailed() {
    if (playerCharacter)
        playerCharacter->LaunchLooseAnimation();
    if (opponentCharacter)
        opponentCharacter->LaunchWinAnimation();
}

} // namespace Zibbet
