// kesto's transcript: its cleaning and notice colours with a font of fixed widths, then the
// control headless: the text and binary files as bytes, loading, rejected files and the messages
// handed out, the hand over a link and the emoticon set turned off.

#include "buddylist/messages/CTranscriptCtrl.h"

#include "tests/platform/controls/ControlsTestSupport.h"
#include "tests/widgets/TranscriptTestFont.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace win::test {
namespace {

// kesto's model with a font of fixed widths: a message width of 100 pixels (20 characters; an
// icon of 16 takes 4 spaces) and 5 rows a screen.
class TranscriptCtrlContent : public testing::Test
{
protected:
    // ConfigureModel is the control's own setup, so these tests run the model by the same rules as
    // the real control but with predictable widths.
    void SetUp() override
    {
        CTranscriptCtrl::ConfigureModel(model);
        model.Wrapper().UpdateFontGeometry();
        model.Wrapper().SetMessageWidth(100);
        model.SetVisibleRows(5);
    }

    // Must stay declared before the model, which is built with a reference to it; members are
    // initialised in the order of their declaration.
    FixedTranscriptFont font;
    TranscriptModel model{font};
};

// The order shows in "one \r\n two": dropping CR and LF leaves two spaces, which then collapse to
// one. Collapsing first would find only single spaces and leave a double one behind. A tab is
// dropped and not turned into a space, so "one\ttwo" becomes "onetwo".
TEST_F(TranscriptCtrlContent, ControlCharactersGoBeforeSpacesCollapse)
{
    struct Case
    {
        std::string in, shown; // empty shown: the message is not added
    } cases[] = {
        {"one\ttwo", "onetwo"},
        {"one \r\n two", "one two"},
        {"\t  lead", "lead"},
        {"a\x7f b\x01", "a b"},
        {"\xc3\xa9\x1f\xc3\xa8", "\xc3\xa9\xc3\xa8"}, // the UTF-8 characters stay whole
        {"\r\n\t", ""},
        {" \x02 ", ""},
    };
    for (const Case& c : cases) {
        model.ClearAll();
        // The name carries an escape character too, since names are cleaned like the text.
        model.AddLine("Ann\x1b", c.in, 0);
        if (c.shown.empty()) {
            EXPECT_EQ(model.LineCount(), 0u) << c.in;
            continue;
        }
        ASSERT_EQ(model.LineCount(), 1u) << c.in;
        EXPECT_EQ(model.Name(0), "Ann");
        EXPECT_EQ(model.Line(0).text, c.shown);
    }
}

TEST_F(TranscriptCtrlContent, RulesAreGreyAndNoticesDarkRed)
{
    model.AddLine("Ann", "hello", 0);
    model.AddSeparator("", true);
    const CTranscriptRow& rule = model.Shown().back();
    ASSERT_TRUE(rule.isSeparator);
    EXPECT_EQ(rule.colour, RGB(100, 100, 100));
    // Dashes until the width passes the name column (85) and the message width (100).
    EXPECT_EQ(rule.text, std::string(38, '-'));

    // Turns the last rule into a notice in place; the row is then fetched again, as its text and
    // colour have changed.
    model.ReplaceSeparator("Bob left");
    const CTranscriptRow& notice = model.Shown().back();
    ASSERT_TRUE(notice.isSeparator);
    EXPECT_EQ(notice.colour, RGB(100, 0, 0));
    EXPECT_NE(notice.text.find("Bob left"), std::string::npos);
    EXPECT_EQ(notice.text.front(), '-');
    EXPECT_EQ(notice.text.back(), '-');
}

// The icons of one message, row by row.
std::vector<size_t> IconsPerRow(const TranscriptModel& model)
{
    std::vector<size_t> icons;
    for (const CTranscriptRow& row : model.Shown())
        icons.push_back(row.emoticons.size());
    return icons;
}

// The limits work together: an icon takes 4 spaces of 5 pixels, so five icons fill 5 * 4 = 20
// characters, the whole message width. In the second message 18 + 4 = 22 characters would pass
// that width, so the code wraps and its icon must follow it to the new row.
TEST_F(TranscriptCtrlContent, IconsStopAtTheMaximumAndMoveWithTheirCode)
{
    model.Wrapper().SetEmoticons({{":)", 1}}, 16, 5);

    model.AddLine("Ann", ":):):):):):):)", 0);
    // Five icons fill the first row; the last two codes stay text on the next.
    EXPECT_EQ(IconsPerRow(model), (std::vector<size_t>{5, 0}));
    // A row's text begins with the name column's part, prefixLength characters long, which is cut
    // off to compare the message alone.
    EXPECT_EQ(model.Shown()[1].text.substr(model.Shown()[1].prefixLength), ":):)");

    model.ClearAll();
    // 18 characters leave no room for the icon's 4 spaces: code and icon go to the next row.
    model.AddLine("Ann", std::string(17, 'a') + " :)", 0);
    EXPECT_EQ(IconsPerRow(model), (std::vector<size_t>{0, 1}));
    EXPECT_EQ(model.Shown()[1].emoticons[0].code, ":)");
}

// Creates the control the way a dialog does, in place of a static child with a known identifier,
// and gives each test a directory of its own for files.
class TranscriptCtrlTest : public ControlsTest
{
protected:
    static constexpr int kPlaceholder = 1106;

    void SetUp() override
    {
        ControlsTest::SetUp();
        parentWnd.Attach(parent);
        HWND placeholder = CreateWindowEx(0, WC_STATIC, "", WS_CHILD | WS_VISIBLE, 5, 5, 300, 200, parent,
                                          reinterpret_cast<HMENU>(intptr_t(kPlaceholder)), nullptr, nullptr);
        ASSERT_NE(placeholder, nullptr);
        ctrl = std::make_unique<CTranscriptCtrl>();
        ASSERT_TRUE(ctrl->CreateFromDlgItem(&parentWnd, kPlaceholder));
        // The process number in the name keeps test processes that run at the same time out of
        // each other's files.
        dir = std::filesystem::temp_directory_path() / ("kesto_transcript_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override
    {
        // The control goes first, while its parent still exists. The wrapper is then detached, so
        // that it lets go of the parent handle before the base class tears down.
        ctrl.reset();
        parentWnd.Detach();
        std::filesystem::remove_all(dir);
        ControlsTest::TearDown();
    }

    std::string Path(const char* name) const { return (dir / name).string(); }
    static std::string Read(const std::string& path)
    {
        // Binary mode here and in Write keeps CR LF and zero bytes exactly as they are, which the
        // byte comparisons rely on.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void Write(const std::string& path, const std::string& bytes)
    {
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before a test loads it.
        std::ofstream(path, std::ios::binary) << bytes;
    }

    CWnd parentWnd;
    std::unique_ptr<CTranscriptCtrl> ctrl;
    std::filesystem::path dir;
};

// Two messages: "Al" says "hi" in (1, 2, 3), "Bo" says "yo" in black.
const std::string kTwoMessages("\x28\0\0\0\x02\0\0\0"
                               "\x02\0\0\0Al\x02\0\0\0hi\x01\x02\x03\0"
                               "\x02\0\0\0Bo\x02\0\0\0yo\0\0\0\0",
                               40);

TEST_F(TranscriptCtrlTest, SavesTextAndBinaryFilesAsTheirBytes)
{
    ctrl->AddMessage("Al", "hi", RGB(1, 2, 3));
    ctrl->AddNotice("", true); // notices are not written
    ctrl->AddMessage("Bo", "yo", 0);
    ASSERT_TRUE(ctrl->SaveTo(Path("t.txt"), CTranscriptCtrl::FileFormat::Text));
    // The text form has a line for each message, with a tab after the name and CR LF at the end;
    // the colour is left out.
    EXPECT_EQ(Read(Path("t.txt")), "Al\thi\r\nBo\tyo\r\n");
    ASSERT_TRUE(ctrl->SaveTo(Path("t.bin"), CTranscriptCtrl::FileFormat::Binary));
    // The binary form starts with the file's whole length and the message count, four bytes each,
    // low byte first. Each message is then a name and a text, both preceded by a four-byte length,
    // and a four-byte colour. Here that is 8 + 2 * (4 + 2 + 4 + 2 + 4) = 40, the 0x28 in the first
    // byte.
    EXPECT_EQ(Read(Path("t.bin")), kTwoMessages);
}

TEST_F(TranscriptCtrlTest, LoadsABinaryFileAndHandsOutItsMessages)
{
    ctrl->AddMessage("Old", "gone after the load", 0);
    Write(Path("in.bin"), kTwoMessages);
    ASSERT_TRUE(ctrl->LoadFrom(Path("in.bin")));
    // Added after the load, to show that new messages follow the loaded ones while "Old" is gone.
    ctrl->AddMessage("Cy", "three", RGB(0, 0, 198));

    // Both vectors start with an entry of the caller's, which GetMessages must leave in place at
    // the front.
    std::vector<CTranscriptLine> lines{{"kept", 7, false, {}}};
    std::vector<std::string> names{"first"};
    ctrl->GetMessages(lines, names);
    EXPECT_EQ(names, (std::vector<std::string>{"first", "Al", "Bo", "Cy"}));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, "kept"); // appended, never replaced
    EXPECT_EQ(lines[1].text, "hi");
    EXPECT_EQ(lines[1].colour, RGB(1, 2, 3));
    EXPECT_EQ(lines[2].text, "yo");
    EXPECT_EQ(lines[3].colour, RGB(0, 0, 198));
    EXPECT_GT(ctrl->Model().Shown().size(), 0u);
}

TEST_F(TranscriptCtrlTest, RejectedFilesLeaveTheTranscriptEmpty)
{
    std::string wrongLength = kTwoMessages;
    // Says 41 bytes for a file of 40.
    wrongLength[0] = '\x29';
    std::string innerPastEnd = kTwoMessages;
    // Makes the name 64 bytes long, more than the whole file holds.
    innerPastEnd[8] = '\x40'; // the first name's length
    // The length of 8 is right here, but the count promises 0x7fffffff messages with no bytes
    // after it.
    const std::string hugeCount("\x08\0\0\0\xff\xff\xff\x7f", 8);
    const struct
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"three bytes", std::string("\x03\0\0", 3)},
        {"first field not the length", wrongLength},
        {"inner length past the end", innerPastEnd},
        {"count beyond the bytes", hugeCount},
    };
    for (const auto& c : cases) {
        // A message is put in before each load, so an empty transcript afterwards shows that the
        // rejected load cleared it.
        ctrl->AddMessage("Al", "before", 0);
        Write(Path("bad.bin"), c.bytes);
        EXPECT_FALSE(ctrl->LoadFrom(Path("bad.bin"))) << c.what;
        EXPECT_FALSE(ctrl->HasMessages()) << c.what;
    }
    EXPECT_FALSE(ctrl->LoadFrom(Path("missing.bin")));

    // A file without any bytes is accepted as an empty transcript, unlike one of three bytes,
    // which is too short for its length field.
    Write(Path("empty.bin"), "");
    ctrl->AddMessage("Al", "before", 0);
    EXPECT_TRUE(ctrl->LoadFrom(Path("empty.bin")));
    EXPECT_FALSE(ctrl->HasMessages());
}

TEST_F(TranscriptCtrlTest, NothingIsSavedWithoutMessages)
{
    // Having nothing to save counts as success, but no file is made.
    EXPECT_TRUE(ctrl->SaveTo(Path("none.txt"), CTranscriptCtrl::FileFormat::Text));
    EXPECT_FALSE(std::filesystem::exists(Path("none.txt")));
}

TEST_F(TranscriptCtrlTest, ShowsItsHandOverLinksAndTheSetOnlyWhenPlayed)
{
    ctrl->AddMessage("Al", "http://example.com/a/rather/long/address", 0);
    const int a = ctrl->Metrics().AverageCharWidth();
    // The point lies half a line down, in the first row, and 22 average characters in, far enough
    // right to be past the short name and on the link.
    POINT p{ctrl->Margin() + 22 * a, ctrl->Margin() + ctrl->LineHeight() / 2};
    ClientToScreen(ctrl->m_hWnd, &p);
    // Takes screen coordinates, hence the conversion above; the cursor changes only when the move
    // is pumped.
    wm::InjectMouseMove(p);
    Pump();
    EXPECT_EQ(GetCursor(), LoadCursor(GetCurrentResourceModule(), MAKEINTRESOURCE(205)));

    const std::string set = ZX_SOURCE_DIR "/buddylist/resources/art/default.emo";
    const int textHeight = ctrl->Metrics().CharHeight();
    ctrl->SetEmoticonSet(set, true, 5);
    // The row grows to the 16-pixel icons unless the text is already higher. With the set turned
    // off it returns to the text height, and a code added then stays text.
    EXPECT_EQ(ctrl->LineHeight(), std::max(16, textHeight));
    ctrl->SetEmoticonSet(set, false, 5);
    EXPECT_EQ(ctrl->LineHeight(), textHeight) << "PlayEmo 0";
    ctrl->AddMessage("Al", ":)", 0);
    EXPECT_TRUE(ctrl->Model().Shown().back().emoticons.empty());
}

TEST_F(TranscriptCtrlTest, CreateMakesItAtARectangleWithATabStop)
{
    CTranscriptCtrl made;
    ASSERT_TRUE(made.Create(&parentWnd, RECT{20, 30, 220, 130}, 1200));
    EXPECT_EQ(GetDlgItem(parent, 1200), made.m_hWnd);
    RECT r;
    GetWindowRect(made.m_hWnd, &r);
    // A RECT lies in memory as two POINTs, so the two calls convert its top left and bottom right
    // corners in place.
    ScreenToClient(parent, reinterpret_cast<POINT*>(&r));
    ScreenToClient(parent, reinterpret_cast<POINT*>(&r) + 1);
    EXPECT_EQ(r.left, 20);
    EXPECT_EQ(r.top, 30);
    EXPECT_EQ(r.right - r.left, 200);
    EXPECT_NE(GetWindowLong(made.m_hWnd, GWL_STYLE) & WS_TABSTOP, 0);
    // Without a parent window Create refuses.
    EXPECT_FALSE(made.Create(nullptr, RECT{0, 0, 10, 10}, 1201));
}

} // namespace
} // namespace win::test
