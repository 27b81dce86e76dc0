// Every catalogue item paints its own look, and a stage without a GL context builds none.
#include "../match/MatchWorld.h"

#include "content/PatternPainter.h"
#include "devkit/ShotDirector.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace Zibbet;

namespace {

// Mean per-channel difference of two pictures of the same size, 0 … 255.
double Difference(const Engine::Bitmap& a, const Engine::Bitmap& b) {
    // Alpha counts as a channel too: opaque red against opaque blue differs by 255, 0, 255, 0, a
    // mean of 127.5. The loop runs over a's bytes, so b must be at least as large.
    double sum = 0.0;
    for (std::size_t i = 0; i < a.rgba.size(); ++i)
        sum += std::abs(static_cast<int>(a.rgba[i]) - static_cast<int>(b.rgba[i]));
    return sum / static_cast<double>(a.rgba.size());
}

struct Kind {
    const char* name;
    // A pointer to member picks the catalogue array, so one test body serves every kind.
    UnlockableContentArray GameAssets::*items;
    PatternCanvas canvas;
};

class ItemLook : public ::testing::TestWithParam<Kind> {};

TEST_P(ItemLook, EveryItemOfAKindPaintsDistinctly) {
    Testing::MatchWorld match;
    const auto& items = match.assets.*(GetParam().items);
    // With fewer than two items the loops below would compare nothing and pass.
    ASSERT_GT(items.size(), 1u);
    std::vector<Engine::Bitmap> looks;
    for (const auto& item : items)
        looks.push_back(PatternPainter::Paint(item->model.style, item->model.colors, GetParam().canvas));
    // Takes each pair once: four items make six comparisons. Between opaque pictures alpha adds
    // nothing, so a mean above 12 over four channels means above 16 over red, green and blue.
    for (std::size_t i = 0; i < looks.size(); ++i)
        for (std::size_t j = i + 1; j < looks.size(); ++j)
            EXPECT_GT(Difference(looks[i], looks[j]), 12.0) << items[i]->id << " and " << items[j]->id << " look alike";
}

// The last argument names the cases Bags and Boards in the test output. Such names must be unique
// and free of spaces and dashes.
INSTANTIATE_TEST_SUITE_P(Catalogue, ItemLook,
                         ::testing::Values(Kind{"Bags", &GameAssets::unlockableBagScriptableArray, {32, 32, 0.93f, {0.5f, 0.5f}, 0.0f}},
                                           Kind{"Boards", &GameAssets::unlockableBoardScriptableArray,
                                                {32, 64, 2.1f, {0.5f, 0.35f}, 0.14f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ItemLookPainter, UnknownStyleStillPaintsThePalette) {
    const Engine::Bitmap image = PatternPainter::Paint("no-such-style", {{1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f}}, {16, 16});
    // Red, the first colour, lands in the middle and blue, the second, in the corner, so both
    // palette entries are used.
    EXPECT_EQ(image.Pixel(8, 8), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(image.Pixel(0, 0), glm::u8vec4(0, 0, 255, 255));
    const Engine::Bitmap empty = PatternPainter::Paint("plain", {}, {4, 4});
    EXPECT_EQ(empty.width, 4) << "an item without colours paints white, not nothing";
}

TEST(ItemLookHeadless, LevelsAndItemsBuildNoMeshesWithoutAGraphicsContext) {
    Testing::MatchWorld match;
    ClassicLevel* level = match.Load(0);
    ASSERT_NE(level, nullptr);
    // Plays on until everything is built; on an emptier stage the checks for missing meshes would
    // prove little.
    ASSERT_TRUE(ShotDirector(match).ToWaitView()) << "the board, bags and characters are all on stage by now";
    EXPECT_TRUE(level->gameObject().GetComponentsInChildren<Engine::MeshRenderer>(true).empty());
    EXPECT_TRUE(level->gameObject().GetComponentsInChildren<Engine::ParticleSystem>(true).empty());
    ASSERT_NE(level->currentBoard(), nullptr);
    EXPECT_FALSE(level->currentBoard()->transform().Find("DeckVisual"));
}

} // namespace
