/*
 * Turns what happens in a match into cues with a volume and a side. Awake subscribes to the level,
 * the bags and the money, and each handler picks its cue from the event it gets. The handlers
 * share m_touchedBoard: a launch clears the bag's entry, its first board contact adds it, and a
 * throw without points reads it. The ground's name, the music and the murmur are settled only when
 * the match starts.
 */
#include "match/MatchSounds.h"

#include "core/GameSounds.h"
#include "match/CollectibleMoney.h"
#include "match/CornholeMoney.h"
#include "match/Cornbag.h"
#include "match/Level.h"
#include "match/ScoringZones.h"
#include "match/ThrowFormula.h"
#include "match/visuals/LevelScenery.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

#include <algorithm>

namespace Zibbet {

namespace {

constexpr double kImpactGap = 0.08; // seconds: a bouncing bag knocks once per bounce, not per contact
constexpr float kRingerDelay = 0.3f; // the sting comes after the drop is heard

} // namespace

std::string MatchSounds::PlaceOf(const Level& level) {
    const LevelTypeTraits& traits = LevelTypes::Of(level.levelType());
    if (traits.tournament)
        return "stadium";
    // Tested after the tournament, so a level with both traits plays in the stadium.
    if (traits.bonusStage)
        return "bonus";
    return level.m_skyBoxMaterial.environment.empty() ? "backyard" : level.m_skyBoxMaterial.environment;
}

void MatchSounds::Awake() {
    m_level = GetComponent<Level>();
    m_started = m_level->OnMatchStarted.Add([this] { OnMatchStarted(); });
    m_launched = Cornbag::OnCornbagLaunched.Add([this](Cornbag* bag, glm::vec3 force) { OnLaunched(bag, force); });
    m_impact = Cornbag::OnCornbagImpact.Add([this](Cornbag* bag, const Engine::Collision& hit) { OnImpact(bag, hit); });
    m_scored = Cornbag::OnCornBagScoreAction.Add(
        [this](int player, int bag, int score, glm::vec3 position) { OnScore(player, bag, score, position); });
    // The event also comes when focus is lost; only gaining it makes a sound.
    m_turn = m_level->SetHUDFocusAction.Add([](int, bool focused, float) {
        if (focused)
            GameSounds::Play("turn");
    });
    m_coins = CollectibleMoney::OnMoneyEarned.Add([](float, glm::vec3) { GameSounds::Play("bonus.coin"); });
    m_bigCoins = CornholeMoney::OnMoneyEarned.Add([](float, glm::vec3) { GameSounds::Play("bonus.coin"); });
}

void MatchSounds::OnMatchStarted() {
    m_ground = LevelScenery::GroundName(m_level->m_skyBoxMaterial.environment);
    GameSounds::PlayMusic(PlaceOf(*m_level));
    if (crowd() > 0.0f)
        m_murmur = GameSounds::Play("crowd.murmur", 0.4f + 0.6f * crowd());
}

void MatchSounds::OnDestroy() { GameSounds::Stop(m_murmur, 0.5f); }

float MatchSounds::crowd() const {
    if (!m_level)
        return 0.0f;
    const float density = m_level->m_skyBoxMaterial.crowdDensity;
    // A tournament has a crowd of at least 0.8 even where its scenery asks for none.
    return m_level->levelType() == LevelType::TournamentLevel ? std::max(density, 0.8f) : std::clamp(density, 0.0f, 1.0f);
}

void MatchSounds::PlayBag(const std::string& cue, const Cornbag& bag, float strength) {
    const bool player = bag.IsPlayerBag();
    GameSounds::Play(cue, strength * (player ? 1.0f : OPPONENT_VOLUME), player ? 0.0f : OPPONENT_PAN);
}

void MatchSounds::OnLaunched(Cornbag* bag, glm::vec3 force) {
    // A swipe up half the screen is a full throw; a flick is a soft one.
    const float full = std::max(bag->m_throwForceZ, 1e-3f) * ThrowFormula::REFERENCE_HEIGHT * 0.6f;
    // Forgets the contact of an earlier throw by the same bag id; otherwise this throw would have
    // no slide and could earn a groan without reaching the board.
    m_touchedBoard.erase({bag->IsPlayerBag(), bag->idCornbag});
    // Half of a full throw gives 0.35 + 0.65 * 0.5 = 0.675; even the weakest keeps 0.35.
    PlayBag("throw", *bag, 0.35f + 0.65f * std::clamp(force.z / full, 0.0f, 1.0f));
}

void MatchSounds::OnImpact(Cornbag* bag, const Engine::Collision& collision) {
    const float speed = glm::length(collision.relativeVelocity);
    const double now = Engine::Time::time();
    // The gap is kept per bag and runs from its last heard knock, since a skipped contact returns
    // before the time is stored.
    if (speed < QUIETEST_IMPACT_SPEED || (m_lastImpact.contains(bag) && now - m_lastImpact[bag] < kImpactGap))
        return;
    m_lastImpact[bag] = now;
    // A hit at 3.5 m/s plays at half strength; anything under 1.05 m/s is raised to 0.15.
    const float strength = std::clamp(speed / HARD_IMPACT_SPEED, 0.15f, 1.0f);
    if (collision.collider && collision.collider->CompareTag(Cornbag::TAG)) {
        PlayBag("bag.hit", *bag, strength);
    } else if (collision.collider && collision.collider->CompareTag(Cornbag::PLATE_TAG)) {
        PlayBag("land.wood", *bag, strength);
        // The insert succeeds only on the first board contact of a throw, so later bounces knock
        // without sliding again.
        if (m_touchedBoard.insert({bag->IsPlayerBag(), bag->idCornbag}).second)
            PlayBag("slide", *bag, 0.4f + 0.6f * strength);
    } else {
        PlayBag("land." + m_ground, *bag, strength);
    }
}

void MatchSounds::OnScore(int player, int bag, int score, glm::vec3) {
    // Handled first and left with a return, so a holed bag gets the drop and the sting but no
    // score tick.
    if (score == ScoringZones::HOLE) {
        GameSounds::Play("hole", player == 0 ? 1.0f : OPPONENT_VOLUME);
        StartRoutine(RingerSting(player == 0));
        return;
    }
    if (score > 0) {
        GameSounds::Play("score.tick");
        return;
    }
    // A player's bag that reached the board and still ended off it: the onlookers groan.
    if (player == 0 && m_touchedBoard.contains({true, bag}))
        GameSounds::Play("crowd.groan", 0.5f + 0.5f * crowd());
}

// Runs as a routine so the wait holds up nothing else; both sides get the sting, only the player's
// hole gets the cheer.
Engine::Routine MatchSounds::RingerSting(bool cheer) {
    co_await Engine::WaitForSeconds(kRingerDelay);
    GameSounds::Play("ringer");
    if (cheer)
        GameSounds::Play("crowd.cheer", 0.5f + 0.5f * crowd());
}

} // namespace Zibbet
