// The transcript's layout with a font of fixed widths: names, wrapping, emoticons, separators,
// the line cap, copying and the export bytes.

#include "platform/base/AtomicFile.h"
#include "platform/base/Clock.h"
#include "resources/ZxRes.h"
#include "tests/widgets/TranscriptTestFont.h"
#include "widgets/CollapseSpaces.h"
#include "widgets/TranscriptExport.h"
#include "widgets/TranscriptModel.h"
#include "widgets/TranscriptSelection.h"
#include "widgets/TranscriptStamps.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Keeps the expected rows readable, where a literal run of 15 or 18 blanks would be hard to count.
std::string Spaces(size_t n)
{
    return std::string(n, ' ');
}

// A model with the fixed font, a message width of 100 pixels (20 characters) and 5 rows a screen.
class TranscriptLayoutTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The fixed font is 5 pixels a character, which gives the numbers used throughout: a name
        // column of 85 pixels, an indent of 18 spaces or 90 pixels, and text that starts at offset
        // 18 of a row.
        model.Wrapper().UpdateFontGeometry();
        model.Wrapper().SetMessageWidth(100);
        model.SetVisibleRows(5);
    }

    // Every row names an existing line, and its fragment is part of that line's text.
    void ExpectRowsNameTheirLines(const TranscriptRows& rows)
    {
        // Guards the link from a row back to its line, which goes wrong if lines are dropped and
        // rows keep old indexes. It suits texts without emoticons, since a picture's code is
        // replaced by spaces in the row and would not be found in the line.
        for (const CTranscriptRow& row : rows) {
            // The sign is tested first, because a negative index cast to size_t would turn into a
            // huge number.
            ASSERT_GE(row.sourceIndex, 0);
            ASSERT_LT(size_t(row.sourceIndex), model.LineCount());
            if (row.isSeparator)
                continue;
            // Cuts off the fitted name or the indent, neither of which is part of the line's text.
            // Separator rows were left out above, as their text is kept apart from the line's.
            const std::string fragment = row.text.substr(row.prefixLength);
            EXPECT_NE(model.Line(size_t(row.sourceIndex)).text.find(fragment), std::string::npos)
                << row.sourceIndex << ": " << fragment;
        }
    }

    // Has to be declared before the model: members are built in this order, and the model is
    // constructed from the font.
    FixedTranscriptFont font;
    TranscriptModel model{font};
};

TEST_F(TranscriptLayoutTest, NamesAreFittedToOneColumn)
{
    struct Case { const char* name; std::string fitted; };
    // Names up to 17 characters are kept and padded to 18. The 20-letter name is cut to 14
    // letters, and ".." plus two spaces bring it to 18 again. The last case does the same with
    // two-byte characters, so the cut has to count characters and not bytes.
    const Case cases[] = {
        {"bob", "bob" + Spaces(15)},
        {"seventeen-chars-x", "seventeen-chars-x" + Spaces(1)},
        {"abcdefghijklmnopqrst", "abcdefghijklmn..  "},
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
         "\xC3\xA9\xC3\xA9\xC3\xA9..  "},
    };
    EXPECT_EQ(model.Wrapper().NameColumn(), 85);
    EXPECT_EQ(model.Wrapper().Indent(), Spaces(18));
    for (const Case& c : cases) {
        const std::string fitted = model.Wrapper().FitName(c.name);
        EXPECT_EQ(fitted, c.fitted) << c.name;
        // The text column starts at the same x for every name.
        EXPECT_EQ(font.TextWidth(fitted), 90) << c.name;
    }
}

TEST_F(TranscriptLayoutTest, TextWrapsAtTheLastFittingSpace)
{
    struct Case { const char* text; std::vector<std::string> fragments; std::vector<bool> spaceDropped; };
    // A row holds 100 / 5 = 20 characters. "aaaa bbbb cccc dddd" takes 19, and " eeee" would make
    // it 24, so the break falls before "eeee". spaceDropped is true where a break swallowed a
    // space and false where it fell inside a word; copying relies on that difference to rebuild
    // the text.
    const Case cases[] = {
        {"short", {"short"}, {false}},
        // Break at the last space that fits; the next row starts without it.
        {"aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii", {"aaaa bbbb cccc dddd", "eeee ffff gggg hhhh", "iiii"},
         {false, true, true}},
        // A word longer than the width breaks inside the word.
        {"abcdefghijklmnopqrstuvwxyz", {"abcdefghijklmnopqrst", "uvwxyz"}, {false, false}},
        {"xx abcdefghijklmnopqrstuvwxyz", {"xx", "abcdefghijklmnopqrst", "uvwxyz"}, {false, true, false}},
        // A row that ends exactly at a space.
        {"aaaaaaaaaaaaaaaaaaaa b", {"aaaaaaaaaaaaaaaaaaaa", "b"}, {false, true}},
        // Two-byte characters: twenty of them fill a row, and no break splits one.
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
         {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
          "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
          "\xC3\xA9\xC3\xA9"},
         {false, false}},
        // A bad byte is one character of its own and never split from what follows.
        {"\xFF\xC3\xA9" "ccccccccccccccccccccc", {"\xFF\xC3\xA9" "cccccccccccccccccc", "ccc"}, {false, false}},
    };
    for (const Case& c : cases) {
        // The source index 7 and the colour are arbitrary values that must come back unchanged on
        // every row. WrapLine gets them as arguments, so no line has to be in the model.
        const auto rows = model.Wrapper().WrapLine("bob", c.text, win::RGB(1, 2, 3), 7);
        // Has to stop the test on a mismatch, since the loop below indexes the expected lists by
        // row number.
        ASSERT_EQ(rows.size(), c.fragments.size()) << c.text;
        for (size_t i = 0; i < rows.size(); ++i) {
            // The name stands on the first row alone; later rows carry an indent of the same 18
            // characters, so all rows of a line share one text column.
            const std::string prefix = i == 0 ? "bob" + Spaces(15) : Spaces(18);
            EXPECT_EQ(rows[i].text, prefix + c.fragments[i]) << c.text << " row " << i;
            EXPECT_EQ(rows[i].prefixLength, 18u);
            EXPECT_EQ(rows[i].firstRow, i == 0);
            EXPECT_EQ(rows[i].spaceDropped, c.spaceDropped[i]) << c.text << " row " << i;
            EXPECT_EQ(rows[i].sourceIndex, 7);
            EXPECT_EQ(rows[i].colour, win::RGB(1, 2, 3));
        }
    }
}

TEST_F(TranscriptLayoutTest, NoticesGetNoTimeStamp)
{
    // Freezes the clock at 07:05:09 and moves it on by 61000 ms, so the stamp must carry into the
    // minutes: 07:06:10.
    win::SYSTEMTIME start{};
    start.wYear = 2026, start.wMonth = 12, start.wDay = 14, start.wHour = 7, start.wMinute = 5, start.wSecond = 9;
    win::clock::UseVirtual(1000000, &start);
    win::clock::Advance(61000);
    const std::string stamp = TranscriptTimeStamp();
    // The virtual clock is shared by the whole process, so it is switched off as soon as the stamp
    // is taken, before any check can end the test.
    win::clock::UseReal();
    EXPECT_EQ(stamp, "07:06:10");

    struct Case { const char* name; const char* text; const char* kept; };
    // The stamp goes in front of a normal speaker's text, but the name "***" marks a notice, which
    // drops it. The last case shows that runs of blanks shrink to one and that a single trailing
    // blank survives.
    const Case cases[] = {
        {"bob", "hello", "07:06:10 hello"},
        {"***", "bob entered", "bob entered"},
        {"  bob  ", "  two   spaces ", "07:06:10 two spaces "},
    };
    for (const Case& c : cases) {
        model.AddLine(c.name, c.text, 0, stamp);
        EXPECT_EQ(model.Lines().back().text, c.kept) << c.name;
    }
    // Empty names or texts are not added.
    model.AddLine("   ", "text", 0, stamp);
    // The count below stays at the three lines of the table, so neither the blank name nor the
    // blank text left a line behind.
    model.AddLine("bob", "  ", 0, stamp);
    EXPECT_EQ(model.LineCount(), 3u);
}

TEST_F(TranscriptLayoutTest, CollapseSpacesKeepsTabs)
{
    struct Case { const char* in; const char* out; };
    // Leading spaces go, a run inside becomes one space and a trailing space stays, while TABs
    // pass through untouched, even two in a row. A string of spaces alone ends up empty.
    const Case cases[] = {
        {"", ""}, {"   ", ""}, {"  a", "a"}, {"a    b", "a b"}, {"a b ", "a b "}, {" \ta\t\tb  c", "\ta\t\tb c"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CollapseSpaces(c.in), c.out) << c.in;
}

TEST_F(TranscriptLayoutTest, TheThousandAndFirstLineKeepsFiveHundred)
{
    // Fills the model to exactly 1000 lines, one short of the trim. Each text is longer than 20
    // characters and wraps, so row numbers and line numbers drift apart and a mix-up between them
    // would show.
    for (int i = 0; i < 1000; ++i)
        model.AddLine("n" + std::to_string(i % 7), "line " + std::to_string(i) + " of the long conversation", 0);
    // Browse back before the cap is reached.
    ASSERT_TRUE(model.ScrollTo(model.Maximum() / 2));
    ASSERT_TRUE(model.ShowingScrollBack());
    ExpectRowsNameTheirLines(model.Shown());

    // This line triggers the trim while the view is scrolled back, when the rows shown may point
    // at lines that are about to go.
    model.AddLine("n", "line 1000 of the long conversation", 0);
    ASSERT_EQ(model.LineCount(), 500u);
    EXPECT_EQ(model.Line(0).text, "line 501 of the long conversation");
    EXPECT_EQ(model.Name(0), "n4");
    // The trim ends browsing and returns the view to the newest lines, so position and maximum
    // agree again.
    EXPECT_FALSE(model.ShowingScrollBack());
    ExpectRowsNameTheirLines(model.Shown());
    EXPECT_EQ(model.Position(), model.Maximum());

    // Scrolled back through the kept lines, every row still names its own line.
    for (int position : {0, 3, 250, model.Maximum() - 20, 1}) {
        // Jumps to the top, near it, to the middle, near the end and back up, so rows are asked
        // for in both directions. The bound below it, 25 rows for a screen of 5, shows that
        // scrolling does not pile up rows without limit.
        model.ScrollTo(position);
        ExpectRowsNameTheirLines(model.Shown());
        EXPECT_LE(int(model.Shown().size()), 3 * 5 + 10);
    }
}

TEST_F(TranscriptLayoutTest, EmoticonsBeyondTheMaximumStayText)
{
    model.Wrapper().SetMessageWidth(200);
    // The wide 200-pixel row keeps all six codes together, so the maximum of 5 is the only thing
    // that can leave the last one as text.
    model.Wrapper().SetEmoticons({{":)", 1}, {":(", 2}}, /*iconSize=*/10, /*maxPerLine=*/5);
    const auto rows = model.Wrapper().WrapLine("bob", ":) :( :) :) :) :)", 0, 0);
    ASSERT_EQ(rows.size(), 1u);
    const std::string pic = Spaces(2); // two 5-pixel spaces reach the 10-pixel icon
    EXPECT_EQ(rows[0].text, "bob" + Spaces(15) + pic + " " + pic + " " + pic + " " + pic + " " + pic + " :)");
    ASSERT_EQ(rows[0].emoticons.size(), 5u);
    const int pictures[] = {1, 2, 1, 1, 1};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(rows[0].emoticons[i].pictureNumber, pictures[i]);
        // Every picture takes two spaces and is followed by one blank, so the next one starts 3
        // characters or 15 pixels further on: offsets 18, 21, 24 and x 90, 105, 120.
        EXPECT_EQ(rows[0].emoticons[i].position, 18 + 3 * i);
        EXPECT_EQ(rows[0].emoticons[i].x, 90 + 15 * int(i));
    }
    EXPECT_EQ(rows[0].emoticons[1].code, ":(");

    // The maximum counts over all rows of a line.
    model.Wrapper().SetMessageWidth(30);
    // Now a row holds 6 characters, so the seven codes spread over several rows. If the count
    // restarted on each row, more than five pictures would appear.
    const auto wrapped = model.Wrapper().WrapLine("bob", ":) :) :) :) :) :) :)", 0, 0);
    size_t pictureCount = 0, codesAsText = 0;
    for (const auto& row : wrapped) {
        pictureCount += row.emoticons.size();
        // Steps past the two characters of a code just found, so no code is counted twice.
        for (size_t at = row.text.find(":)"); at != std::string::npos; at = row.text.find(":)", at + 2))
            ++codesAsText;
    }
    EXPECT_EQ(pictureCount, 5u);
    EXPECT_EQ(codesAsText, 2u);
}

TEST_F(TranscriptLayoutTest, ABreakNeverCutsAPicturesSpaces)
{
    // A row of 6 characters is narrow enough that the spaces standing for the picture would be the
    // last fitting spaces, which a plain search for a break would pick.
    model.Wrapper().SetMessageWidth(30);
    model.Wrapper().SetEmoticons({{":)", 1}}, 10, 5);
    // The word is broken inside, never at the picture's spaces.
    auto rows = model.Wrapper().WrapLine("bob", "ab:)cdefghij", 0, 0);
    ASSERT_EQ(rows.size(), 2u);
    // "ab", the picture's two spaces and "cd" make up the 6 characters, and the picture sits at 18
    // + 2 = 20.
    EXPECT_EQ(rows[0].text.substr(18), "ab  cd");
    ASSERT_EQ(rows[0].emoticons.size(), 1u);
    EXPECT_EQ(rows[0].emoticons[0].position, 20u);
    EXPECT_EQ(rows[1].text.substr(18), "efghij");
    // A picture that starts a row keeps its row even when its word does not fit beside it.
    rows = model.Wrapper().WrapLine("bob", "x :)abcdefgh", 0, 0);
    ASSERT_EQ(rows.size(), 3u);
    // The real blank after "x" is a proper break, so the picture moves to the next row and takes
    // as much of its word along as fits, "abcd".
    EXPECT_EQ(rows[0].text.substr(18), "x");
    EXPECT_EQ(rows[1].text.substr(18), "  abcd");
    ASSERT_EQ(rows[1].emoticons.size(), 1u);
    EXPECT_EQ(rows[2].text.substr(18), "efgh");
}

TEST_F(TranscriptLayoutTest, AnIconTooWideForTheSpacerLimitStaysText)
{
    // Wide enough that the icon would fit on the row, so the spacer limit is the one reason left
    // for keeping the code as text.
    model.Wrapper().SetMessageWidth(2000);
    // 126 spaces cover 630 pixels, so an icon of 631 would need a 127th.
    model.Wrapper().SetEmoticons({{":)", 1}}, /*iconSize=*/5 * 126 + 1, 5);
    const auto rows = model.Wrapper().WrapLine("bob", "a :) b", 0, 0);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text.substr(18), "a :) b");
    EXPECT_TRUE(rows[0].emoticons.empty());
}

TEST_F(TranscriptLayoutTest, CopyGivesOneLinePerSourceLine)
{
    model.Wrapper().SetEmoticons({{":)", 3}}, 10, 5);
    model.AddLine("bob", "aaaa :) bbbb cccc dddd eeee", 0);
    model.AddLine("ann", "second", 0);
    // Held by reference because the marks are written into these rows and ClearSelection works on
    // the model's own; with a copy, the old marks would stay.
    TranscriptRows& rows = model.Shown();
    ASSERT_EQ(rows.size(), 3u);
    // The four spaces are the blank before the code, two for the picture and the blank after it.
    // That makes 17 characters, and " dddd" would bring the row to 22.
    EXPECT_EQ(rows[0].text.substr(18), "aaaa    bbbb cccc");
    EXPECT_EQ(rows[1].text, Spaces(18) + "dddd eeee");
    EXPECT_TRUE(rows[1].spaceDropped);

    // From the first text character to the end of the second line.
    ASSERT_TRUE(MarkTranscriptSelection(rows, {0, 18}, {2, rows[2].text.size()}));
    // The copy undoes the layout: the picture turns back into ":)", the blank dropped between
    // "cccc" and "dddd" returns, and CR LF stands between source lines but not between rows of one
    // line. The second name is copied with its padding, as the selection runs across it.
    EXPECT_EQ(TranscriptCopyText(rows), "aaaa :) bbbb cccc dddd eeee\r\nann" + Spaces(15) + "second");

    // Part of the continuation row, from inside its indent: the indent is not copied.
    model.ClearSelection();
    ASSERT_TRUE(MarkTranscriptSelection(rows, {1, 5}, {1, 22}));
    // Offsets 18 to 22 are "dddd"; the blank in front is the one dropped at the wrap, brought back
    // because the selection starts before the row's text.
    EXPECT_EQ(TranscriptCopyText(rows), " dddd");

    // The same point twice selects nothing.
    model.ClearSelection();
    EXPECT_FALSE(MarkTranscriptSelection(rows, {1, 20}, {1, 20}));
}

TEST_F(TranscriptLayoutTest, SeparatorRowsAreDashesAroundTheirText)
{
    struct Case { const char* text; std::string row; };
    // Dashes are added until the row is wider than the limit, so it ends one step past it: 38
    // dashes are 190 pixels. For "Moved", 17 dashes and the word reach 85 + 25 = 110, and 16 more
    // dashes bring that to 190 as well.
    const Case cases[] = {
        {"", std::string(38, '-')},                                    // wider than 185
        {"Moved", std::string(17, '-') + "Moved" + std::string(16, '-')}, // 85 > 80 before it
        {"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(model.Wrapper().SeparatorText(c.text), c.row) << c.text;

    struct Colour { const char* text; bool privateRoom; win::COLORREF colour; };
    // An empty text has the same colour in both kinds of room; the private flag matters only when
    // there is a text.
    const Colour colours[] = {
        {"", false, ::GetColor(3)}, {"", true, ::GetColor(3)}, {"Moved", true, ::GetColor(4)},
        {"Moved", false, win::RGB(0, 0, 0)},
    };
    for (const Colour& c : colours)
        EXPECT_EQ(TranscriptSeparatorColour(c.text, c.privateRoom), c.colour) << c.text << c.privateRoom;

    // A separator is stored with its line, never doubled, and comes back after a re-wrap.
    model.SetSeparatorColour([](std::string_view text) { return TranscriptSeparatorColour(text, true); });
    // A separator belongs to the last line, so with no line yet there is nothing to hang it on and
    // the call reports that nothing was added.
    EXPECT_FALSE(model.AddSeparator("early", true).added);
    model.AddLine("bob", "hi", 0);
    EXPECT_TRUE(model.AddSeparator("Moved", true).added);
    EXPECT_FALSE(model.AddSeparator("again", true).added);
    // Rebuilds the rows from the stored lines, so a separator that lived only in the rows would be
    // lost here.
    model.Rewrap();
    ASSERT_EQ(model.Shown().size(), 2u);
    EXPECT_TRUE(model.Shown()[1].isSeparator);
    EXPECT_EQ(model.Shown()[1].colour, ::GetColor(4));
    // An empty text is still a separator, drawn as a full row of dashes. It replaces the old text
    // and does not remove the row.
    model.ReplaceSeparator("");
    ASSERT_EQ(model.Shown().size(), 2u);
    EXPECT_EQ(model.Shown()[1].text, std::string(38, '-'));
    EXPECT_EQ(model.Line(0).separatorText, "");
}

TEST_F(TranscriptLayoutTest, ExportWritesNameTabTextLines)
{
    model.AddLine("bob", "hello  there", 0);
    model.AddSeparator("You moved", true);
    model.AddLine("ann", "caf\xC3\xA9 :)", 0);
    model.AddLine("***", "notice", 0);
    // The separator added after the first line has no place in the export, while the notice is
    // written like any other line under its "***" name. The double blank is already gone, since
    // AddLine collapsed it.
    const std::string expected = "bob\thello there\r\nann\tcaf\xC3\xA9 :)\r\n***\tnotice\r\n";
    EXPECT_EQ(TranscriptExportBytes(model.Names(), model.Lines()), expected);

    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    const auto folder = std::filesystem::temp_directory_path() / ("zx-transcript-export-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "chat.txt").string();
    ASSERT_EQ(SaveTranscriptFile(path, model.Names(), model.Lines()), TranscriptSaveResult::Saved);
    std::string written;
    ASSERT_TRUE(win::files::ReadFile(path, written));
    EXPECT_EQ(written, expected);

    // A failed write leaves the old file as it was; an empty transcript writes nothing.
    win::files::SetReplaceFailureHook([](const std::string&) { return true; });
    // Makes the model differ from the saved file; otherwise a write that did go through would
    // leave the same bytes and go unnoticed.
    model.AddLine("bob", "more", 0);
    EXPECT_EQ(SaveTranscriptFile(path, model.Names(), model.Lines()), TranscriptSaveResult::WriteFailed);
    // The hook is not tied to this test and would make later saves in the process fail as well.
    win::files::SetReplaceFailureHook(nullptr);
    ASSERT_TRUE(win::files::ReadFile(path, written));
    EXPECT_EQ(written, expected);
    const std::string empty = (folder / "empty.txt").string();
    EXPECT_EQ(SaveTranscriptFile(empty, {}, {}), TranscriptSaveResult::NothingToSave);
    EXPECT_FALSE(std::filesystem::exists(empty));
    std::filesystem::remove_all(folder);
}

TEST_F(TranscriptLayoutTest, SavingKeepsAnExistingFilesModeAndMakesNewFilesPrivate)
{
    model.AddLine("bob", "a private line", 0);
    const auto folder = std::filesystem::temp_directory_path() / ("zx-transcript-mode-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    // The usual umask would leave a new file readable by all.
    const mode_t oldMask = ::umask(022);
    struct Case { const char* name; int existingMode; unsigned savedMode; };
    // An existing mode of -1 means the file is not created beforehand. Files that exist keep their
    // mode, 0600 or 0640, and the new one must come out as 0600 although a umask of 022 would
    // allow 0644.
    constexpr Case cases[] = {{"private.txt", 0600, 0600}, {"group.txt", 0640, 0640}, {"new.txt", -1, 0600}};
    for (const Case& c : cases) {
        const std::string path = (folder / c.name).string();
        if (c.existingMode >= 0) {
            std::ofstream(path) << "old";
            // Set explicitly because the mode of a file made by the stream depends on the umask
            // and would not be the one in the table.
            ASSERT_EQ(::chmod(path.c_str(), static_cast<mode_t>(c.existingMode)), 0);
        }
        ASSERT_EQ(SaveTranscriptFile(path, model.Names(), model.Lines()), TranscriptSaveResult::Saved) << c.name;
        struct stat saved {};
        ASSERT_EQ(::stat(path.c_str(), &saved), 0) << c.name;
        // st_mode also holds the file type; the mask leaves the permission bits and the set-id and
        // sticky bits for the comparison.
        EXPECT_EQ(saved.st_mode & 07777, c.savedMode) << c.name;
    }
    ::umask(oldMask);
    std::filesystem::remove_all(folder);
}

} // namespace
