/*
 * Checks how a list of nicknames is loaded from a text asset and drawn from. Init reads the asset
 * from the current assets folder into state shared by the whole process, so a test first points
 * the folder at its own text and then calls Init. The fixture puts both the folder and the names
 * back afterwards.
 */
#include "core/NicknameGenerator.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/AssetsFolder.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileIO.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Zibbet::NicknameGenerator;

class NicknameGeneratorTest : public ::testing::Test {
protected:
    // The path goes back first, since Init reads from whatever folder is set at that moment; the
    // next test then starts from the shipped names.
    ~NicknameGeneratorTest() override {
        Engine::AssetsFolder::SetPath(m_shipped);
        NicknameGenerator::Init();
    }

    // Points the assets at a folder of this test's own holding a "nicknames" text.
    void UseText(const std::string& text) {
        const auto folder = Engine::DataFolder::Path() / "assets";
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(Engine::FileIO::WriteAtomic(folder / "nicknames", text));
        Engine::AssetsFolder::SetPath(folder);
    }

    std::filesystem::path m_shipped = Engine::AssetsFolder::Path();
};

TEST_F(NicknameGeneratorTest, SplitsAtEveryLineFeedKeepingEmptyPieces) {
    struct Case {
        const char* text;
        std::vector<std::string> expected;
    };
    // A text with n line feeds gives n + 1 names, so a lone line feed gives two empty ones.
    const Case cases[] = {
        {"Ann\nBob\nCy", {"Ann", "Bob", "Cy"}},
        {"Ann\nBob\n", {"Ann", "Bob", ""}},
        {"Ann\n\nBob", {"Ann", "", "Bob"}},
        {"Solo", {"Solo"}},
        {"\n", {"", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        UseText(c.text);
        NicknameGenerator::Init();
        EXPECT_EQ(NicknameGenerator::nicknames(), c.expected);
    }
}

TEST_F(NicknameGeneratorTest, DrawsEveryNameUniformly) {
    UseText("a\nb\nc\nd");
    NicknameGenerator::Init();
    // The fixed seed keeps the counts the same from run to run. 4000 draws over four names average
    // 1000 each with a standard deviation of about 27, so a tolerance of 150 leaves wide room for
    // chance but not for a clearly skewed draw.
    Engine::Random::Seed(7);
    std::map<std::string, int> draws;
    for (int i = 0; i < 4000; ++i)
        ++draws[NicknameGenerator::GetRandomNickname()];
    ASSERT_EQ(draws.size(), 4u);
    for (const auto& [name, count] : draws)
        EXPECT_NEAR(count, 1000, 150) << name;
}

TEST_F(NicknameGeneratorTest, AMissingOrEmptyAssetFallsBackToOneNameWithAnError) {
    for (const bool exists : {false, true}) {
        SCOPED_TRACE(exists ? "empty" : "missing");
        // Created anew in each pass, so the single line expected below belongs to this case alone.
        Engine::LogCapture log;
        if (exists)
            UseText("");
        else
            Engine::AssetsFolder::SetPath(Engine::DataFolder::Path() / "nowhere");
        NicknameGenerator::Init();
        EXPECT_EQ(NicknameGenerator::nicknames(), std::vector<std::string>{"Player"});
        EXPECT_EQ(NicknameGenerator::GetRandomNickname(), "Player");
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, Engine::Log::Level::Error);
    }
}

TEST_F(NicknameGeneratorTest, TheShippedListIsLongVariedAndClean) {
    NicknameGenerator::Init();
    const auto& names = NicknameGenerator::nicknames();
    EXPECT_GE(names.size(), 150u);
    const std::set<std::string> distinct(names.begin(), names.end());
    EXPECT_EQ(distinct.size(), names.size());
    for (const std::string& name : names) {
        EXPECT_FALSE(name.empty()); // so the file has no trailing line feed either
        EXPECT_LE(name.size(), 16u) << name;
        // Names are split at line feeds only, so an asset with CRLF endings would leave a \r on
        // its names.
        EXPECT_EQ(name.find_first_of(" \t\r"), std::string::npos) << name;
    }
    EXPECT_EQ(distinct.count(NicknameGenerator::GetRandomNickname()), 1u);
}

} // namespace
