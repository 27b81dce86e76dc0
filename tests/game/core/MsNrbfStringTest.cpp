/*
 * Checks the codec that wraps one string in a binary record stream and unwraps it again. Wrap is
 * compared with hand-written bytes, then its length prefix is probed at the sizes where it grows.
 * Unwrap is fed damaged streams, and each refusal must come with an error text.
 */
#include "core/MsNrbfString.h"

#include "SaveFileFixture.h"

#include <gtest/gtest.h>

using Zibbet::MsNrbfString;
using namespace std::string_literals;

TEST(MsNrbfString, WrapsTheFixtureByteForByte) {
    // The fixture's two prefix bytes are written by hand for this length, so editing the JSON
    // means changing them too.
    ASSERT_EQ(SaveFileFixture::JSON.size(), 1413u);
    EXPECT_EQ(MsNrbfString::Wrap(SaveFileFixture::JSON), SaveFileFixture::Bytes());
    EXPECT_EQ(MsNrbfString::Unwrap(SaveFileFixture::Bytes()), SaveFileFixture::JSON);
}

TEST(MsNrbfString, LengthPrefixUsesSevenBitGroups) {
    // 300 is 0b10_0101100: the low seven bits, 0x2C, get the continue bit 0x80 and give 0xAC, then
    // 0x02 follows. The s suffix keeps the zero byte of the first prefix, which a plain literal
    // would lose.
    const struct {
        std::size_t length;
        std::string prefix;
    } cases[] = {
        {0, "\x00"s}, {1, "\x01"s}, {127, "\x7F"s}, {128, "\x80\x01"s}, {300, "\xAC\x02"s},
        {16383, "\xFF\x7F"s}, {16384, "\x80\x80\x01"s}, {2097152, "\x80\x80\x80\x01"s},
    };
    for (const auto& c : cases) {
        const std::string text(c.length, 'a');
        const std::string stream = MsNrbfString::Wrap(text);
        // 22 bytes come before the prefix: 17 of stream header, 1 of record type and 4 of object
        // id.
        EXPECT_EQ(stream.substr(22, c.prefix.size()), c.prefix) << c.length;
        EXPECT_EQ(stream.size(), 22 + c.prefix.size() + c.length + 1) << c.length;
        EXPECT_EQ(MsNrbfString::Unwrap(stream), text) << c.length;
    }
}

TEST(MsNrbfString, RejectsWhatIsNotACompleteOneStringStream) {
    const std::string good = MsNrbfString::Wrap("{}");
    std::string wrongVersion = good;
    wrongVersion[9] = 2;
    std::string notAString = good;
    notAString[17] = 0x0C; // a library record where the string should be
    std::string otherObject = good;
    otherObject[18] = 2;
    const std::string header = good.substr(0, 22);
    // In the length cases, 0x7F claims 127 bytes where three are left, and FF FF FF FF 0F decodes
    // to 4294967295, above the int32 limit of 2147483647.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"not a stream", "{\"softCurrency\":5}"},
        {"header cut short", good.substr(0, 10)},
        {"no end record", good.substr(0, good.size() - 1)},
        {"text cut short", good.substr(0, good.size() - 2)},
        {"wrong end record", good.substr(0, good.size() - 1) + "\x0C"s},
        {"unknown version", wrongVersion},
        {"root not a string", notAString},
        {"string is not the root", otherObject},
        {"length past the end", header + "\x7F{}\x0B"s},
        {"length prefix of six bytes", header + "\x80\x80\x80\x80\x80\x01"s},
        {"length beyond int32", header + "\xFF\xFF\xFF\xFF\x0F"s},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(MsNrbfString::Unwrap(c.bytes, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}
