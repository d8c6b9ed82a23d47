// Emoticon set files as the two readers take them: the palette's rules and the transcript's.

#include "tools/roomassets/AssetPicture.h"
#include "tools/roomassets/EmoticonSetWriter.h"
#include "widgets/EmoticonSet.h"

#include "tests/client/room/RoomTestSupport.h"

namespace {

using Entries = std::vector<std::pair<int32_t, std::string>>;
using roomassets::AssetPicture;
namespace colour = roomassets::colour;

// Must stay equal to the colour handed to SamplePalette in SetUp: the transparency cases expect it
// at the pixels that were never set, such as (2, 3) and (63, 31).
constexpr win::COLORREF kStripKey = win::RGB(0, 255, 0);
constexpr win::COLORREF kMarkedPixel = win::RGB(230, 40, 40); // face colour 2, at (3, 2) only

// Fixture that writes a small strip once per test, then lets a test build a settings text with
// Settings, run it through two rule sets with Load and compare the result through EntriesOf. The
// strip has 64 / 16 = 4 cells across and 32 / 16 = 2 down, so picture numbers 1 to 8 are usable
// and 9 is the first one beyond it.
class EmoticonSetTest : public roomtest::RoomWindowTest
{
protected:
    void SetUp() override
    {
        // The override replaces the base version, so the base has to be called by hand before
        // anything here builds on it.
        RoomWindowTest::SetUp();
        // Eight cells of 16 in two rows; one pixel of its own at (3, 2).
        AssetPicture strip(64, 32, roomassets::SamplePalette({0, 255, 0}));
        // A single odd pixel off the diagonal tells x from y: "3,2" must give the marked colour,
        // while "2,3" must give the strip's key colour.
        strip.Set(3, 2, uint8_t(colour::kFirstFace + 2));
        const auto bytes = roomassets::BmpFile(strip);
        stripFile = std::string(bytes.begin(), bytes.end());
        folder.write("strip.bmp", stripFile);
    }

    // The settings: the three keys (an empty value leaves a key out), then the entry text.
    std::string Settings(const std::string& size, const std::string& transparent, const std::string& entries,
                         const std::string& bitmap = "strip.bmp", const std::string& nl = "\n")
    {
        std::string text = "[settings]" + nl;
        // Only an empty string drops a key. A value of blanks still writes the line, which is how
        // the "colour blank" case differs from "colour missing".
        if (!bitmap.empty())
            text += "IconBitmap=" + bitmap + nl;
        if (!size.empty())
            text += "WidthHeightIcon=" + size + nl;
        if (!transparent.empty())
            text += "TransparentColor=" + transparent + nl;
        return text + entries;
    }

    // Loads the settings text with both readers' rules.
    struct Both
    {
        // Results are kept per reader, because the same text may load under one set of rules and
        // fail under the other.
        EmoticonSetError palette, transcript;
        EmoticonSet paletteSet, transcriptSet;
    };
    Both Load(const std::string& text)
    {
        // The same file name is used for every call, so a later Load overwrites the earlier
        // settings. It lies in the folder that holds strip.bmp, which is why a bare bitmap name is
        // found.
        const std::string path = folder.write("set.emo", text);
        Both b;
        b.palette = LoadEmoticonSet(path, EmoticonSetRules::Palette(), b.paletteSet);
        b.transcript = LoadEmoticonSet(path, EmoticonSetRules::Transcript(), b.transcriptSet);
        return b;
    }

    // Reduces a set to number and code pairs, in order, so a whole set can be compared with one
    // literal.
    static Entries EntriesOf(const EmoticonSet& set)
    {
        Entries out;
        for (const CEmoticonEntry& e : set.entries) {
            out.emplace_back(e.pictureNumber, e.code);
            // Checked here so that every test that compares entries also proves the stored length
            // agrees with the code, including the 300-byte one.
            EXPECT_EQ(e.codeLength, int32_t(e.code.size()));
        }
        return out;
    }

    win::test::TempFolder folder{"zxemoticons"};
    // The strip's bytes stay available after SetUp so that a test can write the same picture to a
    // second place.
    std::string stripFile;
};

// Both readers must agree on every case here; their differences are covered by
// WhatFailsWhichReader.
TEST_F(EmoticonSetTest, EntryLinesByBothReaders)
{
    const std::string code300(300, 'x');
    struct Case
    {
        const char* what;
        std::string text;
        Entries entries;
    };
    // A line counts as an entry when a number stands at its very start and a TAB follows: " 2"
    // with a leading blank, a line starting with ";" and "3 no tab" are all dropped without an
    // error. 99999999999 does not fit in 32 bits and must be dropped too, not wrapped into a
    // usable number. In the last case one CR LF makes a bare LF ordinary text, so two lines become
    // a single code with an LF inside.
    const Case cases[] = {
        {"LF", Settings("16", "none", "[EMOTE_ICON_DATA]\n1\t:)\n2\t:(\n"), {{1, ":)"}, {2, ":("}}},
        {"CR LF", Settings("16", "none", "[EMOTE_ICON_DATA]\r\n1\t:)\r\n2\t:(\r\n", "strip.bmp", "\r\n"),
         {{1, ":)"}, {2, ":("}}},
        {"comments and lines without a TAB",
         Settings("16", "none", "[EMOTE_ICON_DATA]\n;1\t:-)\n 2\t:(\n\n3 no tab\n3\t;)\n"), {{3, ";)"}}},
        {"the code is the rest of the line", Settings("16", "none", "[EMOTE_ICON_DATA]\n4\t a b\t c \n"),
         {{4, " a b\t c "}}},
        {"picture 0, negative and beyond the strip's cells",
         Settings("16", "none", "[EMOTE_ICON_DATA]\n0\tzero\n-1\tminus\n8\tlast\n9\tbeyond\n99999999999\tbig\n"),
         {{8, "last"}}},
        {"a 300-byte code", Settings("16", "none", "[EMOTE_ICON_DATA]\n1\t" + code300 + "\n"), {{1, code300}}},
        {"later sections' lines are entry lines too",
         Settings("16", "none", "[EMOTE_ICON_DATA]\n1\t:)\n[other]\nkey=value\n2\t:(\n"), {{1, ":)"}, {2, ":("}}},
        {"CR LF anywhere makes CR LF the line end",
         Settings("16", "none", "[EMOTE_ICON_DATA]\r\n1\t:)\n2\t:(\r\n"), {{1, ":)\n2\t:("}}},
    };
    for (const Case& c : cases) {
        const Both b = Load(c.text);
        // A failed load stops the test here, so the entry comparisons below are made on sets that
        // did load.
        ASSERT_EQ(b.palette, EmoticonSetError::None) << c.what;
        ASSERT_EQ(b.transcript, EmoticonSetError::None) << c.what;
        EXPECT_EQ(EntriesOf(b.paletteSet), c.entries) << c.what;
        EXPECT_EQ(EntriesOf(b.transcriptSet), c.entries) << c.what;
    }
}

TEST_F(EmoticonSetTest, TheMessageWindowsSkipEntryLinesOver127Bytes)
{
    // The limit covers the number and the TAB as well as the code: 1 + 1 + 125 = 127 bytes is
    // kept, and one more byte loses the line. The line end is not counted, hence the run with both
    // kinds.
    const std::string fits = "1\t" + std::string(125, 'a'); // 127 bytes
    const std::string over = "2\t" + std::string(126, 'b'); // 128 bytes
    for (const char* nl : {"\n", "\r\n"}) {
        // An ordinary entry follows the long one to show that the long line is skipped as a whole
        // and reading goes on after it.
        const std::string path = folder.write(
            "set.emo", Settings("16", "none", "[EMOTE_ICON_DATA]" + std::string(nl) + fits + nl + over + nl + "3\t:)" + nl,
                                "strip.bmp", nl));
        EmoticonSet set;
        ASSERT_EQ(LoadEmoticonSet(path, EmoticonSetRules::MessageWindow(), set), EmoticonSetError::None);
        EXPECT_EQ(EntriesOf(set), (Entries{{1, fits.substr(2)}, {3, ":)"}})) << "line end " << int(nl[0]);
    }
}

TEST_F(EmoticonSetTest, TheBuddyListsShippedSetLoadsWithItsRules)
{
    // Writes the sample assets into the temporary folder first, since the set loaded below comes
    // from there.
    ASSERT_TRUE(roomassets::WriteRunHomeAssets(folder.path()));
    EmoticonSet set;
    ASSERT_EQ(LoadEmoticonSet(folder.path("kesto/default.emo"), EmoticonSetRules::MessageWindow(), set),
              EmoticonSetError::None);
    EXPECT_EQ(set.iconSize, 16);
    EXPECT_EQ(set.entries.size(), roomassets::SampleEmoticonCodes(int(set.entries.size())).size());
    EXPECT_GE(set.entries.size(), 5u) << "enough codes to reach the message windows' maximum";
}

// The value is "x,y", counted from 0, and blanks around the numbers and the case of "none" do not
// matter. Anything that names no pixel of the strip means no transparency and is not an error.
TEST_F(EmoticonSetTest, TransparentColourIsNoneOrAPixelInsideTheStrip)
{
    struct Case
    {
        const char* value;
        bool transparent;
        win::COLORREF colour;
    };
    // The edges of a 64 by 32 strip: "63,31" is its last pixel and "64,0" lies one column outside.
    // Where transparent is false, the colour 0 is a filler that is not compared.
    const Case cases[] = {
        {"none", false, 0},      {"NONE", false, 0},        {" None ", false, 0},
        {"3,2", true, kMarkedPixel}, {" 3 , 2 ", true, kMarkedPixel}, {"2,3", true, kStripKey},
        {"63,31", true, kStripKey},  {"64,0", false, 0},    {"99,99", false, 0},
        {"-1,0", false, 0},      {"3", false, 0},           {"3,2,1", false, 0},
        {"red", false, 0},
    };
    for (const Case& c : cases) {
        const Both b = Load(Settings("16", c.value, "[EMOTE_ICON_DATA]\n1\t:)\n"));
        for (const EmoticonSet* set : {&b.paletteSet, &b.transcriptSet}) {
            EXPECT_EQ(set->transparent, c.transparent) << c.value;
            if (c.transparent) {
                EXPECT_EQ(set->transparentColor, c.colour) << c.value;
            }
        }
        EXPECT_EQ(b.palette, EmoticonSetError::None) << c.value;
        EXPECT_EQ(b.transcript, EmoticonSetError::None) << c.value;
    }
}

// Lists where the two rule sets part. The palette accepts a set without usable entries but insists
// on the side and the colour keys; the transcript does without those two keys but wants at least
// one entry.
TEST_F(EmoticonSetTest, WhatFailsWhichReader)
{
    const std::string entry = "[EMOTE_ICON_DATA]\n1\t:)\n";
    struct Case
    {
        const char* what;
        std::string text;
        EmoticonSetError palette, transcript;
    };
    // Each reader has its own word for "no bitmap": "err!" for the palette and "*err*" for the
    // transcript. The other reader takes that word as a file name, so it fails later, with
    // CannotLoadStrip. A side that is missing differs between the readers, but a side of 0 or 257
    // is refused by both.
    const Case cases[] = {
        {"no marker", Settings("16", "none", "1\t:)\n"), EmoticonSetError::NoMarker, EmoticonSetError::NoMarker},
        {"zero entries", Settings("16", "none", "[EMOTE_ICON_DATA]\n; none yet\n"), EmoticonSetError::None,
         EmoticonSetError::NoEntries},
        {"only entries outside the strip", Settings("16", "none", "[EMOTE_ICON_DATA]\n9\t:)\n"),
         EmoticonSetError::None, EmoticonSetError::NoEntries},
        {"nothing after the marker's line", Settings("16", "none", "[EMOTE_ICON_DATA]"),
         EmoticonSetError::NoLineAfterMarker, EmoticonSetError::NoEntries},
        {"side 0", Settings("0", "none", entry), EmoticonSetError::BadIconSize, EmoticonSetError::BadIconSize},
        {"side 257", Settings("257", "none", entry), EmoticonSetError::BadIconSize, EmoticonSetError::BadIconSize},
        {"side missing", Settings("", "none", entry), EmoticonSetError::BadIconSize, EmoticonSetError::None},
        {"colour missing", Settings("16", "", entry), EmoticonSetError::NoTransparentColor, EmoticonSetError::None},
        {"colour blank", Settings("16", "  ", entry), EmoticonSetError::NoTransparentColor, EmoticonSetError::None},
        {"bitmap missing", Settings("16", "none", entry, ""), EmoticonSetError::NoIconBitmap,
         EmoticonSetError::NoIconBitmap},
        {"bitmap err!", Settings("16", "none", entry, "err!"), EmoticonSetError::NoIconBitmap,
         EmoticonSetError::CannotLoadStrip},
        {"bitmap *err*", Settings("16", "none", entry, "*err*"), EmoticonSetError::CannotLoadStrip,
         EmoticonSetError::NoIconBitmap},
        {"strip not there", Settings("16", "none", entry, "gone.bmp"), EmoticonSetError::CannotLoadStrip,
         EmoticonSetError::CannotLoadStrip},
    };
    for (const Case& c : cases) {
        const Both b = Load(c.text);
        EXPECT_EQ(b.palette, c.palette) << c.what;
        EXPECT_EQ(b.transcript, c.transcript) << c.what;
    }
    // The table compares error codes alone, so the side that was filled in for the missing key
    // needs a look of its own.
    const Both sideDefault = Load(Settings("", "none", entry));
    EXPECT_EQ(sideDefault.transcriptSet.iconSize, 16) << "the transcript's default side";
}

TEST_F(EmoticonSetTest, TheStripIsFoundBesideTheSettingsInTheHomeOrWhereAnAbsoluteNameSays)
{
    // The second copy sits away from the settings file, so the names with a folder part can load
    // only if they are looked up from the home folder.
    home.write("Exts/Faces/strip.bmp", stripFile);
    struct Case
    {
        std::string bitmap;
        bool loads;
    };
    const Case cases[] = {
        {"strip.bmp", true},              // beside the settings file
        {"STRIP.BMP", true},              // the case of a name may differ
        {"Exts\\Faces\\strip.bmp", true}, // a folder part: inside the home folder
        {"Exts/Faces/strip.bmp", true},
        {folder.path("strip.bmp"), true}, // absolute, as written
        {"..\\strip.bmp", false},         // would leave the home folder
        {"Exts\\strip.bmp", false},
    };
    for (const Case& c : cases) {
        const Both b = Load(Settings("16", "none", "[EMOTE_ICON_DATA]\n1\t:)\n", c.bitmap));
        // Compares success alone; which error a failing name gives is left open here.
        EXPECT_EQ(b.palette == EmoticonSetError::None, c.loads) << c.bitmap;
        EXPECT_EQ(b.transcript == EmoticonSetError::None, c.loads) << c.bitmap;
    }
}

// Pins the limit from both sides: a file of exactly kMaxEmoticonSetBytes loads, and one byte more
// is refused by both readers.
TEST_F(EmoticonSetTest, ASetFileAbove1MiBIsNotRead)
{
    const std::string head = Settings("16", "none", "[EMOTE_ICON_DATA]\n1\t:)\n");
    const std::string comment = ";" + std::string(98, '.') + "\n";
    std::string text = head;
    // The padding is comment lines of 1 + 98 + 1 = 100 bytes, which add no entries, so size is the
    // one thing that changes.
    while (text.size() + comment.size() <= kMaxEmoticonSetBytes)
        text += comment;
    // Fills the rest exactly and needs at least one byte left for the LF. With 1 MiB, the 96-byte
    // head and 10484 comment lines leave 80 bytes: 79 semicolons and the LF.
    text += std::string(kMaxEmoticonSetBytes - text.size() - 1, ';') + "\n";
    ASSERT_EQ(text.size(), kMaxEmoticonSetBytes);
    EXPECT_EQ(Load(text).palette, EmoticonSetError::None);
    EXPECT_EQ(Load(text + ";").palette, EmoticonSetError::SettingsFileTooLarge);
    EXPECT_EQ(Load(text + ";").transcript, EmoticonSetError::SettingsFileTooLarge);
}

} // namespace
