// The opponents' flags painted from their patterns: every flag of the shipped catalogue shows its
// colours (no pattern collapses to a plain fill), the stripes run the way the pattern says, the
// badge is round, and an unknown pattern still paints.
#include "match/visuals/FlagPainter.h"

#include "content/GameAssets.h"
#include "content/GameAssetsLoader.h"

#include <gtest/gtest.h>

#include <set>

using namespace Zibbet;

namespace {

// Clamps first, so values outside 0 … 1 can't wrap when they become bytes, then rounds instead of
// cutting off: 0.33 × 255 = 84.15 gives 84 and 0.64 × 255 = 163.2 gives 163.
glm::u8vec4 Bytes(const glm::vec4& c) { return glm::u8vec4(glm::round(glm::clamp(c, 0.0f, 1.0f) * 255.0f)); }

// Compares as signed integers because a difference of bytes can be negative. Each channel, alpha
// included, may be off by 3: 84 against 87 is close, 84 against 88 isn't.
bool Close(glm::u8vec4 a, glm::u8vec4 b) { return glm::all(glm::lessThanEqual(glm::abs(glm::ivec4(a) - glm::ivec4(b)), glm::ivec4(3))); }

// The pattern doubles as the flag's name; the colours keep their order, on which the checks by
// position rely.
FederationInfo Flag(const std::string& pattern, std::vector<glm::vec4> colors) {
    FederationInfo info;
    info.name = pattern;
    info.flagPattern = pattern;
    info.flagColors = std::move(colors);
    return info;
}

// WHITE's single value fills all four channels, so it is opaque as well.
const glm::vec4 BLUE{0.0f, 0.33f, 0.64f, 1.0f}, WHITE{1.0f}, RED{0.94f, 0.25f, 0.21f, 1.0f};

TEST(FlagPainterTest, EveryCatalogueFlagShowsAtLeastTwoOfItsColours) {
    const GameAssets assets = GameAssetsLoader::LoadFromFolder(CORNHOLE_ASSETS_DIR);
    for (const auto* list : {&assets.federationInfos, &assets.nationInfos})
        for (const FederationInfo& info : *list) {
            SCOPED_TRACE(info.name + " (" + info.flagPattern + ")");
            // A flag with fewer than two listed colours could never pass the count below, so it
            // stops the test here with its name in the trace.
            ASSERT_GE(info.flagColors.size(), 2u);
            const Engine::Bitmap image = FlagPainter::Paint(info, 60, 40);
            // Holds indices into the flag's colour list, so a colour counts once however many
            // pixels show it.
            std::set<std::size_t> seen;
            for (int y = 0; y < image.height; ++y)
                for (int x = 0; x < image.width; ++x)
                    for (std::size_t c = 0; c < info.flagColors.size(); ++c)
                        if (Close(image.Pixel(x, y), Bytes(info.flagColors[c])))
                            seen.insert(c);
            EXPECT_GE(seen.size(), 2u);
            EXPECT_EQ(image.Pixel(30, 20).a, 255) << "flags are opaque";
        }
}

TEST(FlagPainterTest, StripesRunAsThePatternSays) {
    // The sample points lie near opposite ends. With equal bands on a 90 pixel wide flag the
    // stripes meet at 30 and 60, so x = 5 is in the first and x = 85 in the last.
    const struct {
        const char* pattern;
        glm::ivec2 first, last; // pixels of the first and the last colour on a 90 × 60 flag
    } cases[] = {
        {"vertical-tricolor", {5, 30}, {85, 30}},
        {"horizontal-tricolor", {45, 5}, {45, 55}},
        {"horizontal-bicolor", {45, 5}, {80, 55}},
        {"vertical-split", {5, 30}, {85, 30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        // Two-colour patterns get no white. BLUE is first and RED last in either list, so the same
        // two checks serve every case.
        const std::vector<glm::vec4> colors = std::string(c.pattern).find("bicolor") != std::string::npos ||
                                                      std::string(c.pattern) == "vertical-split"
                                                  ? std::vector<glm::vec4>{BLUE, RED}
                                                  : std::vector<glm::vec4>{BLUE, WHITE, RED};
        const Engine::Bitmap image = FlagPainter::Paint(Flag(c.pattern, colors), 90, 60);
        EXPECT_TRUE(Close(image.Pixel(c.first.x, c.first.y), Bytes(BLUE)));
        EXPECT_TRUE(Close(image.Pixel(c.last.x, c.last.y), Bytes(RED)));
    }
}

TEST(FlagPainterTest, TheBoardEmblemIsARoundBadgeWithAWhiteRim) {
    // On a 100 pixel badge the centre is (50, 50). The corner sample (2, 2) is about 68 pixels
    // away, beyond the radius of 50; (50, 3) is 47 away, just inside the edge; the two flag
    // samples lie 20 to either side.
    const Engine::Bitmap badge = FlagPainter::PaintEmblem(Flag("vertical-tricolor", {BLUE, WHITE, RED}), 100);
    EXPECT_EQ(badge.Pixel(2, 2).a, 0) << "transparent outside the circle";
    EXPECT_TRUE(Close(badge.Pixel(50, 3), glm::u8vec4(255))) << "the rim";
    EXPECT_TRUE(Close(badge.Pixel(30, 50), Bytes(BLUE))) << "the hoist's colour on the left";
    EXPECT_TRUE(Close(badge.Pixel(70, 50), Bytes(RED)));
}

TEST(FlagPainterTest, AnUnknownPatternOrNoColoursStillPaint) {
    // The fallback still uses the palette: the first colour near the corner, the second in the
    // middle.
    const Engine::Bitmap unknown = FlagPainter::Paint(Flag("griffin", {BLUE, RED}), 30, 20);
    EXPECT_TRUE(Close(unknown.Pixel(2, 2), Bytes(BLUE)));
    EXPECT_TRUE(Close(unknown.Pixel(15, 10), Bytes(RED)));
    const Engine::Bitmap bare = FlagPainter::Paint(Flag("cross", {}), 30, 20);
    // With no colours to take from, the middle is opaque white, compared exactly and without the
    // tolerance of Close.
    EXPECT_EQ(bare.Pixel(15, 10), glm::u8vec4(255));
    EXPECT_EQ(FlagPainter::Paint(Flag("star", {RED}), 0, -5).width, 1) << "a bad size paints one pixel";
}

} // namespace
