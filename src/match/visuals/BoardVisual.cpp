/*
 * Turns the physics' measurements into a drawn board: a tilted parent with its origin at the hole,
 * and the deck, apron and well floor placed under it. The shape, the deck mesh and the frame mesh
 * are made on the first build and shared by later ones, while the deck's paint is cached by key.
 * What varies between boards is the materials.
 */
#include "match/visuals/BoardVisual.h"

#include "match/visuals/BoardMeshes.h"

#include "match/MatchTuning.h"
#include "content/PatternPainter.h"
#include "match/visuals/VisualParts.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/Texture.h"

#include <cmath>
#include <map>

namespace Zibbet {

namespace {

using T = MatchTuning;

CornholeBoardShape DeckShape() {
    const float slope = glm::radians(T::BOARD_SLOPE_DEGREES);
    CornholeBoardShape shape;
    shape.width = 2.0f * T::BOARD_HALF_WIDTH;
    // The front and back distances run along the ground, so dividing by the cosine gives the
    // length along the slope. At 10 degrees, for example, 4 m of ground needs about 4.06 m of
    // deck.
    shape.length = (T::BOARD_FRONT + T::BOARD_BACK) / std::cos(slope);
    shape.deckThickness = T::BOARD_DECK_THICKNESS;
    // The round hole fits inside the physics' square opening, so a bag never rests on painted air.
    shape.holeDiameter = 2.0f * T::BOARD_HOLE_HALF * 0.98f;
    shape.holeCentreFromFarEnd = T::BOARD_BACK / std::cos(slope);
    shape.frameHeight = 0.32f;
    shape.frameThickness = 0.1f;
    shape.legs = true;
    // The far end stands higher than the hole by the climb over BOARD_BACK, and the legs have to
    // cover both heights.
    shape.legLength = T::BOARD_HOLE_HEIGHT + std::tan(slope) * T::BOARD_BACK;
    shape.holeSegments = 48;
    return shape;
}

std::shared_ptr<Engine::Texture> DeckPaint(const ContentModel& model, const CornholeBoardShape& shape,
                                           const std::string& cacheKey) {
    static std::map<std::string, std::shared_ptr<Engine::Texture>> decks;
    // The key alone picks the picture, so a second model under a used key gets the first one's
    // paint. This refers to the map's own slot, and filling it keeps the texture for later calls.
    auto& deck = decks[cacheKey];
    if (!deck) {
        // Row 0 of the picture is the far end of the deck.
        PatternCanvas canvas{256, 512, shape.length / shape.width, {0.5f, shape.holeCentreFromFarEnd / shape.length},
                             shape.holeDiameter * 0.5f / shape.width};
        deck = std::make_shared<Engine::Texture>(PatternPainter::Paint(model.style, model.colors, canvas));
    }
    return deck;
}

} // namespace

void BoardVisual::Build(Engine::GameObject& root, const ContentModel& model, const std::string& cacheKey) {
    static const CornholeBoardShape shape = DeckShape();
    static const auto deckMesh = BoardMeshes::CornholeDeck(shape);
    static const auto frameMesh = BoardMeshes::CornholeFrame(shape);

    auto& tilted = Engine::GameObject::Create("DeckVisual", &root.transform());
    tilted.transform().SetLocalPosition({0.0f, T::BOARD_HOLE_HEIGHT, 0.0f});
    // The negative turn about x lifts the +z end.
    tilted.transform().SetLocalRotation(glm::angleAxis(-glm::radians(T::BOARD_SLOPE_DEGREES), glm::vec3(1.0f, 0.0f, 0.0f)));
    // Puts the hole's centre on the pivot, so the tilt leaves it in place. With the default shape
    // the meshes move 0.61 - 0.2286 = 0.3814 m towards the near end.
    const glm::vec3 toHole = -shape.holeCentre();

    auto deck = Engine::Material::Create(glm::vec4(1.0f), DeckPaint(model, shape, cacheKey));
    const bool shiny = model.style == "metal" || model.style == "marble" || model.style == "neon" || model.style == "painted";
    deck->specular = shiny ? 0.6f : 0.25f;
    deck->smoothness = shiny ? 0.75f : 0.45f;
    if (model.style == "neon")
        deck->emission = glm::vec3(0.12f);
    VisualParts::Place("Deck", tilted.transform(), deckMesh, deck, toHole);
    VisualParts::Place("Apron", tilted.transform(), frameMesh, VisualParts::Matte(model.Color(2), 0.15f), toHole);
    // The dark floor of the well, so the hole reads as a hole and a holed bag still shows in it.
    VisualParts::Place("Well", tilted.transform(), Engine::MeshFactory::Cylinder(shape.holeDiameter * 0.55f, 0.02f, 32),
                       VisualParts::Matte({0.06f, 0.05f, 0.04f, 1.0f}, 0.0f), {0.0f, -T::BOARD_CATCH_DEPTH - 0.01f, 0.0f},
                       glm::vec3(0.0f), glm::vec3(1.0f), false);
}

} // namespace Zibbet
