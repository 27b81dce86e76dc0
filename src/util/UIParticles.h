#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <memory>
#include <random>
#include <vector>

namespace Engine::UI {
class Image;
struct Sprite;
}

namespace Zibbet {

// Flat particles on the canvas: coins that spring from a counter, snowflakes over the menu.
// While playing it emits `rate` particles a second from random points of its rectangle; each
// flies with a random velocity under gravity, spinning and fading out over its life.
class UIParticles : public Engine::Component {
public:
    std::shared_ptr<Engine::UI::Sprite> m_sprite;
    glm::vec4 m_color{1.0f};
    float m_rate = 30.0f;                 // per second while playing
    int m_burst = 0;                      // emitted at once by Play
    glm::vec2 m_size{40.0f, 40.0f};        // smallest and largest particle
    glm::vec2 m_velocityMin{-300.0f, 300.0f};
    glm::vec2 m_velocityMax{300.0f, 900.0f};
    glm::vec2 m_gravity{0.0f, -1800.0f};
    glm::vec2 m_life{0.6f, 1.0f};          // seconds, shortest and longest
    int m_maxParticles = 120;

    void Play();
    void Stop(bool clear = false);
    bool isPlaying() const { return m_playing; }
    int aliveCount() const;

    void Awake() override;
    void Update() override;
    void OnDisable() override { Stop(true); }

private:
    struct Particle {
        Engine::Ref<Engine::UI::Image> image;
        glm::vec2 velocity{0.0f};
        float age = 0.0f;
        float life = 0.0f;
        float spin = 0.0f;
    };
    void Emit(int count);
    Particle* FreeParticle();
    float Random(float from, float to);

    std::vector<Particle> m_particles;
    std::mt19937 m_random{1234u};
    bool m_playing = false;
    float m_pending = 0.0f;
};

} // namespace Zibbet
