/*
 * Builds one money target, a hole or a pick-up, under a level's root. The trigger collider, the
 * money script, the label object and the particles are created in every case, while meshes and
 * badges depend on whether visuals are enabled. The script's fields are then pointed at these
 * parts, so the money logic finds them without searching. Child names matter as well, because the
 * collect animation addresses its targets by name.
 */
#include "match/MoneyTargetBuilder.h"

#include "match/CollectibleMoneyBig.h"
#include "match/CornholeMoney.h"
#include "match/visuals/MoneyLabelPainter.h"
#include "match/visuals/VisualParts.h"

#include "engine/anim/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"

#include <string>

namespace Zibbet {

namespace {

constexpr glm::vec4 GOLD{1.0f, 0.78f, 0.18f, 1.0f};
constexpr glm::vec4 DEEP_GOLD{0.85f, 0.55f, 0.08f, 1.0f};

Engine::ParticleSystem& Burst(Engine::GameObject& parent, const char* name, int count, bool looping) {
    auto& object = Engine::GameObject::Create(name, &parent.transform());
    auto& particles = object.AddComponent<Engine::ParticleSystem>();
    // A looping system starts by itself; a one-shot burst stays idle until something plays it. The
    // count changes meaning with it: 12 looping is a rate over time, while 40 one-shot is a single
    // release at time 0.
    particles.playOnAwake = looping;
    particles.looping = looping;
    particles.duration = 1.0f;
    if (looping)
        particles.rateOverTime = static_cast<float>(count);
    else
        particles.bursts.push_back({0.0f, count});
    particles.coneAngle = 60.0f;
    particles.startColor = GOLD;
    particles.randomColors = {GOLD, DEEP_GOLD, glm::vec4(1.0f, 0.95f, 0.6f, 1.0f)};
    particles.gravityModifier = looping ? 0.0f : 0.6f;
    particles.additive = looping;
    if (!looping) {
        // A fountain of gold that rises over the target and rains back, big enough to see from the throw.
        object.transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f}); // the cone opens along forward: point it up
        particles.coneAngle = 35.0f;
        particles.startSpeed = {3.0f, 5.5f};
        particles.startSize = {0.12f, 0.24f};
        particles.startLifetime = {0.8f, 1.3f};
        particles.gravityModifier = 1.0f;
        particles.endAlpha = 0.4f;
    }
    return particles;
}

// The value badge standing over a target, facing the thrower; unlit so it reads in any light.
void Badge(Engine::Transform& label, float value, float height) {
    const Engine::Bitmap image = MoneyLabelPainter::Paint(MoneyLabelPainter::Text(value));
    auto material = Engine::Material::Create(glm::vec4(1.0f), std::make_shared<Engine::Texture>(image));
    material->blendMode = Engine::BlendMode::Transparent;
    material->unlit = true;
    material->doubleSided = true;
    material->fog = false;
    // Keeps the painted bitmap's proportions: at a height of 0.5, an image of 200 by 100 pixels
    // gives a badge 1.0 wide.
    const float width = height * static_cast<float>(image.width) / static_cast<float>(image.height);
    VisualParts::Place("Badge", label, Engine::MeshFactory::Plane({width, height}), std::move(material), glm::vec3(0.0f),
                       {-90.0f, 0.0f, 0.0f}, glm::vec3(1.0f), false);
}

// The pick-up's "Collect": the coin swells, then shrinks away, and its badge with it.
void CollectAnimation(Engine::GameObject& root) {
    // The tracks find their targets by child name, so "Mesh" and "ValueLabel" must match the names
    // used in Build.
    auto& animator = root.AddComponent<Engine::Animator>();
    animator.AddState("Idle", Engine::AnimationClip("Idle", 1.0f, true));
    Engine::AnimationClip collect("Collect", 0.35f, false);
    // Grows to 1.35 at 0.12 s and reaches zero at 0.35 s, the clip's full length. The badge is
    // gone sooner, at 0.2 s. As the clip does not loop and both end at scale zero, the pick-up has
    // vanished by its end.
    collect.Track("Mesh", Engine::AnimatedProperty::Scale,
                  {{0.0f, glm::vec3(1.0f)}, {0.12f, glm::vec3(1.35f)}, {0.35f, glm::vec3(0.0f)}});
    collect.Track("ValueLabel", Engine::AnimatedProperty::Scale, {{0.0f, glm::vec3(1.0f)}, {0.2f, glm::vec3(0.0f)}});
    animator.AddState("Collected", std::move(collect));
    animator.AddTransition("Collect", "Collected", 0.0f);
}

} // namespace

Engine::GameObject& MoneyTargetBuilder::Build(Engine::GameObject& levelRoot, const MoneyTargetDefinition& target, int index) {
    const bool hole = target.kind == MoneyTargetDefinition::Kind::Hole;
    auto& root = Engine::GameObject::Create((hole ? "MoneyHole" : "MoneyPickup") + std::to_string(index), &levelRoot.transform());
    root.transform().SetLocalPosition(target.position);
    // Governs drawing only; a target without visuals can still be hit and still carries its value.
    const bool draw = VisualParts::Enabled();
    if (hole) {
        // Needed even when nothing is drawn, since the script keeps a pointer to its transform.
        auto& label = Engine::GameObject::Create("ValueLabel", &root.transform());
        label.transform().SetLocalPosition({0.0f, HOLE_LABEL_HEIGHT, 0.0f});
        auto& box = root.AddComponent<Engine::BoxCollider>();
        // Lifted by half its height, so the trigger stands on the target's position and reaches up
        // from it, not down.
        box.SetCenter({0.0f, HOLE_DEPTH * 0.5f, 0.0f});
        box.SetSize({HOLE_HALF * 2.0f, HOLE_DEPTH, HOLE_HALF * 2.0f});
        box.SetIsTrigger(true);
        auto& money = root.AddComponent<CornholeMoney>();
        money.m_value = target.value;
        money.m_collider = &box;
        money.m_tfmToTween = &label.transform();
        money.m_particleSystem = &Burst(root, "Burst", 40, false);
        if (draw) {
            VisualParts::Place("Rim", root.transform(), Engine::MeshFactory::Cylinder(HOLE_HALF + 0.12f, 0.06f),
                               VisualParts::Matte(GOLD, 0.6f), {0.0f, 0.03f, 0.0f});
            // The rim is a full cylinder from height 0 to 0.06. The dark disc lies just above it
            // at 0.065, so the two surfaces do not coincide, and being 0.12 smaller in radius it
            // leaves a gold ring visible.
            VisualParts::Place("Pit", root.transform(), Engine::MeshFactory::Disc(HOLE_HALF),
                               VisualParts::Matte({0.08f, 0.06f, 0.03f, 1.0f}), {0.0f, 0.065f, 0.0f});
            Badge(label.transform(), target.value, 0.56f);
        }
        return root;
    }
    const bool big = target.kind == MoneyTargetDefinition::Kind::BigPickup;
    auto& sphere = root.AddComponent<Engine::SphereCollider>();
    sphere.SetRadius(big ? BIG_PICKUP_RADIUS : PICKUP_RADIUS);
    sphere.SetIsTrigger(true);
    auto& mesh = Engine::GameObject::Create("Mesh", &root.transform());
    // Held as the base type so that both sizes share the field assignments below.
    CollectibleMoney& money = big ? root.AddComponent<CollectibleMoneyBig>() : root.AddComponent<CollectibleMoney>();
    money.m_value = target.value;
    money.m_collider = &sphere;
    money.m_mesh = &mesh.transform();
    money.m_particleSystem = &Burst(root, "Burst", big ? 60 : 30, false);
    // The cast is valid because the same flag chose the derived component above.
    if (big)
        static_cast<CollectibleMoneyBig&>(money).m_shinePS = &Burst(root, "Shine", 12, true);
    // The drawn coin's radius, chosen apart from the trigger's radius set above; changing one does
    // not change the other.
    const float radius = big ? 0.42f : 0.28f;
    // The badge is no child of the coin, which faces a random way: it keeps facing the thrower.
    auto& label = Engine::GameObject::Create("ValueLabel", &root.transform());
    // The badge's centre stays 0.25 above the coin's edge: 0.67 for a big coin and 0.53 for a
    // small one.
    label.transform().SetLocalPosition({0.0f, radius + 0.25f, 0.0f});
    // Must come before the next line, which fetches the animator that this call adds.
    CollectAnimation(root);
    money.m_animator = root.GetComponent<Engine::Animator>();
    if (draw) {
        // A coin standing on its edge, facing the thrower.
        VisualParts::Place("Coin", mesh.transform(), Engine::MeshFactory::Cylinder(radius, 0.06f), VisualParts::Matte(GOLD, 0.7f),
                           glm::vec3(0.0f), {90.0f, 0.0f, 0.0f});
        Badge(label.transform(), target.value, big ? 0.44f : 0.36f);
    }
    return root;
}

} // namespace Zibbet
