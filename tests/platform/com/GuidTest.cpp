/*
 * Checks the conversion between GUIDs and their text in braces, both ways and for narrow and wide
 * characters. One sample value and its text serve as the fixed pair: printing must give exactly
 * that text, and parsing must give back the value or fail with a cleared output. The last test
 * looks at the single fields, since a round trip alone would not show two fields swapped in both
 * directions.
 */
#include "platform/com/Com.h"

#include <gtest/gtest.h>

#include <string>

namespace win {
namespace {

constexpr GUID kSample{0x0123ABCD, 0x4567, 0x89EF, {0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32, 0x10}};
constexpr char kSampleText[] = "{0123ABCD-4567-89EF-FEDC-BA9876543210}";

TEST(GuidTest, PrintsCanonicalUpperCaseBracesText)
{
    EXPECT_EQ(GuidToString(kSample), kSampleText);
    EXPECT_EQ(GuidToString(IID_IDispatch), "{00020400-0000-0000-C000-000000000046}");
    EXPECT_EQ(GuidToString(IID_IConnectionPointContainer), "{B196B284-BAB4-101A-B69C-00AA00341D07}");
    EXPECT_EQ(GuidToString(GUID_NULL), "{00000000-0000-0000-0000-000000000000}");

    // The text has 38 characters, so 39 is the smallest buffer that also holds the terminator. The
    // returned count includes it and stays 39 for a larger buffer.
    char narrow[39];
    EXPECT_EQ(StringFromGUID2(kSample, narrow, 39), 39);
    EXPECT_STREQ(narrow, kSampleText);
    OLECHAR wide[40];
    EXPECT_EQ(StringFromGUID2(kSample, wide, 40), 39);
    EXPECT_EQ(std::u16string(wide), u"{0123ABCD-4567-89EF-FEDC-BA9876543210}");

    // One character short of the terminator: nothing is written.
    char small[38] = "untouched";
    EXPECT_EQ(StringFromGUID2(kSample, small, 38), 0);
    EXPECT_STREQ(small, "untouched");
}

TEST(GuidTest, ParsesOnlyTheBracesForm)
{
    struct Case
    {
        const char* text;
        bool ok;
    };
    // The entry with the misplaced dash has the right length of 38, so a length check alone would
    // let it through. The one with a plus sign would pass a number parser that accepts signs.
    const Case cases[] = {
        {"{0123ABCD-4567-89EF-FEDC-BA9876543210}", true},
        {"{0123abcd-4567-89ef-fedc-ba9876543210}", true}, // either case in
        {"0123ABCD-4567-89EF-FEDC-BA9876543210", false},  // no braces
        {"{0123ABCD-4567-89EF-FEDC-BA9876543210", false},
        {"{0123ABCD-4567-89EF-FEDC-BA9876543210}x", false}, // trailing text
        {" {0123ABCD-4567-89EF-FEDC-BA9876543210}", false},
        {"{0123ABCD-4567-89EF-FEDCBA9876543210-}", false}, // dash misplaced
        {"{0123ABCD-4567-89EF-FEDC-BA987654321G}", false}, // not hex
        {"{0123ABCD-4567-89EF-FEDC-BA98765432}", false},   // short
        {"{+123ABCD-4567-89EF-FEDC-BA9876543210}", false},
        {"", false},
        {"Chess", false},
    };
    for (const Case& c : cases) {
        // Starts as a value other than null, so the refused cases show that the parser clears the
        // output.
        CLSID parsed = kSample;
        const HRESULT hr = CLSIDFromString(c.text, &parsed);
        if (c.ok) {
            EXPECT_EQ(hr, NOERROR) << c.text;
            EXPECT_EQ(parsed, kSample) << c.text;
        } else {
            EXPECT_EQ(hr, CO_E_CLASSSTRING) << c.text;
            EXPECT_EQ(parsed, CLSID_NULL) << c.text;
        }
    }
    CLSID parsed{};
    // The cast picks the narrow overload; a bare nullptr would fit the wide one too.
    EXPECT_EQ(CLSIDFromString(static_cast<LPCSTR>(nullptr), &parsed), CO_E_CLASSSTRING);
}

TEST(GuidTest, WideTextParsesLikeNarrowAndRefusesWideDigits)
{
    // The wide text ending in U+0130 has 0x30, the digit 0, as its low byte. Cut down to bytes it
    // would read as the sample's own text, so the digits must be checked at full width.
    CLSID parsed{};
    EXPECT_EQ(CLSIDFromString(u"{0123ABCD-4567-89EF-FEDC-BA9876543210}", &parsed), NOERROR);
    EXPECT_EQ(parsed, kSample);
    // A code unit whose low byte is a digit is not a digit.
    EXPECT_EQ(CLSIDFromString(u"{0123ABCD-4567-89EF-FEDC-BA987654321\u0130}", &parsed), CO_E_CLASSSTRING);
    EXPECT_EQ(CLSIDFromString(u"{0123ABCD-4567-89EF-FEDC-BA9876543210}}", &parsed), CO_E_CLASSSTRING);
    IID iid{};
    EXPECT_EQ(IIDFromString(u"{00020400-0000-0000-C000-000000000046}", &iid), NOERROR);
    EXPECT_EQ(iid, IID_IDispatch);
    // The same kind of bad text gives E_INVALIDARG here, where CLSIDFromString gives
    // CO_E_CLASSSTRING.
    EXPECT_EQ(IIDFromString(u"IDispatch", &iid), E_INVALIDARG);
}

TEST(GuidTest, FieldsLandInTheirPlaces)
{
    GUID g{};
    ASSERT_TRUE(GuidFromString("{B196B283-BAB4-101A-B69C-00AA00341D05}", g));
    EXPECT_EQ(g.Data1, 0xB196B283u);
    EXPECT_EQ(g.Data2, 0xBAB4);
    EXPECT_EQ(g.Data3, 0x101A);
    // The fourth group supplies the first two bytes and the last group the other six, in the order
    // they are written. The first three groups are read as whole numbers.
    const BYTE data4[8] = {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x05};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(g.Data4[i], data4[i]) << i;
}

} // namespace
} // namespace win
