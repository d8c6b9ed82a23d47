#include "client/core/signon/EncodeDigest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

std::string Encode(const uint8_t digest[16])
{
    char out[23];
    std::memset(out, '?', sizeof out);
    EncodeDigest(out, digest);
    EXPECT_EQ(out[22], '?') << "wrote past the 22 characters";
    return std::string(out, 22);
}

TEST(EncodeDigestTest, AlphabetIsTheFixedTable)
{
    EXPECT_STREQ(kTokenAlphabet, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
}

TEST(EncodeDigestTest, BitOrderOnCraftedDigests)
{
    struct Case
    {
        int byte;
        uint8_t value;
        const char* token;
    };
    const Case cases[] = {
        {-1, 0, "AAAAAAAAAAAAAAAAAAAAAA"},    // all zero: 22 copies of the first character
        {0, 0x01, "gAAAAAAAAAAAAAAAAAAAAA"},  // bit 0 is the top bit of character 0 (32)
        {0, 0x20, "BAAAAAAAAAAAAAAAAAAAAA"},  // bit 5 is its lowest bit (1)
        {0, 0x3f, "/AAAAAAAAAAAAAAAAAAAAA"},  // bits 0-5: 63
        {0, 0x40, "AgAAAAAAAAAAAAAAAAAAAA"},  // bit 6 opens character 1
        {1, 0x01, "AIAAAAAAAAAAAAAAAAAAAA"},  // bit 8 is the third bit of character 1 (8)
        {15, 0x40, "AAAAAAAAAAAAAAAAAAAAAg"}, // bit 126: top bit of the last character
        {15, 0x80, "AAAAAAAAAAAAAAAAAAAAAQ"}, // bit 127, then four zero bits
        {15, 0x20, "AAAAAAAAAAAAAAAAAAAABA"}, // bit 125: lowest bit of character 20
    };
    for (const auto& c : cases) {
        uint8_t digest[16] = {};
        if (c.byte >= 0)
            digest[c.byte] = c.value;
        EXPECT_EQ(Encode(digest), c.token) << "byte " << c.byte << " value " << int(c.value);
    }
}

TEST(EncodeDigestTest, AllOnesUsesOnlyTheLastCharacterAndItsPadding)
{
    uint8_t digest[16];
    std::memset(digest, 0xff, sizeof digest);
    // 21 characters of six one bits, then bits 126 and 127 followed by four zeros: 110000 = 48.
    EXPECT_EQ(Encode(digest), std::string(21, '/') + "w");
}

} // namespace
