// The emoticon palette on the headless screen.

#include "client/room/gestures/CEmoticonPalette.h"
#include "tools/roomassets/EmoticonSetWriter.h"

#include "tests/client/room/RoomTestSupport.h"
#include "tests/platform/present/ReferencePicture.h"

#include "platform/present/HeadlessPresenter.h"

namespace roomtest {
namespace {

// Drives a CEmoticonPalette with injected mouse moves, clicks and keys on a headless screen and
// checks what it draws, what it types and when it hides. SetUp writes a five-entry set to a
// temporary folder, builds a chat window with a button as anchor and an edit control as target,
// then creates the palette before loading the set, because loading fails without a window. A test
// opens the palette, sends input, pumps the messages and then reads state, pixels or the edit's
// text. An open palette holds the mouse capture and must give it back when it hides.
class EmoticonPaletteTest : public RoomWindowTest
{
protected:
    void SetUp() override
    {
        RoomWindowTest::SetUp();
        WriteSet(5);
        chat = win::test::Make(&chatBehaviour, win::WS_POPUP | win::WS_VISIBLE, 100, 300, 500, 300);
        win::SetActiveWindow(chat);
        button = win::test::Make(&buttonBehaviour, win::WS_CHILD | win::WS_VISIBLE, 300, 100, 40, 20, chat);
        input = win::CreateWindowEx(0, "EDIT", "", win::WS_CHILD | win::WS_VISIBLE, 10, 100, 280, 20, chat,
                                    nullptr, nullptr, nullptr);
        ASSERT_EQ(palette.Create(), 1);
        ASSERT_EQ(palette.LoadSettings(settings), 1);
    }

    // Writes into the same folder on each call, so a later call replaces the set that the settings
    // path names. The F5 test depends on this to change the set under an open palette.
    void WriteSet(int count)
    {
        roomassets::EmoticonSetSpec spec;
        spec.codes = roomassets::SampleEmoticonCodes(count);
        ASSERT_TRUE(roomassets::WriteEmoticonSet(folder.path(), spec));
    }

    void Open()
    {
        ASSERT_EQ(palette.Show(button, input), 1);
        win::test::Pump();
        // Paints at once whatever the pump left invalid, so a test can read pixels straight after
        // opening.
        win::UpdateWindow(palette);
    }

    // The middle of an entry's picture, on the screen.
    win::POINT EntryPoint(int index) const
    {
        // The grid starts 5 pixels in from the client's left and top, and entries fill it row by
        // row. With 16 pixel icons and two columns, entry 3 is column 1, row 1, and its middle is
        // 5 + 16 + 8 = 29 both ways.
        const int s = palette.IconSize(), c = palette.Columns();
        win::POINT p{5 + index % c * s + s / 2, 5 + index / c * s + s / 2};
        win::ClientToScreen(palette, &p);
        return p;
    }

    void Press(int vk)
    {
        win::present::HeadlessPresenter::KeyPress(vk);
        win::test::Pump();
    }

    // Black pixels of the code strip at the bottom of the palette.
    int InkInCodeStrip() const
    {
        win::RECT client;
        win::GetClientRect(palette, &client);
        int n = 0;
        // The strip is the last 18 client rows. With three rows of pictures the client is 3 * 16 +
        // 30 = 78 high, so rows 60 to 77 are scanned, clear of the grid that ends at 53. Each
        // black pixel adds 1 through the comparison's result.
        for (int y = client.bottom - 18; y < client.bottom; ++y)
            for (int x = 0; x < client.right; ++x)
                n += win::test::Pixel(palette, x, y) == win::RGB(0, 0, 0);
        return n;
    }

    bool Shown() const { return win::IsWindowVisible(palette) != 0; }

    // The folder must stay declared before the settings path, whose initialiser asks it for the
    // file name. The palette comes last, so it is destroyed first, while the folder and both
    // behaviours still exist.
    win::test::TempFolder folder{"zxemoticons"};
    std::string settings = folder.path("default.emo");
    win::test::Behaviour chatBehaviour{"chat"};
    win::test::Behaviour buttonBehaviour{"button"};
    win::HWND chat = nullptr, button = nullptr, input = nullptr;
    CEmoticonPalette palette;
};

TEST_F(EmoticonPaletteTest, FiveEntriesOpenAsTwoColumnsOfThreeRowsAboveTheAnchorsRightEdge)
{
    Open();
    EXPECT_EQ(palette.Columns(), 2);
    EXPECT_EQ(palette.Rows(), 3);
    const int border = win::GetSystemMetrics(win::SM_CXBORDER);
    win::RECT r, anchor;
    win::GetWindowRect(palette, &r);
    win::GetWindowRect(button, &anchor);
    // The 10 is the 5 pixel margin on both sides. The height adds 30 instead, for the margins and
    // the code strip, and the borders come on top of both.
    EXPECT_EQ(r.right - r.left, 2 * 16 + 2 * border + 10);
    EXPECT_EQ(r.bottom - r.top, 3 * 16 + 2 * border + 30);
    EXPECT_EQ(r.right, anchor.right);
    EXPECT_EQ(r.bottom, anchor.top);
    const win::RECT& g = palette.GridRect();
    EXPECT_TRUE(g.left == 5 && g.top == 5 && g.right == 37 && g.bottom == 53);
    EXPECT_EQ(win::GetCapture(), palette.GetSafeHwnd());
}

TEST_F(EmoticonPaletteTest, TheCodeUnderThePointerShowsInTheStrip)
{
    Open();
    // Nothing is hovered yet, so the strip must hold no text. This gives the later counts a
    // baseline of zero.
    EXPECT_EQ(InkInCodeStrip(), 0);
    win::present::HeadlessPresenter::MoveMouse(EntryPoint(3));
    win::test::Pump();
    win::UpdateWindow(palette);
    EXPECT_EQ(palette.Hovered(), 3);
    EXPECT_GT(InkInCodeStrip(), 0);
    // Entry 4 is centred at (13, 45) in the client. One icon width to the right is (29, 45), still
    // inside the grid but past the last of the five entries, so it tests the entry count and not
    // just the grid's bounds.
    win::POINT last = EntryPoint(4);
    win::present::HeadlessPresenter::MoveMouse(win::POINT{last.x + 16, last.y}); // the empty sixth cell
    win::test::Pump();
    win::UpdateWindow(palette);
    EXPECT_EQ(palette.Hovered(), -1);
    EXPECT_EQ(InkInCodeStrip(), 0);
}

TEST_F(EmoticonPaletteTest, AClickTypesTheCodeOverTheInputsSelectionAndTheReleaseHides)
{
    win::SetWindowText(input, "hello world!");
    // Selects characters 6 to 10, the word "world". Typing entry 1's code over it must leave
    // "hello " before it and "!" after it, which gives "hello :(!".
    win::SendMessage(input, win::EM_SETSEL, 6, 11);
    Open();
    win::present::HeadlessPresenter::Click(EntryPoint(1));
    win::test::Pump();
    char text[64] = {};
    win::GetWindowText(input, text, sizeof text);
    EXPECT_STREQ(text, "hello :(!");
    std::string code;
    EXPECT_EQ(palette.GetPressedCode(code), 1);
    EXPECT_EQ(code, ":(");
    EXPECT_FALSE(Shown());
    EXPECT_EQ(win::GetCapture(), nullptr);

    // A press beside the pictures types nothing and still ends with the palette hidden.
    Open();
    // Screen coordinates, far from the palette, which sits above the button. The press reaches it
    // only through the mouse capture.
    win::present::HeadlessPresenter::Click(win::POINT{10, 10});
    win::test::Pump();
    // The answer 0 also shows that the code from the first click does not linger into the next
    // opening.
    EXPECT_EQ(palette.GetPressedCode(code), 0);
    win::GetWindowText(input, text, sizeof text);
    EXPECT_STREQ(text, "hello :(!");
    EXPECT_FALSE(Shown());
}

TEST_F(EmoticonPaletteTest, EscapeDeactivationAndCloseHideAndReleaseTheCapture)
{
    const std::function<void()> ways[] = {
        [&] { Press(win::VK_ESCAPE); },
        [&] {
            win::wm::InjectDeactivation();
            win::test::Pump();
        },
        [&] { win::SendMessage(palette, win::WM_CLOSE, 0, 0); },
    };
    for (const auto& hide : ways) {
        // The deactivation round takes the activation away, so every round starts by making the
        // chat window active again.
        win::SetActiveWindow(chat);
        Open();
        ASSERT_TRUE(Shown());
        hide();
        EXPECT_FALSE(Shown());
        EXPECT_EQ(win::GetCapture(), nullptr);
    }
}

TEST_F(EmoticonPaletteTest, F5ReadsTheSetAgainAndOpensAgain)
{
    Open();
    // The files change while the palette is open, so only the key press can bring in the new set.
    // Three entries fit one column of three rows, where five needed two columns.
    WriteSet(3);
    Press(win::VK_F5);
    EXPECT_EQ(palette.Entries().size(), 3u);
    EXPECT_EQ(palette.Columns(), 1);
    EXPECT_EQ(palette.Rows(), 3);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(win::GetCapture(), palette.GetSafeHwnd());
}

TEST_F(EmoticonPaletteTest, WithoutAnAnchorASetOrAWindowItDoesNotOpen)
{
    CEmoticonPalette fresh;
    EXPECT_EQ(fresh.LoadSettings(settings), 0) << "no window yet";
    EXPECT_EQ(fresh.Show(button, input), 0);
    CEmoticonPalette second;
    ASSERT_EQ(second.Create(), 1);
    ASSERT_EQ(second.LoadSettings(settings), 1);
    // This call is refused, yet it still stores its input. The next call passes no target and
    // Target() then answers with the one given here.
    EXPECT_EQ(second.Show(nullptr, input), 0) << "no anchor";
    EXPECT_EQ(second.Show(button, nullptr), 1);
    EXPECT_EQ(second.Target(), input) << "the target given before is kept";
    win::SendMessage(second, win::WM_CLOSE, 0, 0);
    // The window exists now, but the earlier load was refused for want of one, so there is still
    // no set to show.
    ASSERT_EQ(fresh.Create(), 1);
    EXPECT_EQ(fresh.Show(button, input), 0) << "no set";
    // Leaves a settings section with no entries after it. The failed load must also drop the five
    // entries loaded before, otherwise the last Show would open the old set.
    folder.write("default.emo", "[settings]\nIconBitmap=default.bmp\n");
    EXPECT_EQ(second.LoadSettings(settings), 0);
    EXPECT_EQ(second.Show(button, nullptr), 0) << "a set that failed to load";
}

TEST_F(EmoticonPaletteTest, Picture)
{
    Open();
    win::present::HeadlessPresenter::MoveMouse(EntryPoint(2));
    win::test::Pump();
    win::UpdateWindow(palette);
    const std::string shot = home.path("emoticon_palette.png");
    ASSERT_TRUE(win::present::HeadlessPresenter::SaveWindowPng(palette, shot));
    const std::string reference = ZX_TEST_DATA_DIR "/reference/emoticon_palette.png";
    // A true answer skips the comparison, so the picture is compared only when the reference was
    // not written on this run.
    if (!win::test::UpdateReference(shot, reference, /*writeMissing=*/true)) {
        EXPECT_TRUE(win::test::SamePicture(reference, shot));
    }
}

} // namespace
} // namespace roomtest
