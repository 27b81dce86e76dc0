/*
 * Checks how remote config values are read back through the static MXRemoteConfig calls when only
 * defaults and overrides exist. Each test adds its own defaults and then reads them as int,
 * double, bool or string. A number that can't be had comes back as -1 and a boolean as false, and
 * the log captured by the fixture tells errors from warnings.
 */
#include "PublisherFixture.h"

#include "publisher/remoteconfig/MXRemoteConfig.h"

#include <cmath>

using namespace Moxitune;

class MXRemoteConfigFacadeTest : public PublisherFixture {};

TEST_F(MXRemoteConfigFacadeTest, DefaultsConvertToEachTypeOrFailWithMinusOne) {
    struct Case {
        const char* key;
        MXRemoteValue value;
        int asInt;
        double asDouble;
        bool asBool;
        std::string asString;
    };
    // The int read of 2.5 drops the fraction and gives 2. Text follows two separate rules: "7"
    // converts to a number but is false as a boolean, while "True" is true as a boolean but gives
    // -1 as a number.
    const Case cases[] = {
        {"int", MXRemoteValue(3), 3, 3.0, true, "3"},
        {"zero", MXRemoteValue(0), 0, 0.0, false, "0"},
        {"double", MXRemoteValue(2.5), 2, 2.5, true, "2.5"},
        {"wholeDouble", MXRemoteValue(1.0), 1, 1.0, true, "1"},
        {"text", MXRemoteValue("7"), 7, 7.0, false, "7"},
        {"words", MXRemoteValue("abc"), -1, -1.0, false, "abc"},
        {"boolText", MXRemoteValue("True"), -1, -1.0, true, "True"},
        {"bool", MXRemoteValue(true), 1, 1.0, true, "True"},
    };
    for (const auto& c : cases)
        MXRemoteConfig::AddDefaultValue(c.key, c.value);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(MXRemoteConfig::GetIntValue(c.key), c.asInt);
        EXPECT_DOUBLE_EQ(MXRemoteConfig::GetDoubleValue(c.key), c.asDouble);
        EXPECT_EQ(MXRemoteConfig::GetBooleanValue(c.key), c.asBool);
        EXPECT_EQ(MXRemoteConfig::GetStringValue(c.key), c.asString);
    }
}

TEST_F(MXRemoteConfigFacadeTest, UnknownKeyIsAnErrorAndMinusOne) {
    EXPECT_EQ(MXRemoteConfig::GetIntValue("Nope"), -1);
    EXPECT_EQ(MXRemoteConfig::GetDoubleValue("Nope"), -1.0);
    EXPECT_FALSE(MXRemoteConfig::GetBooleanValue("Nope"));
    // One error line for each of the three typed reads above.
    EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                            [](const auto& line) { return line.level == Engine::Log::Level::Error; }),
              3);
}

TEST_F(MXRemoteConfigFacadeTest, SecondDefaultAndUnknownOverrideOnlyWarn) {
    MXRemoteConfig::AddDefaultValue("ThreeBags", 0);
    MXRemoteConfig::AddDefaultValue("ThreeBags", 1);
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Warning, "[MX Remote Config] Default value already added to the dictionary."));
    // The first default wins: the later 1 is dropped with a warning.
    EXPECT_EQ(MXRemoteConfig::GetIntValue("ThreeBags"), 0);

    MXRemoteConfig::OverrideDefaultValue("ThreeBags", 1);
    EXPECT_EQ(MXRemoteConfig::GetIntValue("ThreeBags"), 1);
    MXRemoteConfig::OverrideDefaultValue("Unregistered", 1);
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Warning,
                             "[MX Remote Config] Can't override default because it doesn't exists in the dictionary."));
    // A refused override must not register the key either.
    EXPECT_FALSE(MXRemoteConfig::HasKey("Unregistered"));
}
