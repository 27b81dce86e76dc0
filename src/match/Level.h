#pragma once

#include "content/LevelDefinition.h"
#include "content/LevelType.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <glm/glm.hpp>

#include <deque>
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

// The base of every match level: the player's bags and the board, the bag in play, the timed start
// and end sequences with their fades, and the notifications that drive the match HUD.
class Level : public Engine::Component {
public:
    using LevelType = Zibbet::LevelType;

    static inline Engine::Event<> OnMatchFinished;
    static inline Engine::Event<> HideHUDAction;
    static inline Engine::Event<int, bool, float> SetHUDFocusAction;
    static inline Engine::Event<int, int> SetBagFocusAction;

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
    Cornbag* actualCornbag() const { return m_actualCornbag.get(); }
    const std::vector<Engine::Ref<PlayerCornbagScript>>& playerCornbags() const { return m_playerCornbagArray; }
    Engine::GameObject* currentBoard() const { return m_currentBoard.get(); }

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
    // The screen fade of the scene; without one the cover counts as done at once.
    void FadeIn();
    void FadeOut();
    void RegisterFadeInFinished(void (Level::*handler)());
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

    Engine::CameraBrain* m_camBrain = nullptr;
    std::vector<Engine::Ref<PlayerCornbagScript>> m_playerCornbagArray;
    std::deque<Engine::Ref<PlayerCornbagScript>> m_playerCornbagQueue;
    Engine::Ref<Engine::GameObject> m_currentBoard;
    Engine::Ref<Cornbag> m_actualCornbag;

private:
    static void SetInputOpen(bool open);

    Engine::Subscription m_bagLanded, m_bagThrown;
};

} // namespace Zibbet
