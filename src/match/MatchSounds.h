#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

#include <map>
#include <set>
#include <string>

namespace Zibbet {

class Cornbag;
class Level;

// What a match sounds like, from what happens in it: the throw's whoosh, each impact (the board's
// wood, the ground of the place, another bag), the slide, the drop through the hole and its sting,
// the score ticks and the turn, the crowd's murmur, cheers and groans, the bonus coins, and the
// place's music. The opponent's bags sound the same, a little softer and to one side. It lives on
// the level and only listens; the match never waits on a sound. The level waits behind the menu
// until its match starts, and so do its music and its crowd.
class MatchSounds : public Engine::Component {
public:
    static constexpr float OPPONENT_VOLUME = 0.7f;
    static constexpr float OPPONENT_PAN = 0.35f;
    static constexpr float HARD_IMPACT_SPEED = 7.0f; // m/s: a landing at full volume
    static constexpr float QUIETEST_IMPACT_SPEED = 0.4f;

    // The music track or place a level plays in.
    static std::string PlaceOf(const Level& level);

    void Awake() override;
    void OnDestroy() override;

private:
    void OnMatchStarted();
    void OnLaunched(Cornbag* bag, glm::vec3 force);
    void OnImpact(Cornbag* bag, const Engine::Collision& collision);
    void OnScore(int player, int bag, int score, glm::vec3 position);
    Engine::Routine RingerSting(bool cheer);
    void PlayBag(const std::string& cue, const Cornbag& bag, float strength);
    float crowd() const;

    Level* m_level = nullptr;
    std::string m_ground = "grass";
    int m_murmur = -1;
    std::set<std::pair<bool, int>> m_touchedBoard; // (player's, bag id) of bags that reached the board this throw
    std::map<const Cornbag*, double> m_lastImpact;
    Engine::Subscription m_started, m_launched, m_impact, m_scored, m_turn, m_coins, m_bigCoins;
};

} // namespace Zibbet
