/*
 * Runs a table of patterns against byte strings, checking the yes-or-no match, then the text that
 * tells where a pattern first differs.
 */
#include "testing/server/BytePattern.h"

#include "server/wire/HexText.h"

#include <gtest/gtest.h>

#include <string>

namespace zxtest {
namespace {

TEST(BytePatternTest, MatchesExactBytesWildcardsTextAndARest)
{
    struct Case
    {
        const char* pattern;
        const char* bytes;
        bool match;
    };
    const Case cases[] = {
        {"00 01 02", "00 01 02", true},      {"00 01 02", "00 01 02 03", false},
        {"00 01 02", "00 01", false},        {"00 ?? 02", "00 ff 02", true},
        {"00 *", "00 01 02", true},          {"01 *", "00 01 02", false},
        {"00 02 'hi'", "00 02 68 69", true}, {"", "", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BytePattern(c.pattern).matches(zxserver::hexBytes(c.bytes)), c.match)
            << c.pattern << " / " << c.bytes;
    // Positions count from zero: the first byte, 00, matches, so the text names byte 1 and the
    // value found there, 02.
    EXPECT_EQ(BytePattern("00 01").mismatch(zxserver::hexBytes("00 02")), "byte 1 is 02");
}

} // namespace
} // namespace zxtest
