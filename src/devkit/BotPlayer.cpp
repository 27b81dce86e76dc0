#include "devkit/BotPlayer.h"

#include "match/GameManager.h"
#include "core/ApplicationManager.h"
#include "match/SwipeRules.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Screen.h"

#include <algorithm>
#include <cmath>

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

} // namespace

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
    const Aim aim = DrawAim(skill);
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
