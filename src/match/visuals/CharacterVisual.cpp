/*
 * Dresses a base figure for one catalogue item: colours and height go into the figure's look, the
 * style adds headwear, and the build widens the body. The bag is then hung in the left hand, and
 * last the character receives a hidden trophy and its animator. Each step finds its part by name
 * and the later ones depend on it, so a missing body, arm or bag ends the work early and leaves
 * the character without trophy and animator.
 */
#include "match/visuals/CharacterVisual.h"

#include "match/Character.h"
#include "match/visuals/CharacterAnimations.h"
#include "match/visuals/VisualParts.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/CharacterModel.h"
#include "engine/render/MeshFactory.h"


namespace Zibbet {

namespace {

using Engine::MeshFactory;

// Headwear on the head pivot, whose origin is the centre of a 0.17 m head.
void Headwear(const std::string& style, Engine::Transform& head, const ContentModel& model) {
    // Colour 4 is the accent and colour 3 the hair for every style; pieces that need another
    // finish make their own material below.
    const auto accent = VisualParts::Matte(model.Color(4), 0.2f);
    const auto hair = VisualParts::Matte(model.Color(3), 0.3f);
    // Fixes the parent to the head, so positions are offsets from its centre, with +z towards the
    // face, and the pieces follow the head's animation.
    auto place = [&](const char* name, std::shared_ptr<Engine::Mesh> mesh, const std::shared_ptr<Engine::Material>& material,
                     glm::vec3 position, glm::vec3 euler = glm::vec3(0.0f), glm::vec3 scale = glm::vec3(1.0f)) {
        VisualParts::Place(name, head, std::move(mesh), material, position, euler, scale);
    };
    // A style without a branch adds nothing, so a new name only leaves the head bare of extras.
    if (style == "visor") {
        place("VisorBand", MeshFactory::Cylinder(0.182f, 0.05f, 24), accent, {0.0f, 0.07f, 0.0f});
        // The brim is a thin disc pushed forward; its rear half is hidden inside the head, which
        // leaves a peak.
        place("VisorBrim", MeshFactory::Cylinder(0.12f, 0.015f, 20), accent, {0.0f, 0.06f, 0.17f}, glm::vec3(0.0f), {1.2f, 1.0f, 1.0f});
    } else if (style == "beanie") {
        place("Beanie", MeshFactory::Sphere(0.185f, 24, 14), accent, {0.0f, 0.06f, -0.005f}, glm::vec3(0.0f), {1.0f, 0.95f, 1.0f});
        // The fold uses a darker accent and a slightly larger radius than the cap, 0.19 against
        // 0.185, so it stands out as a rim.
        place("Fold", MeshFactory::Cylinder(0.19f, 0.06f, 24), VisualParts::Matte(model.Color(4) * 0.8f), {0.0f, 0.05f, 0.0f});
        place("Bobble", MeshFactory::Sphere(0.05f, 12, 8), hair, {0.0f, 0.25f, 0.0f});
    } else if (style == "flatcap") {
        // A sphere squashed to 45% of its height and stretched a little forward gives the low,
        // flat shape.
        place("Flatcap", MeshFactory::Sphere(0.19f, 24, 14), accent, {0.0f, 0.08f, 0.02f}, glm::vec3(0.0f), {1.05f, 0.45f, 1.15f});
    } else if (style == "ponytail") {
        place("Ponytail", MeshFactory::Capsule(0.05f, 0.3f, 12), hair, {0.0f, 0.0f, -0.2f}, {30.0f, 0.0f, 0.0f});
        place("Scrunchie", MeshFactory::Sphere(0.045f, 12, 8), accent, {0.0f, 0.1f, -0.17f});
    } else if (style == "helmet") {
        // The shell's radius of 0.24 clears the 0.17 head all round.
        place("Helmet", MeshFactory::Sphere(0.24f, 28, 18), VisualParts::Matte(model.Color(1), 0.5f), {0.0f, 0.02f, -0.01f});
        auto visor = VisualParts::Matte(model.Color(4), 0.9f);
        visor->smoothness = 0.9f;
        // The visor is a smaller sphere shifted forward: its front reaches 0.07 + 0.19 * 0.9 =
        // 0.241, about a centimetre past the shell's 0.23, so only a curved window shows.
        place("HelmetVisor", MeshFactory::Sphere(0.19f, 24, 14), visor, {0.0f, 0.01f, 0.07f}, glm::vec3(0.0f), {1.0f, 0.8f, 0.9f});
    } else if (style == "stetson") {
        place("HatBrim", MeshFactory::Cylinder(0.34f, 0.02f, 28), accent, {0.0f, 0.1f, 0.0f}, {-8.0f, 0.0f, 0.0f});
        place("HatCrown", MeshFactory::Cylinder(0.16f, 0.16f, 24), accent, {0.0f, 0.18f, 0.0f});
    } else if (style == "spiky") {
        for (int i = 0; i < 7; ++i) {
            // Seven spikes fan from -60 to 60 degrees in steps of 20. The same angle also varies
            // the pitch from -38 to -2, so they don't lie in one flat row.
            const float angle = -60.0f + 20.0f * static_cast<float>(i);
            place("Spike", VisualParts::Cone(0.05f, 0.16f, 8), hair, {0.0f, 0.12f, 0.0f}, {angle * 0.3f - 20.0f, 0.0f, angle});
        }
        place("Earring", MeshFactory::Sphere(0.02f, 8, 6), VisualParts::Matte(model.Color(4), 0.9f), {0.18f, -0.05f, 0.0f});
    } else if (style == "toque") {
        place("ToqueBand", MeshFactory::Cylinder(0.17f, 0.08f, 24), accent, {0.0f, 0.12f, 0.0f});
        place("ToquePuff", MeshFactory::Sphere(0.2f, 20, 12), accent, {0.0f, 0.3f, 0.0f}, glm::vec3(0.0f), {1.0f, 0.8f, 1.0f});
    } else if (style == "tricorne") {
        // A cylinder with three segments is a triangular prism, which makes the three-cornered
        // brim; the half turn swaps the sides its corners point to.
        place("Tricorne", MeshFactory::Cylinder(0.3f, 0.1f, 3), hair, {0.0f, 0.13f, 0.0f}, {0.0f, 180.0f, 0.0f});
        place("TricorneTop", MeshFactory::Sphere(0.16f, 20, 10), hair, {0.0f, 0.17f, 0.0f}, glm::vec3(0.0f), {1.0f, 0.7f, 1.0f});
        // Flattened in depth so that it lies on the face over one eye.
        place("EyePatch", MeshFactory::Sphere(0.04f, 10, 6), hair, {0.06f, 0.02f, 0.16f}, glm::vec3(0.0f), {1.0f, 1.0f, 0.4f});
    } else if (style == "mask") {
        place("Hood", MeshFactory::Sphere(0.19f, 24, 14), VisualParts::Matte(model.Color(1)), {0.0f, 0.02f, -0.02f});
        place("Headband", MeshFactory::Cylinder(0.195f, 0.05f, 24), accent, {0.0f, 0.1f, 0.0f});
        // The slit reaches 0.185 forward, past the hood's 0.17, and so shows through the cloth.
        place("EyeSlit", MeshFactory::Box({0.22f, 0.07f, 0.05f}), VisualParts::Matte(model.Color(0)), {0.0f, 0.02f, 0.16f});
    } else if (style == "pointed") {
        place("HatBrim", MeshFactory::Cylinder(0.3f, 0.02f, 28), accent, {0.0f, 0.1f, 0.0f});
        // The cone leans 10 degrees back, while the brim stays level.
        place("HatCone", VisualParts::Cone(0.18f, 0.5f, 20), accent, {0.0f, 0.1f, 0.0f}, {-10.0f, 0.0f, 0.0f});
        place("Beard", MeshFactory::Sphere(0.14f, 16, 10), hair, {0.0f, -0.15f, 0.08f}, glm::vec3(0.0f), {1.0f, 1.4f, 0.8f});
    } else if (style == "horned") {
        place("Helmet", MeshFactory::Sphere(0.19f, 24, 14), VisualParts::Matte(model.Color(4), 0.6f), {0.0f, 0.05f, 0.0f},
              glm::vec3(0.0f), {1.0f, 0.8f, 1.0f});
        // The sign mirrors both the position and the roll, so each horn leans 55 degrees outwards.
        for (float side : {-1.0f, 1.0f})
            place("Horn", VisualParts::Cone(0.05f, 0.22f, 10), VisualParts::Matte({0.95f, 0.92f, 0.8f, 1.0f}), {side * 0.16f, 0.1f, 0.0f},
                  {0.0f, 0.0f, -side * 55.0f});
        place("Beard", MeshFactory::Sphere(0.14f, 16, 10), VisualParts::Matte(model.Color(3)), {0.0f, -0.15f, 0.08f},
              glm::vec3(0.0f), {1.0f, 1.3f, 0.8f});
    } else if (style == "antenna") {
        // A box with a half width of 0.18 encloses the whole round head and replaces it to the
        // eye.
        place("RobotHead", MeshFactory::RoundedBox({0.36f, 0.34f, 0.36f}, 0.05f, 3), VisualParts::Matte(model.Color(1), 0.6f),
              {0.0f, 0.0f, -0.01f});
        // The eye strip is 0.02 deep and centred at 0.18, so its back rests on the box's front
        // face at 0.17.
        place("RobotEyes", MeshFactory::Box({0.26f, 0.06f, 0.02f}), VisualParts::Glow(model.Color(4), 0.8f), {0.0f, 0.03f, 0.18f});
        place("Antenna", MeshFactory::Cylinder(0.012f, 0.18f, 8), VisualParts::Matte(model.Color(2)), {0.0f, 0.26f, 0.0f});
        // The rod runs from 0.17, the top of the box, to 0.35, and the tip sits over its end.
        place("AntennaTip", MeshFactory::Sphere(0.035f, 10, 6), VisualParts::Glow(model.Color(4), 0.9f), {0.0f, 0.36f, 0.0f});
    } else if (style == "trucker") {
        // A slightly larger dome over the figure's own cap. LookOf gives that cap the shirt colour
        // for this style, so the accent panel stands apart from it.
        place("TruckerFront", MeshFactory::Sphere(0.186f, 24, 14), VisualParts::Matte(model.Color(4)), {0.0f, 0.06f, 0.01f},
              glm::vec3(0.0f), {1.0f, 0.72f, 1.0f});
    }
    // "cap" and "bare" are the figure's own cap and hair.
}

Engine::CharacterLook LookOf(const ContentModel& model) {
    Engine::CharacterLook look;
    look.skin = model.Color(0);
    look.shirt = model.Color(1);
    look.trousers = model.Color(2);
    look.hair = model.Color(3);
    // For a trucker the accent belongs to the front panel added in Headwear, so the cap beneath
    // takes the shirt colour.
    look.capColor = model.style == "trucker" ? model.Color(1) : model.Color(4);
    // Shoes are halfway between the trousers and near black: a trouser channel of 0.5 becomes 0.3.
    look.shoes = glm::mix(model.Color(2), glm::vec4(0.1f, 0.1f, 0.1f, 1.0f), 0.5f);
    // The built-in cap is worn only by these two styles; the others would have it poking through
    // their own headwear.
    look.cap = model.style == "cap" || model.style == "trucker";
    look.height = model.Parameter("height", 1.75f);
    return look;
}

// A golden cup on a dark plinth, in the holding hand; hidden until a tournament is won.
Engine::GameObject& Trophy(Engine::Transform& arm) {
    auto& trophy = Engine::GameObject::Create("Trophy", &arm);
    trophy.transform().SetLocalPosition({0.0f, -0.72f, 0.0f});
    // Turned over so that the cup stands upright once the victory clip raises the arm.
    trophy.transform().SetLocalEulerAngles({180.0f, 0.0f, 0.0f}); // the arm points down at rest
    const auto gold = VisualParts::Matte({1.0f, 0.78f, 0.2f, 1.0f}, 0.9f);
    const auto plinth = VisualParts::Matte({0.12f, 0.1f, 0.14f, 1.0f}, 0.3f);
    VisualParts::Place("Plinth", trophy.transform(), MeshFactory::Box({0.16f, 0.07f, 0.16f}), plinth, {0.0f, 0.0f, 0.0f});
    VisualParts::Place("Stem", trophy.transform(), MeshFactory::Cylinder(0.025f, 0.12f, 12), gold, {0.0f, 0.09f, 0.0f});
    // The cone is flipped to put its wide end up as the cup's mouth. Plinth, stem and cup are
    // stacked along y, so changing one height means moving the parts above it.
    VisualParts::Place("Cup", trophy.transform(), VisualParts::Cone(0.11f, 0.18f, 20), gold, {0.0f, 0.24f, 0.0f},
                       {180.0f, 0.0f, 0.0f});
    VisualParts::Place("HandleLeft", trophy.transform(), MeshFactory::Sphere(0.035f, 12, 8), gold, {-0.11f, 0.24f, 0.0f});
    VisualParts::Place("HandleRight", trophy.transform(), MeshFactory::Sphere(0.035f, 12, 8), gold, {0.11f, 0.24f, 0.0f});
    // Created up front but inactive, so showing it later takes no building.
    trophy.SetActive(false);
    return trophy;
}

} // namespace

void CharacterVisual::Build(Engine::GameObject& root, const ContentModel& model, Character* character,
                            Engine::Transform* bagInHand) {
    auto& figure = Engine::CharacterModel::Build(LookOf(model), &root.transform(), "Figure");
    // Scales the whole figure, headwear and arm included; the bag has to undo this further down.
    figure.transform().SetLocalScale(glm::vec3(STAGE_SCALE));
    Engine::Transform* body = figure.transform().Find("Body");
    if (!body)
        return;
    // Broader characters are broader, not taller.
    const float build = model.Parameter("build", 1.0f);
    // Multiplies the scale the body already has, so proportions set by the figure's builder are
    // kept.
    body->SetLocalScale(body->localScale() * glm::vec3(build, 1.0f, build));
    // A figure without a head simply goes without headwear and still gets its bag.
    if (Engine::Transform* hat = body->Find("Head"))
        Headwear(model.style, *hat, model);
    // The bag hangs in the outer hand, away from the bag waiting to be thrown.
    Engine::Transform* arm = body->Find("ShoulderLeft");
    // Trophy and animator come after this check, so a figure without a bag gets neither and stays
    // in its built pose.
    if (!arm || !bagInHand)
        return;
    // The arm hangs a little forward and the bag sits in its hand at its own size.
    arm->SetLocalEulerAngles({-20.0f, 0.0f, -10.0f});
    // From here the bag inherits the arm's movement and scale, so its position, rotation and scale
    // are all set anew, relative to the arm.
    bagInHand->SetParent(arm, false);
    bagInHand->SetLocalPosition({0.0f, -0.66f, 0.04f});
    bagInHand->SetLocalEulerAngles({20.0f, 0.0f, 90.0f}); // edge on, held by its seam
    // The body's height scale is read after the widening above, which leaves y untouched.
    const float scale = STAGE_SCALE * body->localScale().y;
    // Cancels the scales inherited from figure and body. With a total scale of 2 and a build of
    // 1.25 the bag gets 0.4, 0.5 and 0.4. A build of zero would divide by zero.
    bagInHand->SetLocalScale(glm::vec3(1.0f / (scale * build), 1.0f / scale, 1.0f / (scale * build)));
    if (!character)
        return;
    // The character keeps plain pointers to objects that belong to the figure's hierarchy, so they
    // are valid only as long as the figure exists.
    character->m_trophy = &Trophy(*arm);
    character->m_animator = &CharacterAnimations::Build(figure);
}

} // namespace Zibbet
