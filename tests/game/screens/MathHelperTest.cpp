/*
 * Runs the number formatter over fixed values and compares whole strings, so digits, decimal mark
 * and suffix are checked together. The first test keeps both limits at 3 and varies magnitude and
 * culture; the second stays in en_US and varies the limits.
 */
#include "core/MathHelper.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using Zibbet::Helpers::MathHelper;

struct Case {
    std::uint64_t value;
    const char* english; // en_US
    const char* french;  // fr_FR: decimal comma
    const char* german;  // de_DE: decimal comma, grouping that must not show
};

TEST(MathHelperTest, EngineeringNotationOverEveryMagnitudeInThreeCultures) {
    // Values sit on both sides of each suffix change. 999999999 must stay 999M, since rounding to
    // three digits would turn it into 1B.
    const Case cases[] = {
        {0, "0", "0", "0"},
        {7, "7", "7", "7"},
        {999, "999", "999", "999"},
        {1000, "1K", "1K", "1K"},
        {1234, "1.23K", "1,23K", "1,23K"},
        {1999, "1.99K", "1,99K", "1,99K"}, // cut, not rounded
        {12000, "12K", "12K", "12K"},
        {123456, "123K", "123K", "123K"},
        {1234567, "1.23M", "1,23M", "1,23M"},
        {10500000, "10.5M", "10,5M", "10,5M"},
        {999999999, "999M", "999M", "999M"},
        {1000000000, "1B", "1B", "1B"},
        {4560000000000, "4.56T", "4,56T", "4,56T"},
        {1000000000000000, "1Qa", "1Qa", "1Qa"},
        {999000000000000000, "999Qa", "999Qa", "999Qa"},
        {1000000000000000000, "1Qi", "1Qi", "1Qi"},
        {18446744073709551615u, "18.4Qi", "18,4Qi", "18,4Qi"}, // the largest balance still formats
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value));
        EXPECT_EQ(MathHelper::ConvertToEngineeringNotation(c.value, 3, 3, "en_US"), c.english);
        EXPECT_EQ(MathHelper::ConvertToEngineeringNotation(c.value, 3, 3, "fr_FR"), c.french);
        EXPECT_EQ(MathHelper::ConvertToEngineeringNotation(c.value, 3, 3, "de_DE"), c.german);
    }
}

TEST(MathHelperTest, SignificantAndDecimalCountsShapeTheText) {
    // Four digits fit the limit of 4, so no suffix is used.
    EXPECT_EQ(MathHelper::ConvertToEngineeringNotation(1234, 4, 3, "en_US"), "1234") << "fits: plain digits, no grouping";
    // Five significant digits would allow 123.45, but the decimal limit of 1 cuts it to 123.4;
    // rounding would give 123.5.
    EXPECT_EQ(MathHelper::ConvertToEngineeringNotation(123456, 5, 1, "en_US"), "123.4K") << "one decimal at most";
    // One significant digit leaves no room for decimals, whatever the decimal limit.
    EXPECT_EQ(MathHelper::ConvertToEngineeringNotation(1234, 1, 3, "en_US"), "1K");
}

} // namespace
