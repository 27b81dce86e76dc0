/*
 * Checks that registered values are masked wherever they occur in a message, while a three-letter
 * one is left alone.
 */
#include "publisher/core/MXSecrets.h"

#include <gtest/gtest.h>

using Moxitune::MXSecrets;

TEST(MXSecretsTest, RegisteredValuesNeverReachALogLine) {
    MXSecrets::Register("tok3n-abcdef");
    MXSecrets::Register("tok3n-abcdef-longer");
    MXSecrets::Register("abc"); // too short to tell from ordinary text
    struct Case {
        const char* message;
        const char* logged;
    };
    // Masking the shorter value first would turn the second message into "****-longer". Two
    // adjacent values give two masks, eight asterisks.
    for (const Case& c : {Case{"key tok3n-abcdef used", "key **** used"},
                          Case{"tok3n-abcdef-longer", "****"},
                          Case{"tok3n-abcdeftok3n-abcdef", "********"},
                          Case{"abc stays", "abc stays"}})
        EXPECT_EQ(MXSecrets::Redact(c.message), c.logged) << c.message;
}
