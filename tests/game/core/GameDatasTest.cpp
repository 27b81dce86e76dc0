/*
 * Checks how GameDatas reads, mends, changes and writes the player's save, using real files at
 * GameDatas::SavePath(). A test usually puts bytes there, calls LoadDatas, changes values through
 * setters and calls SaveDatas, which writes only after a load and only if a change has been noted.
 * Damaged input takes several paths: a bad value falls back to a default, an unreadable file is
 * moved aside, and one that cannot be opened stays where it is. Further tests cover values worked
 * out from the save, such as win rate, world rank and the daily gift, and the mending of times
 * that lie too far ahead.
 */
#include "support/TestListeners.h"
#include "content/GameAssets.h"
#include "core/ApplicationManager.h"
#include "core/GameDatas.h"
#include "core/MsNrbfString.h"

#include "SaveFileFixture.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

using namespace Zibbet;
using namespace std::string_literals;

namespace {

class GameDatasTest : public ::testing::Test {
protected:
    // The lengths matter more than the goals: on load a clear array is padded to the length of its
    // goal array, so a new player gets 3 entries for games won and 4 for the total score.
    GameDatasTest() {
        config.game.gameWonMissionGoalArray = {1, 5, 10};
        config.game.throwCountMissionGoalArray = {10, 50};
        config.game.cornholeCountMissionGoalArray = {1};
        config.game.totalScoreMissionGoalArray = {10, 100, 1000, 5000};
        config.game.tournamentDoneCountMissionGoalArray = {1, 3};
        config.game.contentUnlockedCountMissionGoalArray = {2, 4, 8};
    }
    // One test lends ApplicationManager a local catalogue, and another adds a load listener that
    // refers to a local, so both are dropped here.
    ~GameDatasTest() override {
        ApplicationManager::ClearServices();
        GameDatas::onLoadComplete.RemoveAll();
    }

    static void WriteFile(const std::string& bytes) { ASSERT_TRUE(Engine::FileIO::WriteAtomic(GameDatas::SavePath(), bytes)); }
    // A missing file gives a marker text instead of an exception, so a failed comparison shows
    // plainly that there was no file.
    static std::string FileBytes() { return Engine::FileIO::ReadAll(GameDatas::SavePath()).value_or("<none>"); }
    // Puts JSON into the save's binary wrapping. Below 128 bytes the length fits into one byte, so
    // the file is put together by hand from the fixture's first 22 bytes, the length, the text and
    // the end byte, without relying on the wrapping code. A text of 78 bytes gets a single length
    // byte of value 78. Longer texts need more length bytes and go through Wrap.
    static std::string SaveWithJson(const std::string& json) {
        return json.size() < 128 ? SaveFileFixture::Bytes().substr(0, 22) + Wrapped(json) : MsNrbfString::Wrap(json);
    }
    static std::string Wrapped(const std::string& json) {
        // The length prefix of a short text is one byte.
        return std::string(1, static_cast<char>(json.size())) + json + "\x0B"s;
    }

    // Must stay above datas, which is built from it. The goal arrays are filled in the constructor
    // body, when datas already exists, so it has to see later changes to this object.
    GameConfig config;
    GameDatas datas{config};
};

TEST_F(GameDatasTest, NewPlayerStartsWithDefaultsAndWritesAtTheFirstChange) {
    int loads = 0;
    TestSupport::KeepForTest(GameDatas::onLoadComplete.Add([&] { ++loads; }));
    datas.LoadDatas();
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(datas.playerName(), "PLAYER");
    EXPECT_EQ(datas.playerRank(), 1u);
    EXPECT_EQ(datas.selectedFederationIndex(), -1);
    for (auto* owned : {&datas.unlockedBags(), &datas.unlockedBoards(), &datas.unlockedCharacters(), &datas.unlockedFxs()})
        EXPECT_EQ(*owned, std::vector<std::int32_t>{0});
    EXPECT_EQ(datas.gameWonMissionClearArray(), std::vector<bool>(3, false));
    EXPECT_EQ(datas.totalScoreMissionClearArray(), std::vector<bool>(4, false));
    // Loading fills in the first items and pads the mission arrays, but that alone must not cause
    // a write.
    EXPECT_FALSE(datas.dirty()) << "migration is not a change";

    datas.SaveDatas();
    EXPECT_FALSE(std::filesystem::exists(GameDatas::SavePath())) << "nothing changed, nothing written";
    datas.SetSoftCurrency(250);
    EXPECT_TRUE(datas.dirty());
    datas.SaveDatas();
    EXPECT_FALSE(datas.dirty());
    const auto reread = SavedDatas::FromSaveFile(FileBytes());
    ASSERT_TRUE(reread);
    // Compares the whole record, so a field that is written but not read back, or the reverse,
    // would show up once it differs from its default.
    EXPECT_EQ(*reread, datas.savedDatas());
}

TEST_F(GameDatasTest, LoadsTheHandBuiltFixtureAndWritesItBackByteForByte) {
    WriteFile(SaveFileFixture::Bytes());
    config.game = {}; // goal arrays no longer than the fixture's, so nothing is padded
    datas.LoadDatas();
    // This is 2^64 - 1, the largest unsigned 64-bit value. Reading it through a double would lose
    // the last digits, so it proves that whole numbers are read exactly.
    EXPECT_EQ(datas.softCurrency(), 18446744073709551615u);
    EXPECT_EQ(datas.playerName(), "Zoé 🌽");
    EXPECT_EQ(datas.selectedFederationIndex(), -1);
    EXPECT_EQ(datas.lastRndOpponentFederationIndex(), 5);
    EXPECT_EQ(datas.federationDefeated(), (std::vector<std::int32_t>{0, 3}));
    EXPECT_EQ(datas.totalScoreMissionClearArray(), (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(datas.gotInstagramReward());

    datas.SetSessionCount(datas.sessionCount());
    datas.SaveDatas();
    EXPECT_EQ(FileBytes(), SaveFileFixture::Bytes());
}

TEST_F(GameDatasTest, ReadingAcceptsAnyOrderIgnoresUnknownKeysAndKeepsDefaults) {
    WriteFile(SaveWithJson(R"({"unknownKey":{"a":[1]},"hardCurrency":3,"softCurrency":12,"gameWonCount":"7"})"));
    datas.LoadDatas();
    EXPECT_EQ(datas.softCurrency(), 12u);
    EXPECT_EQ(datas.hardCurrency(), 3u);
    EXPECT_EQ(datas.gameWonCount(), 0u) << "a mistyped value keeps the default, the rest still loads";
    EXPECT_EQ(datas.playerName(), "PLAYER") << "missing playerName stays the default";
    EXPECT_TRUE(std::filesystem::exists(GameDatas::SavePath()));
}

TEST_F(GameDatasTest, OutOfRangeNumbersKeepTheirDefaults) {
    // The first two numbers lie one step outside their fields: 2^32 for an unsigned and -2^31 - 1
    // for a signed 32-bit value. They are dropped, not wrapped; a wrapped selectedBag would read
    // 2147483647 instead of 0.
    WriteFile(SaveWithJson(R"({"sessionCount":4294967296,"selectedBag":-2147483649,"playRank":-1,"throwCount":1e30})"));
    datas.LoadDatas();
    EXPECT_EQ(datas.sessionCount(), 0u);
    EXPECT_EQ(datas.selectedBag(), 0);
    EXPECT_EQ(datas.playerRank(), 1u);
    EXPECT_EQ(datas.throwCount(), 0u);
}

// Numbers of an odd form that other writers produce: a whole number with ".0" is that number, and
// a counter below zero starts again from zero (with a warning) instead of trapping the player.
TEST_F(GameDatasTest, WholeNumbersWrittenWithAFractionAndNegativeCountersAreMended) {
    WriteFile(SaveWithJson(R"({"softCurrency":100.0,"levelProgression":-7,"totalLevelDoneCount":-1,)"
                           R"("postGameLevelDoneCount":2.0,"gameWonCount":-4,"cornholeCount":2.5,"selectedFederation":-1.0})"));
    Engine::LogCapture log;
    datas.LoadDatas();
    EXPECT_EQ(datas.softCurrency(), 100u);
    EXPECT_EQ(datas.levelProgression(), 0);
    EXPECT_EQ(datas.totalLevelDoneCount(), 0);
    EXPECT_EQ(datas.postGameLevelDoneCount(), 2);
    EXPECT_EQ(datas.gameWonCount(), 0u);
    EXPECT_EQ(datas.cornholeCount(), 0u) << "2.5 is not a count";
    // For this field -1 is an ordinary value, the one a new player has, so it is not raised to 0
    // as a negative counter would be.
    EXPECT_EQ(datas.selectedFederationIndex(), -1);
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Warning, "Save file: levelProgression was -7; using 0"));
}

TEST_F(GameDatasTest, MigrationPadsShortMissionArraysAndOwnsTheFirstItems) {
    // There are three goals for games won, so one stored entry is padded with two false ones.
    // Throws have two goals but three stored entries, and the third is kept. Item 0 is added just
    // to an empty list: the boards stay 2 and 4.
    WriteFile(SaveWithJson(R"({"gameWonMissionClearArray":[true],"throwCountMissionClearArray":[true,true,true],)"
                           R"("unlockedBags":[],"unlockedBoards":[2,4]})"));
    datas.LoadDatas();
    EXPECT_EQ(datas.gameWonMissionClearArray(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(datas.throwCountMissionClearArray(), (std::vector<bool>{true, true, true})) << "never truncated";
    EXPECT_EQ(datas.cornholeCountMissionClearArray(), std::vector<bool>{false});
    EXPECT_EQ(datas.unlockedBags(), std::vector<std::int32_t>{0});
    EXPECT_EQ(datas.unlockedBoards(), (std::vector<std::int32_t>{2, 4}));
    // The current mission is the first one not cleared, here index 1. When all are cleared the
    // result is 0, so a 0 does not tell the first mission from a finished list.
    EXPECT_EQ(datas.gameWonCurrentMissionIndex(), 1);
    EXPECT_EQ(datas.throwCountCurrentMissionIndex(), 0) << "all claimed";
    EXPECT_FALSE(datas.dirty());
}

// Whatever went wrong with a save, the bytes are kept for someone to rescue; the game goes on fresh.
TEST_F(GameDatasTest, AnUnreadableFileIsKeptAsideAndDefaultsUsed) {
    // Most cases damage this good file in a single place, so it is clear which check has to refuse
    // it.
    const std::string good = SaveFileFixture::Bytes();
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"missing end record", good.substr(0, good.size() - 1)},
        {"missing bytes", good.substr(0, good.size() / 2)},
        {"empty file", ""},
        {"root not a string", good.substr(0, 17) + "\x0C"s + good.substr(18)},
        {"invalid JSON", SaveWithJson(R"({"softCurrency":12)")},
        {"JSON not an object", SaveWithJson("[1,2]")},
        {"plain text", "softCurrency=12"},
    };
    Engine::World world; // the clock that names the kept files
    // The clock stands still, so all seven files get the same time in their names. The check on
    // the message matches only the beginning of the name, which leaves room for whatever keeps the
    // files apart.
    world.wallClock().SetNow(*Engine::ParseIso8601("2026-12-24T10:15:30Z"), 0.0);
    const auto folder = GameDatas::SavePath().parent_path();
    std::vector<std::string> kept;
    for (const auto& c : cases) {
        WriteFile(c.bytes);
        Engine::LogCapture log;
        // A new object for each case, so nothing loaded or noted in the one before can hide a
        // missing default.
        GameDatas fresh(config);
        fresh.LoadDatas();
        // The file must be moved, not copied: the save path is free again and the next change can
        // be written there.
        EXPECT_FALSE(std::filesystem::exists(GameDatas::SavePath())) << c.name;
        EXPECT_EQ(fresh.softCurrency(), 0u) << c.name;
        EXPECT_EQ(fresh.unlockedBags(), std::vector<std::int32_t>{0}) << c.name;
        ASSERT_EQ(log.lines().size(), 1u) << c.name;
        EXPECT_NE(log.lines()[0].message.find("kept it as " + GameDatas::SavePath().string() + ".broken-20261224T101530Z"),
                  std::string::npos)
            << log.lines()[0].message;
        kept.push_back(c.bytes);
    }
    // The newest five stay, byte for byte.
    std::vector<std::string> aside;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("product.sav.broken-"))
            aside.push_back(Engine::FileIO::ReadAll(entry.path()).value());
    std::sort(aside.begin(), aside.end());
    // Seven files were set aside and five are kept, so the first two must be gone. Both lists are
    // sorted because a directory is read in no fixed order, which means this compares contents,
    // not names.
    std::vector<std::string> newest(kept.end() - GameDatas::BROKEN_SAVES_KEPT, kept.end());
    std::sort(newest.begin(), newest.end());
    EXPECT_EQ(aside, newest);
}

// A save that is there but cannot be opened may hold the player's whole progress: never replace it.
TEST_F(GameDatasTest, ASaveThatCannotBeOpenedIsNeverWrittenOver) {
    // The inner folder keeps the directory from being empty, so a plain remove would fail on it,
    // and finding it afterwards shows that nothing was replaced.
    std::filesystem::create_directories(GameDatas::SavePath() / "inside"); // reads fail with an I/O error
    Engine::LogCapture log;
    datas.LoadDatas();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, Engine::Log::Level::Error);
    EXPECT_NE(log.lines()[0].message.find("cannot be opened"), std::string::npos) << log.lines()[0].message;
    EXPECT_EQ(datas.softCurrency(), 0u);
    datas.SetSoftCurrency(40);
    datas.SaveDatas();
    EXPECT_TRUE(std::filesystem::is_directory(GameDatas::SavePath() / "inside")) << "left as it was";
    EXPECT_TRUE(datas.hasUnsavedProgress());
    EXPECT_NE(datas.unsavedReason().find("could not be opened"), std::string::npos);
    // The refused save must not add a second line; the reason stays available through
    // unsavedReason().
    EXPECT_EQ(log.lines().size(), 1u) << "said once";
}

TEST_F(GameDatasTest, WritingIsRefusedBeforeTheFirstLoad) {
    WriteFile(SaveFileFixture::Bytes());
    // The setter works without a load, but the object still holds defaults. Writing them now would
    // replace a real save by an almost empty one, so SaveDatas has to hold back.
    datas.SetSoftCurrency(1);
    datas.SaveDatas();
    EXPECT_EQ(FileBytes(), SaveFileFixture::Bytes());
}

TEST_F(GameDatasTest, LiveListChangesReachTheFileWithTheNextDueSave) {
    datas.LoadDatas();
    // The list is returned by reference, so this change goes past the setters and is not noted. It
    // reaches the file only when a setter has noted some other change; code that edits a list has
    // to see to that.
    datas.unlockedBags().push_back(3);
    EXPECT_FALSE(datas.dirty());
    datas.SaveDatas();
    EXPECT_FALSE(std::filesystem::exists(GameDatas::SavePath()));
    datas.SetSelectedBag(3);
    datas.SaveDatas();
    EXPECT_EQ(SavedDatas::FromSaveFile(FileBytes())->unlockedBags, (std::vector<std::int32_t>{0, 3}));
}

TEST_F(GameDatasTest, AFailedWriteIsLoggedAndRetriedByTheNextSave) {
    datas.LoadDatas();
    // Left empty, unlike in the test of a save that cannot be opened, so that a plain remove can
    // take it away later.
    std::filesystem::create_directories(GameDatas::SavePath()); // a folder where the file should go
    Engine::LogCapture log;
    datas.SetSoftCurrency(5);
    datas.SaveDatas();
    EXPECT_TRUE(datas.dirty()) << "the coins are not on disk yet";
    EXPECT_EQ(datas.softCurrency(), 5u);
    bool logged = false;
    for (const auto& line : log.lines())
        logged |= line.level == Engine::Log::Level::Error;
    EXPECT_TRUE(logged);

    std::filesystem::remove(GameDatas::SavePath()); // the disk is usable again
    datas.SaveDatas();
    EXPECT_FALSE(datas.dirty());
    // A second object reads the file from scratch, which proves that the coins are on disk and not
    // just in memory.
    GameDatas reloaded{config};
    reloaded.LoadDatas();
    EXPECT_EQ(reloaded.softCurrency(), 5u);
}

TEST_F(GameDatasTest, PreferencesLoadStoredKeysAndSaveFiveOfThem) {
    using Engine::PlayerPrefs;
    PlayerPrefs::SetInt(GameDatas::PlayerPrefKey::SoundActive, 0);
    PlayerPrefs::SetFloat(GameDatas::PlayerPrefKey::MusicVolume, 0.25f);
    // Any value other than 0 would do here; 7 shows that the switch is not compared with 1.
    PlayerPrefs::SetInt(GameDatas::PlayerPrefKey::EnableOENotifications, 7);
    Engine::AudioMixer::ResetParameters();
    auto mixer = [] {
        std::map<std::string, float> parameters;
        // The index operator creates the entry with 0 before GetFloat fills it, so the map has all
        // three names even if a parameter cannot be read.
        for (const char* name : {"Master", "Music", "Sfx"})
            Engine::AudioMixer::GetFloat(name, parameters[name]);
        return parameters;
    };
    const auto untouched = mixer();

    datas.LoadDatas();
    EXPECT_FALSE(datas.isSoundActive());
    EXPECT_TRUE(datas.isVibrationActive());
    EXPECT_FLOAT_EQ(datas.musicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(datas.sfxVolume(), 1.0f);
    EXPECT_TRUE(datas.enableOENotifications());
    EXPECT_EQ(mixer(), untouched) << "loading alone does not touch the mixer";

    datas.LoadSettings();
    EXPECT_FALSE(datas.dirty());
    // Sound switched off puts Master at -80. The volumes fit a straight line from -80 at 0 to 0 at
    // 1: a music volume of 0.25 gives -80 + 80 * 0.25 = -60, and a full effects volume gives 0.
    EXPECT_EQ(mixer(), (std::map<std::string, float>{{"Master", -80.0f}, {"Music", -60.0f}, {"Sfx", 0.0f}}));
    Engine::AudioMixer::ResetParameters();

    // With the store emptied, a key found after the save must have been written by it. The
    // fallback of -1 in the reads below tells a missing key from a stored 0.
    PlayerPrefs::DeleteAll();
    datas.SetEnableOENotifications(false);
    datas.SetIsVibrationActive(false);
    datas.SaveDatas();
    EXPECT_EQ(PlayerPrefs::GetInt(GameDatas::PlayerPrefKey::SoundActive, -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(GameDatas::PlayerPrefKey::VibrationActive, -1), 0);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(GameDatas::PlayerPrefKey::MusicVolume, -1.0f), 0.25f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(GameDatas::PlayerPrefKey::SfxVolume, -1.0f), 1.0f);
    EXPECT_EQ(PlayerPrefs::GetInt(GameDatas::PlayerPrefKey::FirstTimeOEPopup, -1), 1);
    // The switch was changed just above, yet saving does not write its key.
    EXPECT_FALSE(PlayerPrefs::HasKey(GameDatas::PlayerPrefKey::EnableOENotifications));
}

TEST_F(GameDatasTest, WinRateRoundsTiesToEven) {
    // The rate is a whole percentage. 1 of 8 is 12.5 and goes to the even 12, while 3 of 8 is 37.5
    // and goes up to the even 38. Without any games the result is 0 instead of a division by zero.
    const struct {
        std::uint64_t won, lost;
        float rate;
    } cases[] = {{0, 0, 0}, {1, 2, 33}, {2, 1, 67}, {1, 7, 12}, {3, 5, 38}, {5, 0, 100}, {0, 4, 0}};
    for (const auto& c : cases) {
        datas.SetGameWonCount(c.won);
        datas.SetGameLostCount(c.lost);
        EXPECT_EQ(datas.WinRate(), c.rate) << c.won << "/" << c.lost;
    }
}

TEST_F(GameDatasTest, WorldRankCountsWhatIsLeftToWin) {
    GameAssets catalogue;
    catalogue.unlockableBagScriptableArray.resize(12);
    catalogue.unlockableBoardScriptableArray.resize(10);
    catalogue.unlockableCharacterScriptableArray.resize(10);
    catalogue.unlockableFxScriptableArray.resize(8);
    catalogue.federationInfos.resize(50);
    catalogue.nationInfos.resize(30);
    // The rank needs the catalogue's totals, which GameDatas takes from ApplicationManager. The
    // catalogue is a local, so the fixture's destructor takes it out of use again.
    ApplicationManager::UseServices(nullptr, nullptr, &catalogue);
    // Loading gives the player item 0 of each kind, so 11 of 12 bags, 9 of 10 boards, 9 of 10
    // characters and 7 of 8 effects are left to win, the numbers used in the sum below.
    datas.LoadDatas();
    // b = 4·0.16·100 + 0.16·(11 + 9 + 9 + 7) + 8·0.16·50 + 16·0.16·30 = 210.56; b⁴ ≈ 1 965 637 768
    EXPECT_NEAR(static_cast<double>(datas.playerWorldRank()), 1965637768.0, 2000.0);

    auto all = [](int n) {
        std::vector<std::int32_t> list(n);
        for (int i = 0; i < n; ++i)
            list[i] = i;
        return list;
    };
    datas.unlockedBags() = all(12);
    datas.unlockedBoards() = all(10);
    datas.unlockedCharacters() = all(10);
    datas.unlockedFxs() = all(8);
    datas.federationDefeated() = all(50);
    datas.nationsDefeated() = all(30);
    datas.SetTotalLevelDoneCount(100);
    EXPECT_EQ(datas.playerWorldRank(), 1u);
    // More than 100 levels must not make the part still to win negative: the fourth power would
    // turn that into a worse rank again.
    datas.SetTotalLevelDoneCount(250);
    EXPECT_EQ(datas.playerWorldRank(), 1u);
    // The lists hold 12 + 10 + 10 + 8 = 40 items; the four first ones, owned from the start, are
    // not counted.
    EXPECT_EQ(datas.contentUnlockedCount(), 36);
}

TEST_F(GameDatasTest, DailyGiftIsDueWholeDaysAfterItWasTaken) {
    Engine::World world;
    auto setNow = [&](const char* iso) { world.wallClock().SetNow(*Engine::ParseIso8601(iso), world.time().unscaledTime); };
    datas.LoadDatas();
    setNow("2026-03-14T10:00:00Z");
    EXPECT_TRUE(datas.hasDailyGiftAvailable()) << "never taken: due at once";

    // Taken one minute before midnight, so the cases can tell 24 full hours from a mere change of
    // date. At 00:01 the date is new but the gift is not due; it is due exactly 86400 seconds
    // later, at 23:59:00. A clock set back before the gift also gives false.
    setNow("2026-03-14T23:59:00Z");
    datas.UpdateLastDailyGiftDate();
    EXPECT_TRUE(datas.dirty());
    EXPECT_EQ(datas.lastDailyGiftDate(), *Engine::ParseIso8601("2026-03-14T23:59:00Z"));
    const struct {
        const char* now;
        bool due;
    } cases[] = {
        {"2026-03-15T00:01:00Z", false}, {"2026-03-15T23:58:59Z", false}, {"2026-03-15T23:59:00Z", true},
        {"2026-03-20T12:00:00Z", true},  {"2026-03-13T23:00:00Z", false}, {"2026-03-12T00:00:00Z", false},
    };
    for (const auto& c : cases) {
        setNow(c.now);
        EXPECT_EQ(datas.hasDailyGiftAvailable(), c.due) << c.now;
    }
}

// A valid save with a giant name (100 MB in the field) is not a save this game wrote: set aside
// like a broken one, unread; a name longer than the name field allows is cut on load.
TEST_F(GameDatasTest, AnOversizeSaveIsSetAsideUnreadAndALongNameIsCut) {
    Engine::World world;
    world.wallClock().SetNow(*Engine::ParseIso8601("2027-01-04T10:00:00Z"), 0.0);
    std::string json = SaveFileFixture::JSON;
    const std::string name = "\"playerName\":\"Zoé 🌽\"";
    const auto at = json.find(name);
    ASSERT_NE(at, std::string::npos);
    // The name alone is as long as the largest save allowed, so the file is over the limit
    // whatever else it holds.
    json.replace(at, name.size(), "\"playerName\":\"" + std::string(GameDatas::MAX_SAVE_BYTES, 'N') + "\"");
    WriteFile(MsNrbfString::Wrap(json));
    {
        Engine::LogCapture log;
        GameDatas fresh(config);
        fresh.LoadDatas();
        EXPECT_EQ(fresh.playerName(), "PLAYER");
        EXPECT_FALSE(std::filesystem::exists(GameDatas::SavePath()));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].message.find("it is larger than 262144 bytes"), std::string::npos)
            << log.lines()[0].message;
        EXPECT_NE(log.lines()[0].message.find("kept it as"), std::string::npos);
    }
    // Names are cut to 14 characters, here A to N. The corn sign takes four bytes in UTF-8 but
    // counts as one character, so cutting by bytes would split it or keep too few.
    const struct {
        std::string stored, loaded;
    } names[] = {
        {"ABCDEFGHIJKLMN", "ABCDEFGHIJKLMN"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMN"},
        {"ÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉ", "ÉÉÉÉÉÉÉÉÉÉÉÉÉÉ"}, // characters, not bytes
        {"🌽🌽🌽🌽🌽🌽🌽🌽🌽🌽🌽🌽🌽🌽🌽", "🌽🌽🌽🌽🌽🌽🌽🌽🌽🌽🌽🌽🌽🌽"},
    };
    for (const auto& c : names) {
        std::string text = SaveFileFixture::JSON;
        text.replace(text.find(name), name.size(), "\"playerName\":\"" + c.stored + "\"");
        WriteFile(MsNrbfString::Wrap(text));
        Engine::LogCapture log;
        GameDatas fresh(config);
        fresh.LoadDatas();
        EXPECT_EQ(fresh.playerName(), c.loaded) << c.stored;
        // A cut is logged with one line; a name that fits leaves the log empty.
        EXPECT_EQ(log.lines().size(), c.stored == c.loaded ? 0u : 1u) << c.stored;
        EXPECT_EQ(fresh.softCurrency(), 18446744073709551615u) << "the rest of the save stays";
    }
}

// A start with the clock at 2099 must not lock gifts and tournaments until then: a gift day later
// than tomorrow counts as now (the next gift is due tomorrow), a cooldown ending further away than
// its full length runs its full length from now. Dates within reach are kept as they are.
TEST_F(GameDatasTest, TimesAClockOnceSetFarAheadLeftAreMendedAtLaunch) {
    Engine::World world;
    datas.LoadDatas();
    const std::uint32_t now = 1799056800; // 2027-01-04T10:00:00Z
    const std::uint32_t farAhead = 4102444800; // 2100-01-01
    // Taken from the config, so the cases hold whatever length the cooldown has there.
    const std::uint32_t cooldown = config.game.tournamentCoolDown;
    const struct {
        // The limits themselves are still within reach: a gift exactly 86400 seconds ahead is
        // kept, while one second more is set to now. In the same way a cooldown end is kept at now
        // + cooldown and pulled back to it from one second later. Past times and 0 stay untouched.
        std::uint32_t gift, usaEnd, worldEnd;
        std::uint32_t giftAfter, usaEndAfter, worldEndAfter;
    } cases[] = {
        {farAhead, farAhead, farAhead, now, now + cooldown, now + cooldown},
        {now + 86400, now + cooldown, 0, now + 86400, now + cooldown, 0}, // within reach: kept
        {now + 86401, now + cooldown + 1, now - 5, now, now + cooldown, now - 5},
        {now - 86400 * 3, 0, now + 60, now - 86400 * 3, 0, now + 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gift);
        // In spite of the name, the value is the moment the cooldown ends, in seconds since 1970,
        // not a length of time.
        datas.SetTournamentUSACooldownRemainingTime(c.usaEnd);
        datas.SetTournamentInternationalCooldownRemainingTime(c.worldEnd);
        // The gift date is set by taking a gift while the clock stands at the wanted time. The
        // clock is not put back before the mending, which gets the present time as its argument.
        world.wallClock().SetNow(std::chrono::system_clock::time_point(std::chrono::seconds(c.gift)), 0.0);
        datas.UpdateLastDailyGiftDate();
        datas.MendFutureTimes(now);
        EXPECT_EQ(datas.savedDatas().lastDailyGiftDate, c.giftAfter);
        EXPECT_EQ(datas.tournamentUSACooldownRemainingTime(), c.usaEndAfter);
        EXPECT_EQ(datas.tournamentInternationalCooldownRemainingTime(), c.worldEndAfter);
    }
    // Back in 2027 after a start in 2100: the gift comes tomorrow, not in 73 years.
    world.wallClock().SetNow(std::chrono::system_clock::time_point(std::chrono::seconds(farAhead)), 0.0);
    datas.UpdateLastDailyGiftDate();
    world.wallClock().SetNow(std::chrono::system_clock::time_point(std::chrono::seconds(now)), 0.0);
    datas.MendFutureTimes(now);
    // The mended date is now, so the gift counts as just taken: not due yet, but due after exactly
    // one day, as checked next.
    EXPECT_FALSE(datas.hasDailyGiftAvailable());
    world.wallClock().SetNow(std::chrono::system_clock::time_point(std::chrono::seconds(now + 86400)), 0.0);
    EXPECT_TRUE(datas.hasDailyGiftAvailable());
}

} // namespace
