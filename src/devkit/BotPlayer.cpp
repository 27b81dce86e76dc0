#include "devkit/BotPlayer.h"

#include "match/CollectibleMoney.h"
#include "match/CornholeMoney.h"
#include "match/GameManager.h"
#include "match/MatchTuning.h"
#include "match/MoneyBonusLevel.h"
#include "core/ApplicationManager.h"
#include "match/SwipeRules.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Screen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace Zibbet {

namespace {

// The swipe whose throw rests in the hole, and how far an unskilled hand strays from it.
constexpr float IDEAL_FORWARD = 620.0f;
constexpr float WILDEST_FORWARD_SPREAD = 220.0f;
constexpr float WILDEST_SIDEWAYS_SPREAD = 160.0f;

float Gaussian() {
    // Box-Muller on the engine's generator.
    const float u = std::max(Engine::Random::value(), 1e-6f);
    const float v = Engine::Random::value();
    return std::sqrt(-2.0f * std::log(u)) * std::cos(6.2831853f * v);
}

// Measured through the physics: a swipe of f reference pixels forward comes down at
// LANDING_PER_PIXEL × f + LANDING_OFFSET metres; in the last metres before it lands, the falling
// arc stands at a·d − ARC_BEND·d² metres over the ground d metres short of the landing, a growing
// with f; and a sideways pixel moves the landing by the metres of this table, by forward strength
// (short lobs drift less).
constexpr float LANDING_PER_PIXEL = 0.03734f;
constexpr float LANDING_OFFSET = -2.30f;
constexpr float ARC_SLOPE = 1.45f;
constexpr float ARC_SLOPE_PER_PIXEL = 0.0048f;
constexpr float ARC_BEND = 0.47f;
constexpr std::array<std::pair<float, float>, 5> SIDEWAYS_PER_PIXEL{
    {{250.0f, 0.0086f}, {400.0f, 0.0097f}, {600.0f, 0.0103f}, {800.0f, 0.0107f}, {1300.0f, 0.0109f}}};

float SidewaysPerPixel(float forward) {
    if (forward <= SIDEWAYS_PER_PIXEL.front().first)
        return SIDEWAYS_PER_PIXEL.front().second;
    for (std::size_t i = 1; i < SIDEWAYS_PER_PIXEL.size(); ++i)
        if (forward <= SIDEWAYS_PER_PIXEL[i].first) {
            const auto [f0, k0] = SIDEWAYS_PER_PIXEL[i - 1];
            const auto [f1, k1] = SIDEWAYS_PER_PIXEL[i];
            return k0 + (k1 - k0) * (forward - f0) / (f1 - f0);
        }
    return SIDEWAYS_PER_PIXEL.back().second;
}

} // namespace

BotPlayer::Aim BotPlayer::AimAt(glm::vec3 target) {
    // A pick-up is met on the way down, a little short of where the bag lands; how much short
    // depends on the arc, which depends on the throw: a few rounds settle it.
    const float height = std::max(target.y + MatchTuning::SPAWN_POSITION.y, 0.0f); // over the ground
    float forward = (target.z - LANDING_OFFSET) / LANDING_PER_PIXEL;
    for (int round = 0; round < 6; ++round) {
        const float slope = ARC_SLOPE + ARC_SLOPE_PER_PIXEL * forward;
        const float root = std::sqrt(std::max(slope * slope - 4.0f * ARC_BEND * height, 0.0f));
        const float shortOfLanding = (slope - root) / (2.0f * ARC_BEND);
        forward = (target.z + shortOfLanding - LANDING_OFFSET) / LANDING_PER_PIXEL;
    }
    forward = std::max(forward, 0.0f);
    return {forward, target.x / SidewaysPerPixel(forward)};
}

bool BotPlayer::PickBonusTarget(glm::vec3& target) {
    GameManager* manager = GameManager::Instance();
    auto* stage = manager ? dynamic_cast<MoneyBonusLevel*>(manager->CurrentLevel()) : nullptr;
    if (!stage || !stage->spawnCornbagTFM)
        return false;
    std::vector<glm::vec3> targets;
    for (const CornholeMoney* hole : stage->gameObject().GetComponentsInChildren<CornholeMoney>())
        targets.push_back(hole->transform().position());
    for (const CollectibleMoney* pickup : stage->gameObject().GetComponentsInChildren<CollectibleMoney>())
        if (pickup->m_collider && pickup->m_collider->enabled())
            targets.push_back(pickup->transform().position());
    if (targets.empty())
        return false;
    const glm::vec3 chosen = targets[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(targets.size())))];
    target = stage->spawnCornbagTFM->InverseTransformPoint(chosen);
    return true;
}

BotPlayer::Aim BotPlayer::DrawAim(float skill) {
    const float wildness = 1.0f - std::clamp(skill, 0.0f, 1.0f);
    return {IDEAL_FORWARD + Gaussian() * WILDEST_FORWARD_SPREAD * wildness,
            Gaussian() * WILDEST_SIDEWAYS_SPREAD * wildness};
}

void BotPlayer::Update() {
    GameManager* manager = GameManager::Instance();
    if (!manager || !manager->canInput || Engine::Time::frameCount() <= m_busyUntil) {
        if (!manager || !manager->canInput)
            m_readyAt = -1.0;
        return;
    }
    if (m_readyAt < 0.0) {
        m_readyAt = Engine::Time::time() + Engine::Random::Range(0.4f, 1.1f); // a look at the board
        return;
    }
    if (Engine::Time::time() >= m_readyAt)
        Throw();
}

void BotPlayer::Throw() {
    Aim aim = DrawAim(skill);
    if (glm::vec3 target; PickBonusTarget(target)) {
        // The same hand, its stray measured from the swipe that reaches the picked target.
        const Aim toTarget = AimAt(target);
        aim.forward += toTarget.forward - IDEAL_FORWARD;
        aim.sideways += toTarget.sideways;
    }
    const float width = static_cast<float>(Engine::Screen::width());
    const float height = static_cast<float>(Engine::Screen::height());
    const glm::vec2 from{width * 0.5f + Engine::Random::Range(-0.05f, 0.05f) * width, height * 0.15f};
    glm::vec2 to = from + SwipeRules::SlideFor({aim.sideways, aim.forward}, ApplicationManager::config().game.cohortControlType,
                                               {width, height});
    to.y = std::min(to.y, height - 1.0f);
    const float slideSeconds = Engine::Random::Range(0.15f, 0.35f);
    const int frames = std::max(2, static_cast<int>(std::lround(slideSeconds * Engine::Time::targetFrameRate())));

    Engine::InputScript swipe;
    swipe.Swipe(0, from, to, frames);
    Engine::World::Current().GetSystem<Engine::InputSystem>().Play(swipe);
    m_busyUntil = Engine::Time::frameCount() + static_cast<std::uint64_t>(frames) + 6;
    m_readyAt = -1.0;
}

} // namespace Zibbet
