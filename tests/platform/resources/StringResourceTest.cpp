// LoadString's buffer rules.

#include "platform/resources/Resources.h"

#include "tests/platform/resources/ResourceFixtures.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace restest;
using namespace win;

// Checks how LoadString fills a caller's buffer, for text that fits, text that must be cut,
// missing strings and unusable buffers. The result counts the bytes copied without the NUL.
TEST(StringResourceTest, BufferLengthRules)
{
    TempFolder folder;
    Compiled c;
    // "Grüße": G r ü(2 bytes) ß(2 bytes) e = 7 bytes.
    CompileAndLoad(folder,
                   "strings\n 10 \"Gr\xC3\xBC\xC3\x9F"
                   "e\"\nend\n",
                   c);
    struct Case
    {
        int bufferMax;
        const char* text;
        int length;
    };
    // One byte of the size goes to the NUL and a character is never split. Size 6 leaves 5 bytes:
    // G, r and ü take 4, ß would need 2 more, so 4 is returned.
    const Case cases[] = {
        {1, "", 0},
        {2, "G", 1},
        {3, "Gr", 2},
        {4, "Gr", 2} /* ü would be cut */,
        {5, "Gr\xC3\xBC", 4},
        {6, "Gr\xC3\xBC", 4},
        {7, "Gr\xC3\xBC\xC3\x9F", 6},
        {8,
         "Gr\xC3\xBC\xC3\x9F"
         "e",
         7},
        {80,
         "Gr\xC3\xBC\xC3\x9F"
         "e",
         7},
    };
    for (const Case& k : cases) {
        char buffer[100];
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(LoadString(c.module, 10, buffer, k.bufferMax), k.length) << k.bufferMax;
        EXPECT_STREQ(buffer, k.text) << k.bufferMax;
        // The byte after the NUL must still hold the filler, even where a cut character left room
        // inside the given size.
        EXPECT_EQ(buffer[k.length + 1], '#') << "nothing written past the NUL, size " << k.bufferMax;
    }
}

TEST(StringResourceTest, MissingStringsAndBadBuffers)
{
    TempFolder folder;
    Compiled c;
    CompileAndLoad(folder, "strings\n 10 \"ten\"\nend\n", c);
    char buffer[8] = "#######";
    EXPECT_EQ(LoadString(c.module, 11, buffer, sizeof buffer), 0) << "same block, no string";
    EXPECT_STREQ(buffer, "");
    std::strcpy(buffer, "#######");
    EXPECT_EQ(LoadString(c.module, 100, buffer, sizeof buffer), 0) << "no block";
    EXPECT_STREQ(buffer, "");
    // The earlier calls emptied the buffer, so it is refilled to make any write visible.
    std::strcpy(buffer, "#######");
    EXPECT_EQ(LoadString(c.module, 10, buffer, 0), 0);
    EXPECT_EQ(LoadString(c.module, 10, buffer, -5), 0);
    EXPECT_STREQ(buffer, "#######") << "a buffer of no size is not written";
    EXPECT_EQ(LoadString(c.module, 10, nullptr, 8), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}
