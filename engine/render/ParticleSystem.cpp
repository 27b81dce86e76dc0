/*
 * Spawns, moves and retires particles in one vector that the renderer reads. Simulate first ages
 * and moves the living and drops the expired; then AdvanceCycle walks through the emission cycle
 * and has EmitScheduled spawn what falls into each stretch of time. Two flags carry the state:
 * m_playing while the effect runs, m_cycleEnded once its schedule has nothing more to emit.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {

void ParticleSystem::Start() {
    if (playOnAwake)
        Play();
}

void ParticleSystem::OnEnable() { gameObject().world().GetSystem<RenderSystem>().Register(*this); }
void ParticleSystem::OnDisable() { gameObject().world().GetSystem<RenderSystem>().Unregister(*this); }

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Play() {
    // Ignored while emitting. When the cycle is over but particles remain, a new cycle starts
    // alongside them.
    if (m_playing && !m_cycleEnded)
        return;
    m_playing = true;
    m_cycleEnded = false;
    m_cycleTime = 0.0f;
    m_rateCarry = 0.0f;
    // Bursts at time 0 go out at once, not a frame late.
    EmitScheduled(-1.0f, 0.0f, transform().localToWorldMatrix());
}

void ParticleSystem::Stop(bool clear) {
    m_playing = false;
    m_cycleEnded = true;
    if (clear)
        Clear();
}

void ParticleSystem::Restart() {
    // Play would ignore a cycle that is still running, so it has to be stopped first.
    Stop(true);
    Play();
}

void ParticleSystem::Clear() { m_particles.clear(); }

void ParticleSystem::Emit(int count) { Emit(count, transform().localToWorldMatrix()); }

float ParticleSystem::Pick(const FloatRange& range) {
    // The distribution needs min ≤ max. A fixed or reversed range yields min and draws no random
    // number.
    if (range.max <= range.min)
        return range.min;
    return std::uniform_real_distribution<float>(range.min, range.max)(m_random);
}

void ParticleSystem::Emit(int count, const glm::mat4& frame) {
    const glm::vec3 origin(frame[3]);
    // Normalising the axes drops the object's scale, so it does not alter speeds.
    const glm::vec3 forward = glm::normalize(glm::vec3(frame[2]));
    const glm::vec3 right = glm::normalize(glm::vec3(frame[0]));
    const glm::vec3 up = glm::normalize(glm::vec3(frame[1]));
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // At maxParticles the rest of the count is dropped, not kept for later.
    for (int i = 0; i < count && static_cast<int>(m_particles.size()) < maxParticles; ++i) {
        glm::vec3 direction;
        const float around = unit(m_random) * glm::two_pi<float>();
        if (shape == ParticleShape::Sphere) {
            // Slices of equal height cover equal areas of a sphere, so a uniform z spreads the
            // directions evenly.
            const float z = unit(m_random) * 2.0f - 1.0f;
            const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
            direction = right * (ring * std::cos(around)) + up * (ring * std::sin(around)) + forward * z;
        } else {
            // Uniform over the cone's cap, so the spray is not bunched in the middle.
            const float cosMax = std::cos(glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)));
            // With coneAngle 25 the cosine falls between about 0.906 and 1; 180 would cover the
            // whole sphere.
            const float cosTheta = 1.0f - unit(m_random) * (1.0f - cosMax);
            const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
            direction = forward * cosTheta + (right * std::cos(around) + up * std::sin(around)) * sinTheta;
        }
        Particle particle;
        particle.position = origin + direction * (radius * unit(m_random));
        particle.velocity = direction * Pick(startSpeed);
        // The renderer divides age by lifetime, so it must not be 0.
        particle.lifetime = std::max(Pick(startLifetime), 1e-3f);
        particle.size = Pick(startSize);
        particle.rotation = unit(m_random) * glm::two_pi<float>();
        particle.angularSpeed = Pick(startAngularSpeed);
        // Rounding can bring the scaled draw up to the list's size, hence the cap at the last
        // index.
        particle.color = randomColors.empty()
                             ? startColor
                             : randomColors[std::min(randomColors.size() - 1,
                                                     static_cast<std::size_t>(unit(m_random) * randomColors.size()))];
        m_particles.push_back(particle);
    }
}

void ParticleSystem::EmitScheduled(float from, float to, const glm::mat4& frame) {
    for (const ParticleBurst& burst : bursts)
        for (int cycle = 0; cycle < std::max(burst.cycles, 1); ++cycle) {
            const float at = burst.time + static_cast<float>(cycle) * std::max(burst.interval, 0.0f);
            // from is excluded and to included, so adjoining stretches do not fire a burst twice.
            // Time 0 therefore needs its own call starting at −1.
            if (at > from && at <= to && at <= std::max(duration, 0.01f))
                Emit(burst.count, frame);
        }
    if (rateOverTime > 0.0f && to > 0.0f) {
        // The fraction carries over: at 10 per second and steps of 0.016 s each adds 0.16, so the
        // seventh reaches 1.12, emits one and keeps 0.12.
        m_rateCarry += std::max(0.0f, std::min(to, duration) - std::max(from, 0.0f)) * rateOverTime;
        const int whole = static_cast<int>(m_rateCarry);
        m_rateCarry -= static_cast<float>(whole);
        Emit(whole, frame);
    }
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0.0f)
        return;
    // Age and move the living.
    const glm::vec3 gravity{0.0f, -9.81f * gravityModifier, 0.0f};
    // Clamped so that strong drag over a long step stops a particle instead of reversing it.
    const float keep = std::max(0.0f, 1.0f - drag * seconds);
    for (Particle& particle : m_particles) {
        particle.age += seconds;
        particle.velocity = (particle.velocity + gravity * seconds) * keep;
        particle.position += particle.velocity * seconds;
        particle.rotation += particle.angularSpeed * seconds;
    }
    std::erase_if(m_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });

    if (!m_playing)
        return;
    if (!m_cycleEnded)
        AdvanceCycle(seconds);
    // A finished one-shot stops playing once its last particle died.
    if (m_cycleEnded && m_particles.empty())
        m_playing = false;
}

void ParticleSystem::AdvanceCycle(float seconds) {
    const glm::mat4 frame = transform().localToWorldMatrix();
    const float cycle = std::max(duration, 0.01f);
    while (seconds > 0.0f) {
        // Cut at the cycle's end: at 0.9 of a looping 1 s cycle, a step of 0.25 s emits for 0.1 s,
        // wraps, then emits for 0.15 s.
        const float step = std::min(seconds, cycle - m_cycleTime);
        EmitScheduled(m_cycleTime, m_cycleTime + step, frame);
        seconds -= step;
        m_cycleTime += step;
        if (m_cycleTime < cycle - 1e-6f)
            return;
        if (!looping) {
            m_cycleEnded = true;
            return;
        }
        m_cycleTime = 0.0f;
        EmitScheduled(-1.0f, 0.0f, frame); // the next cycle's bursts at its time 0
    }
}

} // namespace Engine
