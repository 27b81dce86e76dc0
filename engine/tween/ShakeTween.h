#pragma once

#include "engine/core/Random.h"
#include "engine/tween/PropertyTween.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <vector>

namespace Engine {

// Jolts the value around its start along a random path and comes to rest exactly at the start.
// strength is the largest offset per axis; vibrato the jolts per second; randomness (0..180 degrees)
// how far each jolt may turn away from straight back; fadeOut shrinks the jolts towards the end.
// The path is drawn from Engine::Random when the tween starts, so a seeded run shakes the same.
template <class T>
class ShakeTween : public PropertyTween<T> {
public:
    using typename PropertyTween<T>::Getter;
    using typename PropertyTween<T>::Setter;

    ShakeTween(Getter getter, Setter setter, const T& strength, float duration, int vibrato, float randomness,
               bool fadeOut)
        : PropertyTween<T>(std::move(getter), std::move(setter), duration), m_strength(strength),
          m_jolts(std::max(2, static_cast<int>(std::lround(duration * static_cast<float>(std::max(1, vibrato)))))),
          m_randomness(std::clamp(randomness, 0.0f, 180.0f)), m_fadeOut(fadeOut) {
        this->SetEase(Ease::Linear);
    }

private:
    static constexpr int kAxes = std::is_same_v<T, float> ? 1 : (std::is_same_v<T, glm::vec2> ? 2 : 3);

    void OnStartKnown() override {
        m_path.assign(static_cast<std::size_t>(m_jolts) + 1, T{});
        glm::vec3 direction = Flatten(RandomDirection());
        for (int i = 1; i < m_jolts; ++i) {
            const float fade = m_fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(m_jolts) : 1.0f;
            m_path[static_cast<std::size_t>(i)] = Scale(direction, fade);
            direction = NextDirection(direction);
        }
    }

    T ValueAt(float progress) const override {
        const float along = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(m_jolts);
        const int index = std::min(static_cast<int>(along), m_jolts - 1);
        const float blend = along - static_cast<float>(index);
        const T& from = m_path[static_cast<std::size_t>(index)];
        const T& to = m_path[static_cast<std::size_t>(index) + 1];
        return this->start() + from + (to - from) * blend;
    }

    // Roughly back the other way, turned by up to `randomness` degrees.
    glm::vec3 NextDirection(const glm::vec3& previous) const {
        const float turn = glm::radians(Random::Range(-m_randomness, m_randomness));
        glm::vec3 axis{0.0f, 0.0f, 1.0f};
        if (kAxes == 3) {
            axis = glm::cross(previous, RandomDirection());
            axis = glm::length(axis) > 1e-4f ? glm::normalize(axis) : glm::vec3(0.0f, 0.0f, 1.0f);
        }
        return Flatten(glm::angleAxis(turn, axis) * -previous);
    }

    static glm::vec3 RandomDirection() {
        return {Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
    }

    // Keeps only the axes T has, at unit length.
    static glm::vec3 Flatten(glm::vec3 direction) {
        if (kAxes < 3)
            direction.z = 0.0f;
        if (kAxes < 2)
            direction.y = 0.0f;
        const float length = glm::length(direction);
        if (length < 1e-4f)
            return {1.0f, 0.0f, 0.0f};
        return direction / length;
    }

    T Scale(const glm::vec3& direction, float fade) const {
        if constexpr (kAxes == 1)
            return m_strength * direction.x * fade;
        else if constexpr (kAxes == 2)
            return m_strength * glm::vec2(direction) * fade;
        else
            return m_strength * direction * fade;
    }

    T m_strength;
    int m_jolts;
    float m_randomness;
    bool m_fadeOut;
    std::vector<T> m_path; // offsets at each jolt; the first and the last are zero
};

} // namespace Engine
