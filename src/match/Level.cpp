/*
 * Plays one match, from the opening fade to the decided outcome. StartGame creates the bags and
 * the board and calls NextTurn, which puts the first bag in play; each landing report then calls
 * NextTurn again. When no bag is waiting, the end sequence pauses, covers the screen and has the
 * match decided behind the cover. m_actualCornbag ties this together: a report moves the match on
 * only if it is about that bag. Retry enters the same loop with new bags but keeps the board.
 */
#include "match/Level.h"

#include "match/BagCamera.h"
#include "match/GameManager.h"
#include "core/ApplicationManager.h"
#include "match/PlayerCornbagScript.h"
#include "match/FXManager.h"
#include "match/MatchSounds.h"

#include "publisher/analytics/MXAnalytics.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/RenderSettings.h"

namespace Zibbet {

void Level::Awake() {
    if (!GetComponent<MatchSounds>())
        gameObject().AddComponent<MatchSounds>();
    // Without a camera brain the blend times are not applied, and CameraHandOverDone goes by the
    // fade camera's priority alone.
    if (Engine::Camera* main = Engine::Camera::main())
        m_camBrain = main->GetComponent<Engine::CameraBrain>();
    // These events belong to the Cornbag class, not to one bag, so reports about other bags arrive
    // too; NextTurn sorts them out.
    m_bagLanded = Cornbag::OnCornbagLanded.Add(
        [this](Cornbag* bag, bool playerThrowed, float delay) { NextTurn(bag, playerThrowed, delay); });
    m_bagThrown = Cornbag::OnCornbagThrowed.Add([] { SetInputOpen(false); });
    m_bagScored = Cornbag::OnCornBagScoreAction.Add(
        [this](int player, int bag, int score, glm::vec3 pos) {
            // Report answers whether the score is news, so a repeated report does not reach the
            // HUD.
            if (m_tally.Report(player, bag, score))
                onBagScored.Invoke(player, bag, score, pos);
        });
    auto& scene = Engine::RenderSettings::Current();
    scene.skybox = true;
    scene.skyTop = glm::vec3(m_skyBoxMaterial.skyTopColor);
    scene.skyHorizon = glm::vec3(m_skyBoxMaterial.skyHorizonColor);
    scene.fog = true;
    scene.fogColor = glm::vec3(m_skyBoxMaterial.fogColor);
    scene.fogStart = m_fogRange.x;
    scene.fogEnd = m_fogRange.y;
}

// The gate lives on the game manager and would stay open after the level is gone.
void Level::OnDestroy() {
    SetInputOpen(false);
}

void Level::StartGame() {
    m_referee.Begin();
    auto& game = ApplicationManager::config().game;
    game.isGamePlayState = true;
    SendStartEvent();
    InstantiatePlayerBags(game.throwCount());
    InstantiatePlayerBoard();
    // Has to come before CoverThen, which may call back at once: the switch to the fade camera
    // should be a cut, not a blend.
    SetBlendTime(0.0f);
    CoverThen(&Level::OnLevelStartFadeInFinished);
    // Null stands for "no bag in play yet" and matches the empty m_actualCornbag. The base
    // hand-over ignores the delay; it is there for levels that override it.
    NextTurn(nullptr, false, game.timeBetweenThrow() + game.fadeTransitionDuration);
}

void Level::SendStartEvent() {
    Moxitune::MXAnalytics::NewProgressionEvent(Moxitune::Analytics::LevelStatus::Start,
                                               std::to_string(ApplicationManager::datas().totalLevelDoneCount()), "", -1);
}

// Runs with the screen covered, so the jump to the fade camera is not seen.
void Level::OnLevelStartFadeInFinished() {
    SetPriority(m_vCamFade, FADE_CAMERA_PRIORITY);
    FadeOut();
    StartRoutine(DOFadeCameraCR());
}

Engine::Routine Level::DOFadeCameraCR() {
    // Gives the fade camera time to take over while the blend time is still zero. After that the
    // longer blend time is set and the priority dropped, so the view glides to the level's cameras
    // in 1.5 seconds.
    co_await Engine::WaitForSeconds(0.1);
    SetBlendTime(1.5f);
    SetPriority(m_vCamFade, 0);
}

void Level::Retry() {
    m_referee.Begin();
    m_tally.ClearBags(); // the running sums stay: the let-win rule reads them across a retry
    onBagsCleared.Invoke();
    const auto& game = ApplicationManager::config().game;
    InstantiatePlayerBags(game.throwCount());
    if (bagCamera)
        bagCamera->ResetCamera();
    SetPriority(m_vCamFade, FADE_CAMERA_PRIORITY);
    StartRoutine(DOFadeCameraCR());
    // NextTurn(nullptr) returns early unless no bag is in play, so the old one must be forgotten
    // first.
    m_actualCornbag.Reset();
    NextTurn(nullptr, false, game.timeBetweenThrow());
}

// With 4 bags, the call from StartGame plays bag 0 and the next three landings play bags 1 to 3.
// The fourth landing finds the queue empty and starts the end sequence.
void Level::NextTurn(Cornbag* cornBag, bool playerThrowed, float delay) {
    if (cornBag != m_actualCornbag.get())
        return; // a report for a bag that is not in play
    if (Cornbag* current = m_actualCornbag.get())
        current->gameObject().SetActive(true);
    m_actualCornbag.Reset();
    DropDestroyedBags(m_playerCornbagQueue);
    if (m_playerCornbagQueue.empty()) {
        StartEndSequence(1.0f);
        return;
    }
    PlayerCornbagScript* bag = m_playerCornbagQueue.front().get();
    m_playerCornbagQueue.pop_front();
    // Set before the hand-over, so a report about this bag already matches the check at the top.
    m_actualCornbag = bag;
    HandOverNextBag(*bag, delay);
}

void Level::PutInPlay(Cornbag& bag, bool playerTurn) {
    bag.gameObject().SetActive(true);
    bag.CastShadows(false);
    if (bagCamera)
        bagCamera->SetTarget(&bag);
    // The gate opens last, once the bag is awake and the camera follows it. On another side's turn
    // it is left as it is.
    if (playerTurn)
        SetInputOpen(true);
}

void Level::SetInputOpen(bool open) {
    if (GameManager* manager = GameManager::Instance())
        manager->canInput.Set(open);
}

// Dropping the priority is not enough: the brain may still show the fade camera or be blending
// away from it, so both are checked as well.
bool Level::CameraHandOverDone() const {
    if (m_vCamFade && m_vCamFade->priority >= FADE_CAMERA_PRIORITY)
        return false;
    return !m_camBrain || (!m_camBrain->isBlending() && m_camBrain->activeCamera() != m_vCamFade);
}

void Level::StartEndSequence(float timeToWait) {
    SetInputOpen(false);
    // Stops what the level still has running. The end routine has to start after this line, or it
    // would be stopped too.
    StopAllRoutines();
    StartRoutine(CheckWinLoseConditionCR(timeToWait));
}

Engine::Routine Level::CheckWinLoseConditionCR(float timeToWait) {
    co_await Engine::WaitForSeconds(timeToWait);
    CoverThen(&Level::OnLevelEndFadeInFinished);
}

void Level::DecideMatch() {
    if (auto outcome = m_referee.Decide(*this)) {
        // Stored before the event goes out, so a handler that reads outcome() finds the new
        // result.
        m_outcome = *outcome;
        onOutcome.Invoke(*m_outcome);
    }
}

void Level::DescribeOutcome(MatchOutcome& outcome) const {
    // Tournament is tested first and wins if a level type has both traits. The bonus kind matters
    // to the referee, which counts it as won.
    outcome.kind = traits().tournament ? MatchKind::Tournament : traits().bonusStage ? MatchKind::Bonus : MatchKind::Classic;
}

// The match is decided before OnMatchFinished, whose handlers can then read the result. The zero
// blend time makes the next move to the fade camera a cut.
void Level::OnLevelEndFadeInFinished() {
    DecideMatch();
    OnMatchFinished.Invoke();
    FadeOut();
    SetBlendTime(0.0f);
    HideHUDAction.Invoke();
}

// The array keeps every bag of the match, the queue those still waiting for their turn. Bags stay
// inactive until PutInPlay wakes them. If none can be created, the queue is empty and NextTurn
// goes straight to the end sequence.
void Level::InstantiatePlayerBags(int bagsCount) {
    for (auto& bag : m_playerCornbagArray)
        if (bag)
            Engine::Destroy(bag->gameObject());
    m_playerCornbagArray.clear();
    m_playerCornbagQueue.clear();
    GameManager* manager = GameManager::Instance();
    // Looked up once for the whole set, so a retry picks up an effect equipped since the last
    // start.
    const UnlockableContentPtr fx = manager ? manager->GetCurrentUnlockableContent(UnlockableContentType::FX) : nullptr;
    for (int i = 0; i < bagsCount; ++i) {
        Engine::GameObject* object = Engine::World::Current().Instantiate(m_playerCornbagTemplate, spawnCornbagTFM);
        auto* bag = object ? object->GetComponent<PlayerCornbagScript>() : nullptr;
        if (!bag) {
            Engine::Log::Error("Level - the player bag template '" + m_playerCornbagTemplate + "' has no player bag");
            if (object)
                Engine::Destroy(*object);
            continue;
        }
        bag->idCornbag = i;
        bag->landingFx = fx;
        object->SetActive(false);
        m_playerCornbagQueue.emplace_back(bag);
        m_playerCornbagArray.emplace_back(bag);
    }
}

void Level::InstantiatePlayerBoard() {
    if (m_currentBoard)
        Engine::Destroy(*m_currentBoard);
    m_currentBoard.Reset();
    // The large board's holder is placed before the board is built: colliders take their size
    // from the scale they are created with.
    if (ApplicationManager::config().game.cohortBoardSize == 1 && m_boardMeshParent && m_boardMeshParent->parent()) {
        Engine::Transform& holder = *m_boardMeshParent->parent();
        const glm::vec3 position = holder.localPosition();
        holder.SetLocalPosition({position.x, position.y, 9.5f});
        // A holder scale of 1 becomes 1.25; its x and y position stay.
        holder.SetLocalScale(holder.localScale() * 1.25f);
    }
    GameManager* manager = GameManager::Instance();
    const UnlockableContentPtr board = manager ? manager->GetCurrentUnlockableContent(UnlockableContentType::BOARD) : nullptr;
    // Without a manager, an equipped board or a parent to hold it, the level simply has no board
    // object.
    if (board && m_boardMeshParent)
        m_currentBoard = Engine::World::Current().Instantiate(board->contentToLoad, m_boardMeshParent);
}

// Without an FX manager the callback runs inside this call, before the caller's next line.
void Level::CoverThen(void (Level::*covered)()) {
    if (FXManager* fx = FXManager::Instance())
        fx->CoverThen(*this, covered);
    else
        (this->*covered)(); // no fade on stage: the screen counts as covered at once
}

void Level::FadeOut() {
    if (FXManager* fx = FXManager::Instance())
        fx->FadeOut();
}

void Level::SetBlendTime(float seconds) {
    if (m_camBrain)
        m_camBrain->defaultBlendTime = seconds;
}

void Level::SetPriority(Engine::VirtualCamera* camera, int priority) {
    if (camera)
        camera->priority = priority;
}

} // namespace Zibbet
