/*
 * Checks printf-like formatting against tables of format strings, typed arguments and expected
 * texts. Both table tests go through Formatted, which hands the formatter a buffer with one guard
 * byte behind the size it reports, then compares the returned length with the text found there.
 * The other tests call the front ends directly, because they look at return values, untouched
 * memory and the conversion of plain C++ values into arguments.
 */
#include "platform/base/Format.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace win {
namespace {

struct Case
{
    const char* format;
    std::vector<FormatArg> args;
    const char* expected;
};

std::string Formatted(const char* format, const std::vector<FormatArg>& args, size_t outSize = 1024)
{
    // The byte at out[outSize] is the guard. With outSize 4 the vector holds five '#', and out[4]
    // must still be '#' afterwards.
    std::vector<char> out(outSize + 1, '#');
    const int n = wvsprintf(out.data(), outSize, format, args);
    EXPECT_EQ(out[outSize], '#') << "wrote past outSize for " << format;
    // With size 0 not even a terminator is written, so strlen would run off the end of the vector.
    if (outSize == 0)
        return std::string();
    // The result counts the bytes really written, without the terminator. Unlike snprintf, it is
    // not the length the uncut text would have had.
    EXPECT_EQ(size_t(n), std::strlen(out.data())) << format;
    return std::string(out.data());
}

TEST(FormatTest, ConversionsWidthsAndFlags)
{
    // Numbers are cut to the conversion's width before printing. 0x100000005 keeps its low 32 bits
    // and prints 5, the l prefix stays at 32 bits as on Windows, and h keeps 16, so 32768 reads as
    // -32768. A precision on a number sets the minimum digits and turns '0' padding off: "%06.3d"
    // of 7 is three spaces and 007.
    const Case cases[] = {
        {"plain text", {}, "plain text"},
        {"%d|%i", {42, -42}, "42|-42"},
        {"%u", {42u}, "42"},
        {"%x %X", {0xBEEF, 0xBEEF}, "beef BEEF"},
        {"%s and %s", {"one", std::string_view("two")}, "one and two"},
        {"%c%c", {'o', 'k'}, "ok"},
        {"100%%", {}, "100%"},
        {"%5d|%-5d|%05d", {42, 42, 42}, "   42|42   |00042"},
        {"%05d|%5d|%-5d|", {-42, -42, -42}, "-0042|  -42|-42  |"},
        {"%-05d|", {7}, "7    |"}, // '-' wins over '0'
        {"%08x|%08X", {0xABC, 0xABC}, "00000abc|00000ABC"},
        {"%02d:%02d", {9, 5}, "09:05"},
        {"%.3d|%.4x|%6.3d|%06.3d", {7, 0xF, -7, 7}, "007|000f|  -007|   007"},
        {"%1d|%3d", {12345, 12345}, "12345|12345"}, // a width never cuts
        {"%6s|%-6s|", {"ab", "ab"}, "    ab|ab    |"},
        {"%06s|%3c|%-3c|", {"ab", 'x', 'y'}, "    ab|  x|y  |"}, // '0' pads numbers only
        {"%.3s|%.0s|%.10s", {"abcdef", "abc", "abc"}, "abc||abc"},
        {"%5.2s|", {"abcdef"}, "   ab|"},
        {"%.100s", {"short"}, "short"},
        {"%u|%x|%X", {-1, -1, -2}, "4294967295|ffffffff|FFFFFFFE"},
        {"%lu|%lx|%lX|%ld|%li", {-1, -16, 255, -5, 6}, "4294967295|fffffff0|FF|-5|6"},
        {"%hu|%hd|%hd|%hx", {-1, 65535, 32768, 0x12345}, "65535|-1|-32768|2345"},
        {"%d", {int64_t(0x100000005)}, "5"},
        {"%d", {int64_t(0xFFFFFFFF)}, "-1"},
        {"%u", {uint64_t(0x1FFFFFFFF)}, "4294967295"},
        {"%x", {int64_t(-1)}, "ffffffff"},
        {"%d", {INT32_MIN}, "-2147483648"},
        {"%d|%u|%x", {0, 0, 0}, "0|0|0"},
        {"%c", {0x141}, "A"}, // cut to one byte
        {"[%c]", {0}, "[]"},
        {"%s", {static_cast<const char*>(nullptr)}, "(null)"},
        {"%s", {nullptr}, "(null)"},
        {"%q%y|%5q|%", {}, "qy|q|"}, // unknown letters are written, a lone '%' is dropped
        {"%d", {}, ""},              // missing argument
        {"a%db%sc", {1}, "a1bc"},
        {"%s|%d|%c|%x", {5, "x", "y", "z"}, "|||"}, // wrong kinds write nothing
        {"%s %d", {7, 8}, " 8"},                    // a mismatch still consumes its argument
        {"%d", {true}, "1"},
        {"%lc%hs", {'z', "s"}, "zs"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Formatted(c.format, c.args), c.expected) << c.format;
}

TEST(FormatTest, CutAtTheBufferEnd)
{
    // "é" is C3 A9, "€" is E2 82 AC, the emoji F0 9F 98 80.
    struct Cut
    {
        const char* format;
        std::vector<FormatArg> args;
        // Includes the terminator, so at most outSize - 1 bytes of text fit.
        size_t outSize;
        const char* expected;
    };
    // The cut falls on the finished output: "%08d" of 5 is 00000005, and size 5 leaves its first
    // four zeros. A character that does not fit whole is dropped whole: "a" plus the three bytes
    // of "€" needs size 5, so at size 4 only "a" remains.
    const Cut cuts[] = {
        {"abcdef", {}, 4, "abc"},
        {"abc", {}, 4, "abc"},
        {"abc", {}, 1, ""},
        {"%s", {"abcdef"}, 4, "abc"},
        {"%08d", {5}, 5, "0000"},
        {"%-8d|", {5}, 4, "5  "},
        {"ab\xC3\xA9", {}, 4, "ab"}, // 3 bytes of room: "ab" and half an "é"
        {"ab\xC3\xA9", {}, 5, "ab\xC3\xA9"},
        {"a%s", {"\xE2\x82\xAC"}, 3, "a"},
        {"a%s", {"\xE2\x82\xAC"}, 4, "a"},
        {"a%s", {"\xE2\x82\xAC"}, 5, "a\xE2\x82\xAC"},
        {"\xF0\x9F\x98\x80x", {}, 4, ""},
        {"\xF0\x9F\x98\x80x", {}, 5, "\xF0\x9F\x98\x80"},
        {"%.3s", {"a\xC3\xA9\xC3\xA9"}, 100, "a\xC3\xA9"},
        {"%.2s|", {"a\xC3\xA9"}, 100, "a|"}, // precision never splits a character either
        {"%.2s|", {"\xE2\x82\xAC"}, 100, "|"},
    };
    for (const auto& c : cuts)
        EXPECT_EQ(Formatted(c.format, c.args, c.outSize), c.expected) << c.format << " in " << c.outSize;
}

TEST(FormatTest, SizeZeroWritesNothingAndHugeWidthsStayInside)
{
    char out[8];
    std::memset(out, '#', sizeof out);
    const FormatArg args[] = {FormatArg(1)};
    EXPECT_EQ(wvsprintf(out, 0, "%d", args), 0);
    EXPECT_EQ(out[0], '#');
    EXPECT_EQ(wvsprintf(nullptr, 8, "%d", args), 0);

    // The width has more digits than an integer holds. The padding alone fills the seven bytes
    // before the terminator, so the 3 is never reached.
    EXPECT_EQ(wsprintf(out, "%999999999999999999999d", 3), 7);
    EXPECT_STREQ(out, "       ");
    // A precision this large must act as no limit; wrapped to a small or negative number it would
    // cut the text.
    EXPECT_EQ(wsprintf(out, "%.99999999999999999999s", "abc"), 3);
    EXPECT_STREQ(out, "abc");
}

// A scoped enum does not convert to int by itself, so the front end has to take its underlying
// value.
enum class Color
{
    Red = 3
};

TEST(FormatTest, TypedFrontEnds)
{
    char out[32];
    // A const array, a mutable array and a string_view are three different types to the templates,
    // and each must arrive as text.
    const char text[] = "text";
    char mutableText[] = "m";
    EXPECT_EQ(wsprintf(out, "%d %s %s %s %c %u", Color::Red, text, mutableText, std::string_view("sv"), 'c',
                       static_cast<unsigned short>(65535)),
              19);
    EXPECT_STREQ(out, "3 text m sv c 65535");
    // The explicit size wins over the 32 bytes of the array: five characters and the terminator.
    EXPECT_EQ(wsprintf(out, 6, "%s", "abcdefgh"), 5);
    EXPECT_STREQ(out, "abcde");

    EXPECT_EQ(Format("<%lu> send JOIN <%.100s,%lu>", 7u, std::string(150, 'n'), 9u),
              "<7> send JOIN <" + std::string(100, 'n') + ",9>");
    // Format stops at 1024 bytes of text, however long the argument is.
    EXPECT_EQ(Format("%s", std::string(2000, 'z')).size(), 1024u);

    const FormatArg args[] = {FormatArg("\xC3\xA9\xC3\xA9")};
    // Three bytes hold the first two-byte "é" but only half of the second, which is left out.
    EXPECT_EQ(FormatText(3, "%s", args), "\xC3\xA9");
    EXPECT_EQ(FormatText(0, "%s", args), "");
}

} // namespace
} // namespace win
