#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <random>
#include <vector>

namespace Engine {

// A value picked at random between min and max for each particle.
struct FloatRange {
    float min = 1.0f;
    float max = 1.0f;
};

// count particles at time seconds into the cycle, repeated cycles times every interval seconds.
struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
    int cycles = 1;
    float interval = 0.01f;
};

struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec4 color{1.0f};
    float size = 1.0f;
    float rotation = 0.0f;      // radians, in the view plane
    float angularSpeed = 0.0f;  // radians per second
    float age = 0.0f;
    float lifetime = 1.0f;
};

enum class ParticleShape {
    Cone,   // along the object's forward axis, spreading by coneAngle
    Sphere, // every direction
};

// Particles simulated in world space on the game clock; the renderer draws them as quads facing
// the camera. The simulation runs headless too.
class ParticleSystem : public Component {
public:
    // Emission
    float duration = 1.0f;     // one cycle of bursts and rate
    bool looping = false;
    bool playOnAwake = true;
    float rateOverTime = 0.0f; // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    int maxParticles = 500;
    ParticleShape shape = ParticleShape::Cone;
    float coneAngle = 25.0f;   // degrees
    float radius = 0.0f;       // particles start this far from the centre at most

    // Each particle
    FloatRange startLifetime{1.0f, 1.0f};
    FloatRange startSpeed{2.0f, 2.0f};
    FloatRange startSize{0.1f, 0.1f};
    FloatRange startAngularSpeed{0.0f, 0.0f}; // radians per second
    glm::vec4 startColor{1.0f};
    std::vector<glm::vec4> randomColors;       // when given, each particle takes one of them instead
    float endAlpha = 0.0f;                     // fades to this alpha over its life
    float endSizeScale = 1.0f;
    float gravityModifier = 0.0f;              // 1 is the world's gravity (9.81 m/s² down)
    float drag = 0.0f;                         // fraction of speed lost per second

    // Drawing
    bool additive = false;
    bool round = true;       // soft discs; squares (confetti) otherwise

    void Play();
    // Stops emitting; the living particles finish their lives unless clear is set.
    void Stop(bool clear = false);
    void Restart();
    void Clear();
    void Emit(int count);
    bool isPlaying() const { return m_playing; }
    bool isEmitting() const { return m_playing && !m_cycleEnded; }
    bool IsAlive() const { return m_playing || !m_particles.empty(); }
    std::size_t particleCount() const { return m_particles.size(); }
    const std::vector<Particle>& particles() const { return m_particles; }
    void SetSeed(std::uint32_t seed) { m_random.seed(seed); }

    // Advances by seconds of game time (Update does this every frame).
    void Simulate(float seconds);

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Emit(int count, const glm::mat4& frame);
    void EmitScheduled(float from, float to, const glm::mat4& frame);
    void AdvanceCycle(float seconds);
    float Pick(const FloatRange& range);

    std::vector<Particle> m_particles;
    std::minstd_rand m_random{0x5eed};
    float m_cycleTime = 0.0f;
    float m_rateCarry = 0.0f;
    bool m_playing = false;
    bool m_cycleEnded = false;
};

} // namespace Engine
