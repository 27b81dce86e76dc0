#pragma once

#include "content/LevelDefinition.h"
#include "content/LevelType.h"
#include "content/UnlockableContentScriptable.h"
#include "core/MatchOutcome.h"
#include "match/MatchReferee.h"
#include "match/ScoreTally.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <glm/glm.hpp>

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class CameraBrain;
class VirtualCamera;
}

namespace Zibbet {

class BagCamera;
class Cornbag;
class PlayerCornbagScript;
class SearchingCanvas;

// The base of every match level: the player's bags and the board, the bag in play, the timed start
// and end sequences with their fades, and the notifications that drive the match HUD. It keeps
// the match's one score tally, and its referee decides the match at the end sequence.
class Level : public Engine::Component {
public:
    using LevelType = Zibbet::LevelType;

    // The match's outcome, once per playing, before OnMatchFinished goes out. The game manager
    // books it; the HUD that shows this level opens the result screen for it.
    Engine::Event<const MatchOutcome&> onOutcome;

    // The end of any match, for whoever follows every match of the game (the report, tools).
    static inline Engine::Event<> OnMatchFinished;
    // What this level's match asks of the HUD that shows it: slide out; highlight a side's block
    // (player 0 or 1, on or off, after a delay); point at a side's bag in play (-1: none).
    Engine::Event<> HideHUDAction;
    Engine::Event<int, bool, float> SetHUDFocusAction;
    Engine::Event<int, int> SetBagFocusAction;
    // The tally changed: onBagScored gives a bag's new score (side, bag, points, where the bag
    // lies), never a repeated report of the same score; onBagsCleared says a retry emptied the bags.
    Engine::Event<int, int, int, glm::vec3> onBagScored;
    Engine::Event<> onBagsCleared;
    // This level's match starts being played (from behind the menu or at once).
    Engine::Event<> OnMatchStarted;

    static constexpr int FADE_CAMERA_PRIORITY = 11;

    // Authored on the template.
    LevelType m_levelType = LevelType::BaseLevel;
    Engine::VirtualCamera* m_vCamFade = nullptr;
    BagCamera* bagCamera = nullptr;
    glm::vec2 m_fogRange{30.0f, 120.0f};
    LevelDefinition m_skyBoxMaterial; // the sky, fog colour and set of this level
    Engine::Transform* m_boardMeshParent = nullptr;
    std::string m_playerCornbagTemplate;
    Engine::Transform* spawnCornbagTFM = nullptr;

    LevelType levelType() const { return m_levelType; }
    // What the level's type means to the screens and the tools.
    const LevelTypeTraits& traits() const { return LevelTypes::Of(m_levelType); }
    Cornbag* actualCornbag() const { return m_actualCornbag.get(); }
    const std::vector<Engine::Ref<PlayerCornbagScript>>& playerCornbags() const { return m_playerCornbagArray; }
    Engine::GameObject* currentBoard() const { return m_currentBoard.get(); }
    // Every bag's points of this match (a retry starts with empty bags).
    const ScoreTally& tally() const { return m_tally; }
    // The last decided outcome of this level.
    const std::optional<MatchOutcome>& outcome() const { return m_outcome; }
    // Has the referee decide the match and raises onOutcome; a second call before the next start
    // or retry decides nothing.
    void DecideMatch();
    // What the outcome says of this level: its kind, and the opponent where there is one.
    virtual void DescribeOutcome(MatchOutcome& outcome) const;

    // What the screens show of the opponent; a level without one (a bonus stage) answers empty.
    virtual std::string OpponentName() const { return {}; }
    virtual UnlockableContentPtr OpponentCharacter() const { return nullptr; }
    // The nation or federation a tournament match is played against (-1: none).
    virtual int OpponentTerritory() const { return -1; }
    // The "searching for an opponent" display of the level, if it has one.
    virtual SearchingCanvas* OpponentSearch() const { return nullptr; }

    virtual void StartGame();
    virtual void SendStartEvent();
    virtual void OnLevelStartFadeInFinished();
    virtual void Retry();
    virtual void NextTurn(Cornbag* cornBag, bool playerThrowed, float delay);
    virtual Engine::Routine CheckWinLoseConditionCR(float timeToWait);
    virtual void OnLevelEndFadeInFinished();
    virtual void OnLevelWon() {}
    virtual void OnLevelFailed() {}

    // Hands the bag over: it wakes, the bag camera follows it, and on the player's turn the throw
    // gate opens. The gate closes again when a bag is thrown, the match ends or the level goes.
    void PutInPlay(Cornbag& bag, bool playerTurn);
    // The match HUD coming in asks for the gate shut: the next bag handed over opens it again.
    void CloseInputGate() { SetInputOpen(false); }
    // How the next of the player's bags comes into play once the last one has come to rest.
    virtual void HandOverNextBag(Cornbag& bag, float delay) { PutInPlay(bag, true); }
    void InstantiatePlayerBags(int bagsCount);
    void InstantiatePlayerBoard();

    void Awake() override;
    void OnDestroy() override;

protected:
    Engine::Routine DOFadeCameraCR();
    // The screen fade of the scene. Covering calls `covered` once the screen is covered, at once
    // without a fade; a level destroyed meanwhile is not called.
    void CoverThen(void (Level::*covered)());
    void FadeOut();
    void SetBlendTime(float seconds);
    static void SetPriority(Engine::VirtualCamera* camera, int priority);
    void StartEndSequence(float timeToWait);
    // The view has left the fade camera and finished blending to the level's cameras.
    bool CameraHandOverDone() const;
    // Drops the bags of a queue that were destroyed while they waited: their turns pass to the next
    // bag, and a queue of destroyed bags counts as empty, so the match never stalls on one.
    template <class Bag> static void DropDestroyedBags(std::deque<Engine::Ref<Bag>>& queue) {
        if (std::erase_if(queue, [](const Engine::Ref<Bag>& bag) { return !bag; }) > 0)
            Engine::Log::Warning("Level - a bag waiting for its turn was destroyed; the next bag plays");
    }

    Engine::Ref<Engine::CameraBrain> m_camBrain; // on the main camera, which may go before the level
    std::vector<Engine::Ref<PlayerCornbagScript>> m_playerCornbagArray;
    std::deque<Engine::Ref<PlayerCornbagScript>> m_playerCornbagQueue;
    Engine::Ref<Engine::GameObject> m_currentBoard;
    Engine::Ref<Cornbag> m_actualCornbag;
    ScoreTally m_tally;

private:
    static void SetInputOpen(bool open);

    Engine::Subscription m_bagLanded, m_bagThrown, m_bagScored;
    MatchReferee m_referee;
    std::optional<MatchOutcome> m_outcome;
};

} // namespace Zibbet
