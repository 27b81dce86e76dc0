#include "match/BoardBuilder.h"

#include "match/Cornbag.h"
#include "match/MatchTuning.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"

#include <cmath>

namespace Zibbet {

namespace {

using T = MatchTuning;

void AddBox(Engine::GameObject& object, glm::vec3 center, glm::vec3 size, float friction, bool trigger = false) {
    auto& box = object.AddComponent<Engine::BoxCollider>();
    box.SetCenter(center);
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    box.SetMaterial({friction, 0.0f});
}

} // namespace

void BoardBuilder::Build(Engine::GameObject& board) {
    const float slope = glm::radians(T::BOARD_SLOPE_DEGREES);
    const float front = T::BOARD_FRONT / std::cos(slope); // along the deck
    const float back = T::BOARD_BACK / std::cos(slope);
    const float hole = T::BOARD_HOLE_HALF;
    const float width = 2.0f * T::BOARD_HALF_WIDTH;
    const float thick = T::BOARD_DECK_THICKNESS;
    const glm::vec3 deckPosition(0.0f, T::BOARD_HOLE_HEIGHT, 0.0f);
    const glm::quat deckTilt = glm::angleAxis(-slope, glm::vec3(1.0f, 0.0f, 0.0f)); // the back rises

    // The deck, in its own frame: the surface is y = 0, the hole's centre at the origin.
    auto& deck = Engine::GameObject::Create("Deck", &board.transform());
    deck.SetTag(Cornbag::PLATE_TAG);
    deck.transform().SetLocalPosition(deckPosition);
    deck.transform().SetLocalRotation(deckTilt);
    const float f = T::BOARD_FRICTION;
    AddBox(deck, {0.0f, -thick / 2, (-front - hole) / 2}, {width, thick, front - hole}, f);
    AddBox(deck, {0.0f, -thick / 2, (back + hole) / 2}, {width, thick, back - hole}, f);
    const float sideWidth = T::BOARD_HALF_WIDTH - hole;
    AddBox(deck, {-(hole + sideWidth / 2), -thick / 2, 0.0f}, {sideWidth, thick, 2 * hole}, f);
    AddBox(deck, {hole + sideWidth / 2, -thick / 2, 0.0f}, {sideWidth, thick, 2 * hole}, f);
    // The well under the hole: four walls and the catch a holed bag comes to rest on.
    const float depth = T::BOARD_CATCH_DEPTH;
    const float wall = 0.05f;
    AddBox(deck, {0.0f, -depth / 2, -hole - wall / 2}, {2 * hole, depth, wall}, f);
    AddBox(deck, {0.0f, -depth / 2, hole + wall / 2}, {2 * hole, depth, wall}, f);
    AddBox(deck, {-hole - wall / 2, -depth / 2, 0.0f}, {wall, depth, 2 * hole}, f);
    AddBox(deck, {hole + wall / 2, -depth / 2, 0.0f}, {wall, depth, 2 * hole}, f);
    AddBox(deck, {0.0f, -depth - thick / 2, 0.0f}, {2 * hole + 2 * wall, thick, 2 * hole + 2 * wall}, f);

    // The opening itself counts as plate, so a bag lying across the hole or deep in the well still
    // finds a plate within reach and scores by where it lies.
    auto& opening = Engine::GameObject::Create("HoleOpening", &board.transform());
    opening.SetTag(Cornbag::PLATE_TAG);
    opening.transform().SetLocalPosition(deckPosition);
    opening.transform().SetLocalRotation(deckTilt);
    AddBox(opening, {0.0f, (0.1f - depth) / 2, 0.0f}, {2 * hole, depth + 0.1f, 2 * hole}, 0.0f, true);

    // The front face a short bag bounces off; it is not part of the playing surface.
    const float frontHeight = T::BOARD_HOLE_HEIGHT - std::tan(slope) * T::BOARD_FRONT;
    auto& frame = Engine::GameObject::Create("Frame", &board.transform());
    AddBox(frame, {0.0f, frontHeight / 2, -T::BOARD_FRONT}, {width, frontHeight, 0.04f}, f);

    // Bags are checked for rest over the whole deck and inside the well.
    auto& zone = Engine::GameObject::Create(REST_ZONE_NAME, &board.transform());
    zone.transform().SetLocalPosition(deckPosition);
    zone.transform().SetLocalRotation(deckTilt);
    AddBox(zone, {0.0f, (0.6f - depth - thick) / 2, (back - front) / 2},
           {width + 0.2f, 0.6f + depth + thick, front + back + 0.2f}, 0.0f, true);
}

} // namespace Zibbet
