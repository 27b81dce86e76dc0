#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace Engine::UI {
class Image;
struct Sprite;
}

namespace Zibbet::UI {

// Coins that spring from the middle of their node and fall away while it plays: the payout's
// particle effect. Stop ends the spring; coins already in the air finish their fall.
class UICoinBurst : public Engine::Component {
public:
    static constexpr int POOL_SIZE = 28;
    static constexpr float COIN_SIZE = 78.0f;
    static constexpr float LIFETIME = 0.9f;
    static constexpr float EMIT_INTERVAL = 0.04f;
    static constexpr float GRAVITY = -2600.0f; // canvas units per second squared

    glm::vec4 m_color{1.0f, 0.78f, 0.16f, 1.0f};
    std::shared_ptr<Engine::UI::Sprite> m_sprite; // authored; a coin when empty
    glm::vec2 m_riseSpeed{1100.0f, 1700.0f};       // slowest and fastest upward spring, canvas units a second

    void Play();
    void Stop() { m_playing = false; }
    bool isPlaying() const { return m_playing; }
    int coinsInFlight() const;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    struct Coin {
        Engine::Ref<Engine::UI::Image> image;
        glm::vec2 position{0.0f};
        glm::vec2 velocity{0.0f};
        float age = 0.0f;
        bool alive = false;
    };
    void Emit();
    void Place(Coin& coin) const;

    std::vector<Coin> m_coins;
    bool m_playing = false;
    float m_sinceEmit = 0.0f;
};

} // namespace Zibbet::UI
