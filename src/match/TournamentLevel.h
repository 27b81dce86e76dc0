#pragma once

#include "match/ClassicLevel.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class MeshRenderer;
class Texture;
}

namespace Zibbet {

struct FederationInfo;

// A classic match against the drawn federation (national) or nation (international): the stadium
// wears its colours, its strength follows how many of that kind the player has beaten, and a win
// raises the rank and ticks it off the map.
class TournamentLevel : public ClassicLevel {
public:
    glm::vec4 m_federationNationColor{1.0f};
    std::string m_federationNationTexture;
    bool m_isInternational = false;

    // Authored stadium dressing, one renderer per material slot.
    std::vector<Engine::MeshRenderer*> leftBanner;
    std::vector<Engine::MeshRenderer*> rightBanner;
    std::vector<Engine::MeshRenderer*> m_stadiumPodium;
    Engine::MeshRenderer* m_boardEmblem = nullptr; // draws m_boardSprite
    std::string m_boardSprite;
    // The pictures painted for the opponent: its flag for the banners, its badge for the board.
    std::shared_ptr<Engine::Texture> m_flagTexture;
    std::shared_ptr<Engine::Texture> m_emblemTexture;

    // The opponent's catalogue entry, or none when the drawn index is outside the catalogue.
    const FederationInfo* Opponent() const;

    void SetupLevelEnviro();
    void SendStartEvent() override;
    LevelDifficulty GetDifficulty() override;
    void OnLevelWon() override;
    void DescribeOutcome(MatchOutcome& outcome) const override;

    void Awake() override;

private:
    std::vector<std::int32_t>& Beaten() const;
};

} // namespace Zibbet
