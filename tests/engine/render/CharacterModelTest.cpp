/*
 * Builds figures with CharacterModel and checks them by their world positions and the paths of
 * their parts. WorldBounds gathers the box around every MeshRenderer below the root, which gives
 * the height and the footing without knowing the parts. The other tests look up pivots by path,
 * such as Body/Head/Cap, so those names and their nesting are part of what the model promises.
 */
#include "engine/core/World.h"
#include "engine/render/CharacterModel.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// The figure's extent in world space, from every part's mesh bounds.
std::pair<glm::vec3, glm::vec3> WorldBounds(const GameObject& root) {
    // The box starts inside out, so the first corner replaces both ends.
    glm::vec3 low(1e9f), high(-1e9f);
    for (const MeshRenderer* renderer : root.GetComponentsInChildren<MeshRenderer>()) {
        const glm::mat4 model = renderer->transform().localToWorldMatrix();
        // Each bit of i picks the low or high end on one axis: i = 5 takes b.x, a.y and b.z. All
        // eight corners are needed because a turned part can have its lowest point at any of them.
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 a = renderer->mesh->boundsMin(), b = renderer->mesh->boundsMax();
            const glm::vec3 corner(model * glm::vec4(i & 1 ? b.x : a.x, i & 2 ? b.y : a.y, i & 4 ? b.z : a.z, 1.0f));
            low = glm::min(low, corner);
            high = glm::max(high, corner);
        }
    }
    return {low, high};
}

} // namespace

TEST(CharacterModel, StandsOnItsFeetAtTheRequestedHeight) {
    for (float height : {1.2f, 1.8f, 2.1f}) {
        SCOPED_TRACE(height);
        World world;
        CharacterLook look;
        look.height = height;
        auto& figure = CharacterModel::Build(look);
        figure.transform().SetPosition({3, 0, 0});
        const auto [low, high] = WorldBounds(figure);
        EXPECT_NEAR(low.y, 0.0f, 0.02f);
        // The tolerance grows with the figure: 4% of 1.8 is 0.072.
        EXPECT_NEAR(high.y, height, height * 0.04f);
        // The figure was moved to x = 3, so the middle of its bounds shows that the parts follow
        // the root and sit evenly about it.
        EXPECT_NEAR((low.x + high.x) * 0.5f, 3.0f, 0.05f);
        EXPECT_EQ(figure.transform().localScale(), glm::vec3(1.0f)) << "the root stays unscaled for the game to move";
    }
}

TEST(CharacterModel, ArmsSwingFromTheirShouldersAndTheHeadTurns) {
    World world;
    auto& figure = CharacterModel::Build({}, nullptr, "Player");
    EXPECT_EQ(figure.name(), "Player");
    for (const char* pivot : {"Body/ShoulderLeft", "Body/ShoulderRight", "Body/Head"})
        ASSERT_NE(figure.transform().Find(pivot), nullptr) << pivot;
    Transform& shoulder = *figure.transform().Find("Body/ShoulderRight");
    Transform& hand = *figure.transform().Find("Body/ShoulderRight/Hand");
    const glm::vec3 handAt = hand.position(), shoulderAt = shoulder.position();
    EXPECT_LT(handAt.y, shoulderAt.y - 0.4f) << "arms hang down";
    // Half a turn about the x axis carries the hanging hand over to the other side of the
    // shoulder. Hand and shoulder are references, so later calls to position() see the new pose,
    // while handAt and shoulderAt keep the old one.
    shoulder.SetLocalEulerAngles({-180.0f, 0.0f, 0.0f}); // straight up
    EXPECT_GT(hand.position().y, shoulderAt.y + 0.4f);
    EXPECT_EQ(shoulder.position(), shoulderAt) << "the arm turns about the shoulder";
    // A pure turn keeps the distance to the pivot, so a change here would mean that the arm was
    // stretched or moved.
    EXPECT_NEAR(glm::distance(hand.position(), shoulderAt), glm::distance(handAt, shoulderAt), 1e-4f);
}

TEST(CharacterModel, CapOrHairAsTheLookSays) {
    World world;
    CharacterLook look;
    look.cap = true;
    auto& capped = CharacterModel::Build(look);
    EXPECT_NE(capped.transform().Find("Body/Head/Cap"), nullptr);
    EXPECT_EQ(capped.transform().Find("Body/Head/Hair"), nullptr);
    look.cap = false;
    auto& bare = CharacterModel::Build(look);
    EXPECT_EQ(bare.transform().Find("Body/Head/Cap"), nullptr);
    auto* hair = bare.transform().Find("Body/Head/Hair");
    ASSERT_NE(hair, nullptr);
    // The hair takes its colour from the look, which was not set here and so holds the default.
    EXPECT_EQ(hair->gameObject().GetComponent<MeshRenderer>()->material->color, look.hair);
}
