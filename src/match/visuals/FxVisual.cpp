/*
 * Sets up a one-shot particle burst on a child object, taking its numbers from the model's
 * parameters and its look from three sets of style names. Each set is looked up on its own, so a
 * style may sit in two of them, and a style in none gets the plain look: round, not additive, with
 * the narrower cone and lighter drag.
 */
#include "match/visuals/FxVisual.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

#include <set>

namespace Zibbet {

void FxVisual::Build(Engine::GameObject& root, const ContentModel& model) {
    static const std::set<std::string> glowing{"sparkle", "burst", "bolt", "fire", "star", "coin", "rainbow", "note"};
    static const std::set<std::string> flat{"confetti", "leaf", "petal", "coin", "note", "heart"};
    static const std::set<std::string> soft{"dust", "smoke", "bubble"};

    auto& emitter = Engine::GameObject::Create("Particles", &root.transform());
    emitter.transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f}); // up out of the landing spot
    auto& particles = emitter.AddComponent<Engine::ParticleSystem>();
    const float speed = model.Parameter("speed", 2.0f);
    const float lifetime = model.Parameter("lifetime", 1.0f);
    const float size = model.Parameter("size", 0.1f);
    particles.duration = lifetime;
    particles.looping = false;
    particles.bursts = {{0.0f, static_cast<int>(model.Parameter("count", 20.0f)), 1, 0.01f}};
    particles.coneAngle = soft.count(model.style) ? 70.0f : 40.0f;
    particles.radius = 0.2f;
    // The model's speed is the upper limit: the default of 2.0 gives 1.2 to 2.0.
    particles.startSpeed = {speed * 0.6f, speed};
    particles.startLifetime = {lifetime * 0.7f, lifetime};
    particles.startSize = {size * 0.7f, size * 1.3f};
    particles.gravityModifier = model.Parameter("gravity", 0.0f);
    particles.drag = soft.count(model.style) ? 1.5f : 0.5f;
    particles.randomColors = model.colors;
    particles.endAlpha = soft.count(model.style) ? 0.0f : 0.4f;
    particles.endSizeScale = soft.count(model.style) ? 2.0f : 1.0f;
    // Coin and note are both glowing and flat, so they blend additively without being round.
    particles.additive = glowing.count(model.style) > 0;
    particles.round = flat.count(model.style) == 0;
    if (flat.count(model.style))
        particles.startAngularSpeed = {-8.0f, 8.0f};
}

} // namespace Zibbet
