/*
 * Throws a stream of coins upward from a fixed pool of child images made once in Awake. Play
 * switches emission on, Update then releases coins at a steady interval and moves, ages and
 * retires those in flight, and OnDisable ends it all. A coin's object is active only while the
 * coin is alive, and unscaled time keeps the burst running when the game is paused.
 */
#include "ui/UICoinBurst.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Zibbet::UI {

void UICoinBurst::Awake() {
    m_coins.resize(POOL_SIZE);
    for (std::size_t i = 0; i < m_coins.size(); ++i) {
        auto& object = Engine::GameObject::Create("Coin" + std::to_string(i), &transform());
        auto& rect = Engine::UI::RectTransform::Of(object);
        rect.sizeDelta = glm::vec2(COIN_SIZE);
        auto& image = object.AddComponent<Engine::UI::Image>();
        image.sprite = m_sprite ? m_sprite : Engine::UI::ProceduralSprites::Coin(96);
        // Coins fly over the screen and must not swallow presses meant for the buttons beneath.
        image.raycastTarget = false;
        object.SetActive(false);
        m_coins[i].image = &image;
    }
}

void UICoinBurst::Play() {
    m_playing = true;
    m_sinceEmit = EMIT_INTERVAL; // the first coins leave at once
}

int UICoinBurst::coinsInFlight() const {
    return static_cast<int>(std::count_if(m_coins.begin(), m_coins.end(), [](const Coin& coin) { return coin.alive; }));
}

void UICoinBurst::Emit() {
    auto free = std::find_if(m_coins.begin(), m_coins.end(), [](const Coin& coin) { return !coin.alive && coin.image; });
    // With the whole pool in flight this coin is skipped, not queued.
    if (free == m_coins.end())
        return;
    free->alive = true;
    free->age = 0.0f;
    free->position = glm::vec2(Engine::Random::Range(-60.0f, 60.0f), 0.0f);
    free->velocity = glm::vec2(Engine::Random::Range(-900.0f, 900.0f), Engine::Random::Range(m_riseSpeed.x, m_riseSpeed.y));
    free->image->gameObject().SetActive(true);
    Place(*free);
}

// A coin grows in, spins on its edge (a squeeze of its width) and fades out at the end.
void UICoinBurst::Place(Coin& coin) const {
    auto& rect = Engine::UI::RectTransform::Of(coin.image->gameObject());
    rect.anchoredPosition = coin.position;
    // Full size comes after 0.125 s (0.125 * 8 = 1), and the width swings between 35% and 100% of
    // the height. Opacity holds until 70% of the lifetime: at 85% it is 0.15 / 0.3 = 0.5.
    const float life = coin.age / LIFETIME;
    const float grow = std::min(1.0f, coin.age * 8.0f);
    rect.scale = glm::vec2(grow * (0.35f + 0.65f * std::abs(std::cos(coin.age * 9.0f))), grow);
    glm::vec4 color = m_color;
    color.a = life < 0.7f ? 1.0f : std::max(0.0f, (1.0f - life) / 0.3f);
    coin.image->color = color;
}

void UICoinBurst::Update() {
    const float dt = Engine::Time::unscaledDeltaTime();
    if (m_playing) {
        m_sinceEmit += dt;
        // A long frame catches up: after 2.5 intervals two coins leave and half an interval
        // carries over.
        while (m_sinceEmit >= EMIT_INTERVAL) {
            m_sinceEmit -= EMIT_INTERVAL;
            Emit();
        }
    }
    for (Coin& coin : m_coins) {
        if (!coin.alive || !coin.image)
            continue;
        coin.age += dt;
        if (coin.age >= LIFETIME) {
            coin.alive = false;
            coin.image->gameObject().SetActive(false);
            continue;
        }
        coin.velocity.y += GRAVITY * dt;
        coin.position += coin.velocity * dt;
        Place(coin);
    }
}

// Clears coins in flight too, so re-enabling shows none until Play is called again.
void UICoinBurst::OnDisable() {
    m_playing = false;
    for (Coin& coin : m_coins) {
        coin.alive = false;
        if (coin.image)
            coin.image->gameObject().SetActive(false);
    }
}

} // namespace Zibbet::UI
