#include "core/SavedDatas.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/PlayerPrefs.h"
#include "publisher/remoteconfig/Cache.h"

#include <gtest/gtest.h>

// JSON that comes from outside the program nests no deeper than our formats: a deeper document is
// unreadable, as broken JSON is, instead of a stack overflow later on.
TEST(OutsideJsonDepthTest, EveryReaderTreatsADeepDocumentAsUnreadable) {
    const std::string deep = R"({"a":)" + std::string(80000, '[') + std::string(80000, ']') + "}";

    Zibbet::SavedDatas record;
    std::string error;
    EXPECT_FALSE(record.ApplyJson(deep, &error));
    EXPECT_EQ(error, "invalid JSON");

    EXPECT_EQ(Moxitune::Cache::Parse(deep), Moxitune::Cache::Parse("not json"));

    ASSERT_TRUE(Engine::FileIO::WriteAtomic(Engine::DataFolder::Path() / Engine::PlayerPrefs::FILENAME,
                                            R"({"sound":1,"deep":)" + std::string(80000, '[') +
                                                std::string(80000, ']') + "}"));
    Engine::PlayerPrefs::Reload();
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("sound")); // read as no preferences at all
    Engine::PlayerPrefs::Reload();
}
