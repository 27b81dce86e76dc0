#pragma once

#include "content/UnlockableContentScriptable.h"
#include "match/Level.h"
#include "match/LevelDifficulty.h"
#include "match/ScoreTally.h"
#include "match/ThrowType.h"

#include <deque>
#include <string>
#include <vector>

namespace Zibbet {

class Character;
class EnemyCornbagScript;
class SearchingCanvas;

// The one-on-one match: the player and a computer opponent throw in turn, the player first, until
// both sets of bags are thrown.
class ClassicLevel : public Level {
public:
    using LevelDifficulty = Zibbet::LevelDifficulty;

    // Authored on the template.
    SearchingCanvas* searchingCanvas = nullptr;
    Engine::GameObject* m_enemyPS = nullptr; // the effect playing while the opponent is searched
    Engine::VirtualCamera* m_vCamPlayers = nullptr;
    Engine::Transform* m_playerCharacterParent = nullptr;
    Engine::Transform* m_opponentCharacterParent = nullptr;
    Engine::Transform* m_opponentThrowSpot = nullptr; // where the opponent stands to throw, at the table's right
    std::string m_enemyCornbagTemplate;
    Engine::GameObject* AnzuPanel = nullptr;

    Character* opponentCharacter = nullptr;
    Character* playerCharacter = nullptr;
    UnlockableContentPtr opponentCharacterDatas;
    std::string opponentName;
    int opponentRank = 0;
    int opponentFederationNationIndex = -1;

    LevelDifficulty levelDifficulty() const { return m_levelDifficulty; }
    int opponentIndex() const { return m_opponentIndex; }
    const UnlockableContentPtr& opponentFx() const { return m_opponentFx; }
    const std::vector<Engine::Ref<EnemyCornbagScript>>& enemyCornbags() const { return m_enemyCornbagArray; }

    void OnEnemyFound(SearchingCanvas* canvas);
    void OnEquipUnlockableContent(UnlockableContentType type, int itemIndex);

    virtual LevelDifficulty GetDifficulty();
    int GenerateOpponentRank();
    ThrowType RandThrowType();
    ThrowType GetThrowTypeToLetWin();
    void InstantiateEnemyBags(int count);
    void InstantiatePlayerCharacter();
    void InstantiateOpponentCharacter();
    // The figures for the players' view (the menu, the match's end) or for the throws: the player
    // throws from the camera, unseen; the opponent steps to the table for its own turns only.
    void StageCharacters(bool throwing);
    void ShowOpponentAtTable(bool shown);

    void Retry() override;
    void OnLevelStartFadeInFinished() override;
    void NextTurn(Cornbag* cornBag, bool playerThrowed, float delay) override;
    void OnLevelEndFadeInFinished() override;
    void DescribeOutcome(MatchOutcome& outcome) const override;
    std::string OpponentName() const override { return opponentName; }
    UnlockableContentPtr OpponentCharacter() const override { return opponentCharacterDatas; }
    int OpponentTerritory() const override { return opponentFederationNationIndex; }
    SearchingCanvas* OpponentSearch() const override { return searchingCanvas; }
    void OnLevelWon() override;
    void OnLevelFailed() override;

    void Awake() override;

protected:
    LevelDifficulty m_levelDifficulty = LevelDifficulty::VeryEasy;

private:
    Engine::Routine ActivateCornBagCR(Cornbag* bag, bool opponentThrows, float delay);
    Engine::Routine EnemyPlayCR(EnemyCornbagScript* bag, float wait);
    Character* CreateCharacter(const UnlockableContentPtr& content, Engine::Transform* parent, bool isPlayer);

    std::vector<Engine::Ref<EnemyCornbagScript>> m_enemyCornbagArray;
    std::deque<Engine::Ref<EnemyCornbagScript>> m_enemyCornbagQueue;
    int m_opponentIndex = 0;
    UnlockableContentPtr m_opponentFx;
    Engine::Subscription m_enemyFound;

    Engine::Subscription m_contentEquipped;
    glm::vec3 m_opponentStandPosition{0.0f};
    glm::quat m_opponentStandRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace Zibbet
