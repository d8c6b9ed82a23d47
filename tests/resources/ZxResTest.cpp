// The fourteen exports of ZxRes, called directly and through the library loaded by file name.

#include "resources/ZxRes.h"

#include "platform/resources/Resources.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Packs red into bits 0-7, green into 8-15 and blue into 16-23, leaving the high byte 0. Each part
// must stay within 0-255, since nothing masks it and a larger value would spill into the next
// colour.
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b)
{
    return r | (g << 8) | (b << 16);
}
// The same packing with 2 in the high byte, so (204, 204, 204) gives 0x02CCCCCC. Comparing whole
// 32-bit values therefore also checks which of the two forms an entry has.
constexpr uint32_t PaletteRgb(uint32_t r, uint32_t g, uint32_t b)
{
    return 0x02000000u | Rgb(r, g, b);
}

const char* const kHost = "chat.rarozed.example";

} // namespace

TEST(ZxResTest, CheckVersionAcceptsEditionZeroVersionOneUpToMinorOne)
{
    struct Case
    {
        int32_t edition, major, minor, answer;
    };
    // Edition and major must match exactly, while minor has only an upper limit of 1, compared as
    // a signed number: -5 and INT32_MIN pass, 2 and INT32_MAX fail.
    const Case cases[] = {
        {0, 1, 1, 1}, {0, 1, 0, 1},  {0, 1, -5, 1},        {0, 1, INT32_MIN, 1},
        {0, 1, 2, 0}, {0, 2, 0, 0},  {0, 0, 0, 0},         {0, -1, 1, 0},
        {1, 1, 1, 0}, {-1, 1, 1, 0}, {0, 1, INT32_MAX, 0}, {INT32_MIN, 1, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckVersion(c.edition, c.major, c.minor), c.answer)
            << c.edition << " " << c.major << " " << c.minor;
}

TEST(ZxResTest, GetDllVersionCopiesWexAndSetsOneOne)
{
    char buffer[80];
    // The filler shows how far the call writes: "WEX" and its NUL take bytes 0 to 3, so byte 4
    // must still be '#'.
    std::memset(buffer, '#', sizeof buffer);
    int32_t major = 0, minor = 0;
    EXPECT_EQ(GetDllVersion(buffer, &major, &minor), buffer);
    EXPECT_STREQ(buffer, "WEX");
    EXPECT_EQ(buffer[4], '#') << "only the text and its NUL are written";
    EXPECT_EQ(major, 1);
    EXPECT_EQ(minor, 1);
    // Every pointer may be null; the return value is the buffer pointer as given, hence null here.
    EXPECT_EQ(GetDllVersion(nullptr, nullptr, nullptr), nullptr);
}

TEST(ZxResTest, GetColorTable)
{
    // The position in the array is the colour number. Only 0, 2, 14 and 17 carry the palette byte.
    const uint32_t expected[20] = {
        PaletteRgb(204, 204, 204),
        Rgb(255, 255, 112),
        PaletteRgb(145, 145, 255),
        Rgb(100, 100, 100),
        Rgb(100, 0, 0),
        Rgb(0, 0, 200),
        Rgb(255, 255, 112),
        Rgb(200, 0, 0),
        Rgb(200, 0, 0),
        Rgb(220, 224, 222),
        Rgb(206, 209, 209),
        Rgb(187, 193, 190),
        Rgb(250, 211, 54),
        Rgb(94, 52, 250),
        PaletteRgb(0, 105, 170),
        Rgb(255, 255, 128),
        Rgb(94, 52, 250),
        PaletteRgb(0, 105, 170),
        Rgb(0, 0, 192),
        Rgb(128, 0, 128),
    };
    for (uint32_t i = 0; i < 20; ++i)
        EXPECT_EQ(GetColor(i), expected[i]) << i;
    EXPECT_EQ(GetColor(9), 0x00DEE0DCu) << "red in the low byte";
    EXPECT_EQ(GetColor(0), 0x02CCCCCCu) << "palette-relative in the high byte";
    // Numbers past 19 answer 0. The last two would be negative as signed integers, so a signed
    // check against the upper bound alone would let them through to the table.
    for (uint32_t i : {20u, 21u, 1000u, 0x80000000u, 0xFFFFFFFFu})
        EXPECT_EQ(GetColor(i), 0u) << i;
}

TEST(ZxResTest, GetStringTableFitsTheCallersBuffers)
{
    const std::string host = kHost;
    const std::string expected[17] = {
        "",
        host,
        "http://" + host,
        "http://" + host,
        host,
        host,
        "http://" + host,
        "http://" + host,
        host,
        host,
        host,
        host,
        "VOzeda",
        "www.rarozed.example",
        "",
        "",
        "Welcome, and enjoy your travels in Rarozed.",
    };
    for (uint32_t i = 0; i < 17; ++i) {
        char buffer[80];
        std::memset(buffer, '#', sizeof buffer);
        GetString(i, buffer);
        EXPECT_EQ(std::string(buffer), expected[i]) << i;
        EXPECT_LE(std::strlen(buffer), 79u) << "string " << i << " must fit an 80-byte buffer";
        // The byte after the NUL must keep its filler: "VOzeda" has its NUL at 6, so byte 7 is
        // still '#'. A function that padded the rest of the buffer would fail here.
        EXPECT_EQ(buffer[std::strlen(buffer) + 1], '#') << i;
    }
    // An unknown number leaves the caller's text as it was instead of emptying it, so callers must
    // not take the buffer as freshly written.
    for (uint32_t i : {17u, 18u, 0xFFFFFFFFu}) {
        char buffer[80] = "left alone";
        GetString(i, buffer);
        EXPECT_STREQ(buffer, "left alone") << i;
    }
    // Has no expectation to check: the test passes if a valid number with a null buffer returns
    // without a crash.
    GetString(0, nullptr);
}

TEST(ZxResTest, GetToolBarTableWithInvalidBarsAndButtons)
{
    struct Case
    {
        uint32_t bar, button;
        int32_t command;
        int32_t bitmaps[4];
    };
    // Command 0 marks a pair that names no button: bar 0 ends at button 9, bar 1 at button 2, and
    // there is no bar 2.
    const Case cases[] = {
        {0, 0, 32629, {442, 415, 384, 508}},
        {0, 1, 32630, {443, 421, 388, 509}},
        {0, 2, 32634, {444, 412, 393, 510}},
        {0, 3, 32632, {445, 426, 392, 511}},
        {0, 4, 32631, {446, 423, 390, 512}},
        {0, 5, 32898, {550, 553, 551, 552}},
        {0, 6, 1336, {519, 521, 520, 522}},
        {0, 7, 1326, {523, 525, 524, 526}},
        {0, 8, 32832, {325, 425, 391, 514}},
        {0, 9, 61262, {801, 801, 801, 801}},
        {1, 0, 32827, {531, 530, 529, 528}},
        {1, 1, 1327, {515, 517, 516, 518}},
        {1, 2, 32832, {325, 425, 391, 514}},
        {0, 10, 0, {}},
        {1, 3, 0, {}},
        {2, 0, 0, {}},
        {0xFFFFFFFF, 0, 0, {}},
        {0, 0xFFFFFFFF, 0, {}},
    };
    for (const Case& c : cases) {
        int32_t out[8];
        // Since 0 is a real answer for the last four words, -1 is what tells an untouched word
        // from one set to 0.
        for (int32_t& v : out)
            v = -1;
        int32_t command = GetToolBar(c.bar, c.button, &out[0], &out[1], &out[2], &out[3], &out[4], &out[5],
                                     &out[6], &out[7]);
        EXPECT_EQ(command, c.command) << c.bar << "/" << c.button;
        for (int k = 0; k < 8; ++k) {
            // For a known button words 0-3 are the bitmaps and words 4-7 are 0; for an unknown one
            // all eight keep their -1.
            int32_t want = c.command == 0 ? -1 : k < 4 ? c.bitmaps[k] : 0;
            EXPECT_EQ(out[k], want) << c.bar << "/" << c.button << " word " << k;
        }
    }
    // The outputs are optional: with all eight null the command is still returned.
    EXPECT_EQ(GetToolBar(0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
              32629);
}

TEST(ZxResTest, AnimationNumbersAndSwitches)
{
    int32_t flag = 0;
    // The return value and the flag are separate answers: the call returns 0 even though it sets
    // the flag to 1.
    EXPECT_EQ(GetUseOldPTG(&flag), 0);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(GetUseOldPTG(nullptr), 0);
    EXPECT_EQ(GetAnimationFrames(), 10);
    EXPECT_EQ(GetAnimationRightSpace(), 2);
    EXPECT_EQ(GetNetscapeDefault(), 0);
    EXPECT_EQ(IsUseAvatarService(), 0);
    EXPECT_EQ(GetGesturesInIM(), 1);
    EXPECT_EQ(GetSendFile(), 1);
    EXPECT_EQ(IsCloseNetscapeOnExit(), 1);
    EXPECT_EQ(IsCloseNetscapeOnLaunch(), 1);
}

// The client loads the library again by the file name in its settings ("ZxRes.dll" by default)
// and finds the same functions there by name.
TEST(ZxResTest, LoadsByTheDefaultFileNameAndExportsTheFourteenByName)
{
    win::HMODULE m = win::LoadLibrary("ZxRes.dll");
    ASSERT_NE(m, nullptr);
    using CheckVersionFunction = int32_t (*)(int32_t, int32_t, int32_t);
    // The cast is not checked against the export, so the alias must be kept equal to the signature
    // of CheckVersion.
    auto check = reinterpret_cast<CheckVersionFunction>(win::GetProcAddress(m, "CheckVersion"));
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check, &CheckVersion) << "one library, loaded once";
    EXPECT_EQ(check(0, 1, 1), 1);
    for (const char* name :
         {"CheckVersion", "GetDllVersion", "GetColor", "GetString", "GetToolBar", "GetAnimationFrames",
          "GetAnimationRightSpace", "GetUseOldPTG", "GetNetscapeDefault", "IsUseAvatarService",
          "GetGesturesInIM", "GetSendFile", "IsCloseNetscapeOnExit", "IsCloseNetscapeOnLaunch"})
        EXPECT_NE(win::GetProcAddress(m, name), nullptr) << name;
    // File names are matched without regard to case, and a second load gives the same handle. It
    // also counts as a load of its own, which is why two FreeLibrary calls follow.
    EXPECT_EQ(win::LoadLibrary("zxres.DLL"), m);
    EXPECT_TRUE(win::FreeLibrary(m));
    EXPECT_TRUE(win::FreeLibrary(m));
}
