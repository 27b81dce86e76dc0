/*
 * Assembles a figure as a tree of objects: an unscaled root, a scaled body, and pivots for the
 * shoulders and head that carry the visible parts. Meshes are shared by all figures, while
 * materials are made anew in each Build, so recolouring one figure leaves the others alone.
 * Offsets and mesh sizes are in the modelled space, before the body's scale, with the soles at y =
 * 0.
 */
#include "engine/render/CharacterModel.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"

namespace Engine {

namespace {

// One mesh per kind of part, used for both left and right. The sizes fit the offsets in Build, so
// a change here usually needs one there too.
struct Parts {
    std::shared_ptr<Mesh> leg = MeshFactory::Capsule(0.085f, 0.86f, 20);
    std::shared_ptr<Mesh> shoe = MeshFactory::RoundedBox({0.16f, 0.1f, 0.28f}, 0.045f, 3);
    std::shared_ptr<Mesh> torso = MeshFactory::Capsule(0.22f, 0.78f, 28);
    std::shared_ptr<Mesh> arm = MeshFactory::Capsule(0.065f, 0.62f, 16);
    std::shared_ptr<Mesh> hand = MeshFactory::Sphere(0.07f, 16, 10);
    std::shared_ptr<Mesh> head = MeshFactory::Sphere(0.17f, 28, 18);
    std::shared_ptr<Mesh> eye = MeshFactory::Sphere(0.022f, 10, 6);
    std::shared_ptr<Mesh> hair = MeshFactory::Sphere(0.178f, 28, 18);
    std::shared_ptr<Mesh> capCrown = MeshFactory::Sphere(0.182f, 28, 18);
    std::shared_ptr<Mesh> capBrim = MeshFactory::Cylinder(0.13f, 0.02f, 24);
    std::shared_ptr<Mesh> neck = MeshFactory::Cylinder(0.07f, 0.12f, 16);
    std::shared_ptr<Mesh> nose = MeshFactory::Sphere(0.03f, 12, 8);
    std::shared_ptr<Mesh> ear = MeshFactory::Sphere(0.035f, 12, 8);
    std::shared_ptr<Mesh> mouth = MeshFactory::Capsule(0.012f, 0.07f, 8);
    std::shared_ptr<Mesh> contactShadow = MeshFactory::Disc(0.42f, 24, true);
};

const Parts& SharedParts() {
    // Built on the first call and kept until the program exits.
    static const Parts parts;
    return parts;
}

GameObject& Part(const std::string& name, Transform& parent, const std::shared_ptr<Mesh>& mesh,
                 const std::shared_ptr<Material>& material, const glm::vec3& position,
                 const glm::vec3& scale = glm::vec3(1.0f)) {
    auto& object = GameObject::Create(name, &parent);
    object.transform().SetLocalPosition(position);
    object.transform().SetLocalScale(scale);
    object.AddComponent<MeshRenderer>(mesh, material);
    return object;
}

// Returns a new material each time; callers may adjust it, as Build does for the eyes.
std::shared_ptr<Material> Cloth(const glm::vec4& color, float specular) {
    auto material = Material::Create(color);
    material->specular = specular;
    material->smoothness = 0.3f;
    return material;
}

} // namespace

GameObject& CharacterModel::Build(const CharacterLook& look, Transform* parent, const std::string& name) {
    const Parts& parts = SharedParts();
    const auto skin = Cloth(look.skin, 0.25f), shirt = Cloth(look.shirt, 0.15f), trousers = Cloth(look.trousers, 0.1f);
    const auto shoes = Cloth(look.shoes, 0.3f), hair = Cloth(look.hair, 0.35f), cap = Cloth(look.capColor, 0.2f);
    const auto eyes = Cloth({0.08f, 0.08f, 0.1f, 1.0f}, 0.8f);
    eyes->smoothness = 0.9f;

    auto& root = GameObject::Create(name, parent);
    // The figure is modelled 1.9 m from soles to crown; a body object carries the scale so the
    // root stays unscaled.
    constexpr float kModelledHeight = 1.9f;
    auto& body = GameObject::Create("Body", &root.transform());
    // The default height gives 1.8 / 1.9 = 0.947. The lower limit of 0.1 keeps the scale from
    // reaching zero or turning the figure inside out.
    body.transform().SetLocalScale(glm::vec3(std::max(look.height, 0.1f) / kModelledHeight));
    Transform& frame = body.transform();

    // The sign picks both the name and the x offset, which keeps the two sides mirrored.
    for (float side : {-1.0f, 1.0f}) {
        Part(side < 0 ? "LegLeft" : "LegRight", frame, parts.leg, trousers, {side * 0.1f, 0.48f, 0.0f});
        Part(side < 0 ? "ShoeLeft" : "ShoeRight", frame, parts.shoe, shoes, {side * 0.1f, 0.05f, 0.04f});
    }
    Part("Torso", frame, parts.torso, shirt, {0.0f, 1.18f, 0.0f}, {1.0f, 1.0f, 0.8f});
    Part("Neck", frame, parts.neck, skin, {0.0f, 1.56f, 0.0f});
    for (float side : {-1.0f, 1.0f}) {
        // The pivot sits at the joint and the arm and hand hang below it, so rotating this one
        // object swings both.
        auto& shoulder = GameObject::Create(side < 0 ? "ShoulderLeft" : "ShoulderRight", &frame);
        shoulder.transform().SetLocalPosition({side * 0.27f, 1.42f, 0.0f});
        // Opposite signs tilt both arms away from the torso: 8 degrees moves a hand, 0.58 below
        // the pivot, about 0.08 outwards.
        shoulder.transform().SetLocalEulerAngles({0.0f, 0.0f, side * 8.0f});
        Part("Arm", shoulder.transform(), parts.arm, shirt, {0.0f, -0.26f, 0.0f});
        Part("Hand", shoulder.transform(), parts.hand, skin, {0.0f, -0.58f, 0.0f});
    }
    auto& head = GameObject::Create("Head", &frame);
    // Everything on the face is placed relative to this centre and turns with it.
    head.transform().SetLocalPosition({0.0f, 1.72f, 0.0f});
    Part("Face", head.transform(), parts.head, skin, {0.0f, 0.0f, 0.0f});
    for (float side : {-1.0f, 1.0f})
        Part(side < 0 ? "EyeLeft" : "EyeRight", head.transform(), parts.eye, eyes, {side * 0.06f, 0.02f, 0.155f},
             {1.0f, 1.4f, 0.6f});
    Part("Nose", head.transform(), parts.nose, skin, {0.0f, -0.025f, 0.168f}, {1.0f, 0.9f, 1.0f});
    for (float side : {-1.0f, 1.0f})
        Part(side < 0 ? "EarLeft" : "EarRight", head.transform(), parts.ear, skin, {side * 0.168f, 0.0f, 0.0f},
             {0.6f, 1.0f, 0.9f});
    auto& mouth = Part("Mouth", head.transform(), parts.mouth, eyes, {0.0f, -0.085f, 0.145f}, {1.0f, 1.0f, 0.6f});
    // The capsule stands upright, so a quarter turn lays it across the face. Scale applies before
    // rotation, so the 0.6 still flattens it in depth.
    mouth.transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    if (look.cap) {
        Part("Cap", head.transform(), parts.capCrown, cap, {0.0f, 0.05f, -0.005f}, {1.0f, 0.7f, 1.0f});
        Part("Brim", head.transform(), parts.capBrim, cap, {0.0f, 0.07f, 0.16f}, {1.0f, 1.0f, 1.0f});
    } else {
        // Slightly larger than the head and shifted up and back: it covers the crown, but its
        // front at 0.178 - 0.02 = 0.158 stays behind the face's 0.17.
        Part("Hair", head.transform(), parts.hair, hair, {0.0f, 0.035f, -0.02f}, {1.02f, 0.85f, 1.0f});
    }
    // A soft dark patch on the ground keeps the figure standing on it whichever way the sun falls.
    auto shade = Material::Create({0.0f, 0.0f, 0.0f, 0.3f});
    shade->unlit = true;
    // Raised just above the ground so the two surfaces don't flicker through each other.
    auto& contact = Part("ContactShadow", frame, parts.contactShadow, shade, {0.0f, 0.012f, 0.0f});
    // The patch is itself a painted shadow, so it must not cast another.
    contact.GetComponent<MeshRenderer>()->castShadows = false;
    return root;
}

} // namespace Engine
