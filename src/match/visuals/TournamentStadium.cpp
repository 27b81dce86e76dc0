/*
 * Creates the banners, podium and board emblem as scene objects and hands their renderers to the
 * level, which can then recolour them. Build is the entry: Banner and Podium return renderers in a
 * fixed slot order, and Emblem returns a single one. The order in those lists is a contract with
 * the level, so a part added or moved in them changes which one is painted. Each Build call
 * creates new objects, so it belongs once in a level's construction.
 */
#include "match/visuals/TournamentStadium.h"

#include "match/MatchTuning.h"
#include "match/TournamentLevel.h"
#include "match/visuals/VisualParts.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"

#include <cmath>

namespace Zibbet {

namespace {

using T = MatchTuning;

constexpr float BANNER_Z = 27.0f, BANNER_X = 5.2f;
constexpr glm::vec2 CLOTH{3.0f, 2.0f};
constexpr float EMBLEM_DIAMETER = 1.7f;
constexpr float EMBLEM_BEFORE_HOLE = 2.45f; // metres down the deck from the hole

// The result of GetComponent can be dereferenced because Place adds a MeshRenderer to each object
// it makes. Scale and shadow casting stay at Place's defaults, so these parts cast shadows.
Engine::MeshRenderer& Part(const std::string& name, Engine::Transform& parent, std::shared_ptr<Engine::Mesh> mesh,
                           std::shared_ptr<Engine::Material> material, glm::vec3 position, glm::vec3 euler = glm::vec3(0.0f)) {
    return *VisualParts::Place(name, parent, std::move(mesh), std::move(material), position, euler).GetComponent<Engine::MeshRenderer>();
}

// The cloth faces the throwers; its picture stands upright.
std::shared_ptr<Engine::Material> Cloth() {
    // Each call makes a new material, so the two banners can carry separate pictures. Both sides
    // are drawn, which keeps the cloth visible from behind.
    auto material = VisualParts::Matte(glm::vec4(1.0f), 0.05f);
    material->doubleSided = true;
    return material;
}

// Returns the crossbar first, then the trim if there is one, then the cloth, so the cloth is at
// index 1 without trim and 2 with it. The two uprights are left out of the list but share the
// crossbar's material.
std::vector<Engine::MeshRenderer*> Banner(Engine::GameObject& root, const char* name, float x, bool trimmed) {
    auto& banner = Engine::GameObject::Create(name, &root.transform());
    banner.transform().SetLocalPosition({x, 0.0f, BANNER_Z});
    const float top = 4.6f;
    std::vector<Engine::MeshRenderer*> slots;
    const auto metal = VisualParts::Matte({0.22f, 0.24f, 0.3f, 1.0f}, 0.4f);
    auto& poles = Part("Poles", banner.transform(), Engine::MeshFactory::Box({CLOTH.x + 0.3f, 0.12f, 0.12f}), metal, {0.0f, top, 0.0f});
    for (float side : {-1.0f, 1.0f})
        Part("Pole", banner.transform(), Engine::MeshFactory::Cylinder(0.07f, top), metal, {side * (CLOTH.x * 0.5f + 0.1f), top * 0.5f, 0.0f});
    slots.push_back(&poles);
    if (trimmed)
        slots.push_back(&Part("Trim", banner.transform(), Engine::MeshFactory::Box({CLOTH.x, 0.22f, 0.06f}),
                              VisualParts::Matte({0.96f, 0.78f, 0.2f, 1.0f}, 0.5f), {0.0f, top - 0.2f, -0.04f}));
    // Tipping the flat plane by -90 degrees turns its upper side to -z. The cloth's top edge is at
    // 4.28, just under the trim's lower edge at 4.29, and it hangs at the same height when there
    // is no trim.
    slots.push_back(&Part("Cloth", banner.transform(), Engine::MeshFactory::Plane(CLOTH), Cloth(),
                          {0.0f, top - 0.32f - CLOTH.y * 0.5f, -0.05f}, {-90.0f, 0.0f, 0.0f}));
    return slots;
}

// Gold, silver and bronze in light shades: the opponent's colour takes over their brightness.
std::vector<Engine::MeshRenderer*> Podium(Engine::GameObject& root) {
    auto& podium = Engine::GameObject::Create("Podium", &root.transform());
    podium.transform().SetLocalPosition({0.3f, 0.0f, -5.0f});
    // The list order is also the slot order. Steps 1.5 wide at -1.5, 0 and 1.5 meet edge to edge,
    // and half of each height as y puts them on the ground.
    const struct {
        const char* name;
        float x, height;
        glm::vec4 color;
    } steps[] = {{"First", 0.0f, 1.1f, {1.0f, 0.92f, 0.6f, 1.0f}},
                 {"Second", -1.5f, 0.75f, {0.9f, 0.92f, 0.95f, 1.0f}},
                 {"Third", 1.5f, 0.5f, {0.92f, 0.75f, 0.55f, 1.0f}}};
    std::vector<Engine::MeshRenderer*> slots;
    for (const auto& step : steps)
        slots.push_back(&Part(step.name, podium.transform(), Engine::MeshFactory::Box({1.5f, step.height, 1.4f}),
                              VisualParts::Matte(step.color, 0.2f), {step.x, step.height * 0.5f, 0.0f}));
    return slots;
}

// A round spot on the deck, below the hole, lying on the slope.
Engine::MeshRenderer& Emblem(TournamentLevel& level) {
    Engine::Transform& stand = *level.m_boardMeshParent->parent();
    const float slope = glm::radians(T::BOARD_SLOPE_DEGREES);
    // The distance is taken along z, so the drop is its product with the slope's tangent: a slope
    // of 10 degrees would lower the spot by about 0.43. The extra 0.012 lifts it off the deck so
    // the two surfaces do not flicker.
    const float height = T::BOARD_HOLE_HEIGHT - EMBLEM_BEFORE_HOLE * std::tan(slope) + 0.012f;
    auto material = VisualParts::Matte(glm::vec4(1.0f), 0.1f);
    // Lets the deck show through where the emblem's picture is clear.
    material->blendMode = Engine::BlendMode::Transparent;
    return Part("BoardEmblem", stand, Engine::MeshFactory::Plane(glm::vec2(EMBLEM_DIAMETER)), material,
                {0.0f, height, T::BOARD_HOLDER_Z - EMBLEM_BEFORE_HOLE}, {-T::BOARD_SLOPE_DEGREES, 0.0f, 0.0f});
}

} // namespace

void TournamentStadium::Build(Engine::GameObject& levelRoot, TournamentLevel& level) {
    level.leftBanner = Banner(levelRoot, "LeftBanner", -BANNER_X, false);
    level.rightBanner = Banner(levelRoot, "RightBanner", BANNER_X, true);
    level.m_stadiumPodium = Podium(levelRoot);
    // Emblem dereferences this parent without a check of its own. When either link is missing,
    // m_boardEmblem is left as it was.
    if (level.m_boardMeshParent && level.m_boardMeshParent->parent())
        level.m_boardEmblem = &Emblem(level);
}

} // namespace Zibbet
