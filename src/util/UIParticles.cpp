/*
 * Keeps a pool of images and flies them as particles. Play and Update ask Emit for new ones, Emit
 * takes each from FreeParticle, and Update then ages, moves, turns and fades them. A particle is
 * alive while its age is below its life; an expired one keeps its hidden image for reuse.
 */
#include "util/UIParticles.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace Zibbet {

using Engine::UI::Image;
using Engine::UI::RectTransform;

void UIParticles::Awake() {
    RectTransform::Of(gameObject());
}

void UIParticles::Play() {
    m_playing = true;
    // Forgets the fraction left from an earlier run, so the steady rate starts from nothing after
    // the burst.
    m_pending = 0.0f;
    Emit(m_burst);
}

void UIParticles::Stop(bool clear) {
    m_playing = false;
    // Without clear only the emission ends: Update still carries the particles in flight to the
    // end of their lives.
    if (!clear)
        return;
    for (Particle& particle : m_particles)
        if (particle.image) {
            particle.image->gameObject().SetActive(false);
            // Age equal to life marks the slot as expired, so Update skips it and FreeParticle can
            // hand it out again.
            particle.age = particle.life;
        }
}

int UIParticles::aliveCount() const {
    return static_cast<int>(std::count_if(m_particles.begin(), m_particles.end(), [](const Particle& particle) {
        return particle.image && particle.age < particle.life;
    }));
}

float UIParticles::Random(float from, float to) {
    // The distribution requires its lower bound first, so a pair given the wrong way round is put
    // in order.
    return std::uniform_real_distribution<float>(std::min(from, to), std::max(from, to))(m_random);
}

UIParticles::Particle* UIParticles::FreeParticle() {
    for (Particle& particle : m_particles)
        if (particle.image && particle.age >= particle.life)
            return &particle;
    if (static_cast<int>(m_particles.size()) >= m_maxParticles)
        return nullptr;
    auto& object = Engine::GameObject::Create("Particle", &transform());
    auto& rect = RectTransform::Of(object);
    rect.anchorMin = rect.anchorMax = rect.pivot = glm::vec2(0.5f);
    Image& image = object.AddComponent<Image>();
    image.raycastTarget = false;
    object.SetActive(false);
    // The new slot has age 0 and life 0, so it counts as expired until Emit gives it a life.
    // Growing the vector can move its elements, so the returned pointer must not be kept past the
    // next call.
    m_particles.push_back({&image});
    return &m_particles.back();
}

void UIParticles::Emit(int count) {
    const glm::vec2 area = RectTransform::Of(gameObject()).size();
    for (int i = 0; i < count; ++i) {
        Particle* particle = FreeParticle();
        if (!particle)
            return;
        Image& image = *particle->image;
        image.sprite = m_sprite;
        image.color = m_color;
        auto& rect = image.rectTransform();
        rect.sizeDelta = glm::vec2(Random(m_size.x, m_size.y));
        // Offsets run from the centre: an area 200 wide gives x from -100 to 100.
        rect.anchoredPosition = {Random(-area.x, area.x) * 0.5f, Random(-area.y, area.y) * 0.5f};
        particle->velocity = {Random(m_velocityMin.x, m_velocityMax.x), Random(m_velocityMin.y, m_velocityMax.y)};
        particle->age = 0.0f;
        particle->life = Random(m_life.x, m_life.y);
        particle->spin = Random(-240.0f, 240.0f);
        image.gameObject().SetActive(true);
    }
}

void UIParticles::Update() {
    const float dt = Engine::Time::unscaledDeltaTime();
    if (m_playing) {
        m_pending += m_rate * dt;
        // Whole particles are emitted and the fraction waits: 30 a second over 0.05 s makes 1.5,
        // so one now and 0.5 carried over.
        const int due = static_cast<int>(m_pending);
        m_pending -= static_cast<float>(due);
        Emit(due);
    }
    for (Particle& particle : m_particles) {
        if (!particle.image || particle.age >= particle.life)
            continue;
        particle.age += dt;
        Image& image = *particle.image;
        if (particle.age >= particle.life) {
            image.gameObject().SetActive(false);
            continue;
        }
        particle.velocity += m_gravity * dt;
        auto& rect = image.rectTransform();
        rect.anchoredPosition += particle.velocity * dt;
        // Spin is in degrees a second and the angle follows from age, so 240 at age 0.5 gives 120
        // degrees.
        const float angle = glm::radians(particle.spin * particle.age);
        image.transform().SetLocalRotation(glm::angleAxis(angle, glm::vec3(0.0f, 0.0f, 1.0f)));
        image.color.a = m_color.a * (1.0f - particle.age / particle.life);
    }
}

} // namespace Zibbet
