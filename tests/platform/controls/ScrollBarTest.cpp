/*
 * Drives a scroll bar control through messages, API calls, mouse input and keys, and checks both
 * its own state and what it tells its parent. The fixture hooks the parent's message handler, so
 * scroll messages land in one shared log, in order, and may then run a callback that a test
 * installs. Tests clear the log before each action they check separately, since it keeps growing
 * within a test. The expected codes and positions all rest on the fixed bar geometry set up by the
 * fixture, so a change to its size, range or page alters the points used throughout.
 */
#include "tests/platform/controls/ControlsTestSupport.h"

#include <string>

namespace win::test {
namespace {

// One scroll message as the parent received it. The defaulted equality compares the sending window
// too, so a log matches only if the messages came from the expected bar; the printed form leaves
// the window out.
struct Scrolled
{
    UINT message;
    WORD code;
    WORD pos;
    HWND from;
    bool operator==(const Scrolled&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Scrolled& s)
{
    return os << "{0x" << std::hex << s.message << std::dec << ", " << s.code << ", " << s.pos << "}";
}

class ScrollBarTest : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        // The scroll code travels in the low word of wParam, the position in the high word, and
        // the control's handle in lParam. The entry is logged before the callback runs, so a
        // callback that looks at the log already finds the current message there. The callback is
        // looked up at each message, which lets a test install it after set-up.
        parentBehaviour.on = [this](HWND, UINT m, WPARAM w, LPARAM l, bool&) -> LRESULT {
            if (m != WM_HSCROLL && m != WM_VSCROLL)
                return 0;
            auto from = reinterpret_cast<HWND>(l);
            scrolled.push_back(Scrolled{m, LOWORD(w), HIWORD(w), from});
            if (onScroll)
                onScroll(from, LOWORD(w), HIWORD(w));
            return 0;
        };
    }

    // A bar 16 pixels thick and 216 long: 16-pixel arrows, a 184-pixel track and, for the
    // range 0..99 with a page of 50, a 92-pixel thumb.
    HWND MakeBar(bool vertical)
    {
        RECT r = vertical ? RECT{10, 10, 26, 226} : RECT{10, 10, 226, 26};
        HWND bar = Child(WC_SCROLLBAR, "", vertical ? SBS_VERT : SBS_HORZ, r, 3);
        SCROLLINFO si;
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        si.nMax = 99;
        // A page of 50 in a range of 100 values makes the last reachable position 99 - 50 + 1 =
        // 50. The thumb then covers 16 to 108 along the bar at position 0, and 108 to 200 at
        // position 50.
        si.nPage = 50;
        SetScrollInfo(bar, SB_CTL, &si, TRUE);
        return bar;
    }

    // A point along a bar at a distance from its start, in its client coordinates.
    static POINT Along(HWND bar, int at)
    {
        // SBS_HORZ is zero, so only the vertical bit can tell the two kinds apart. The 8 is the
        // middle of the bar's 16-pixel thickness.
        bool vertical = GetWindowLong(bar, GWL_STYLE) & SBS_VERT;
        return vertical ? POINT{8, at} : POINT{at, 8};
    }

    std::vector<Scrolled> scrolled;
    std::function<void(HWND, WORD, WORD)> onScroll;
};

TEST_F(ScrollBarTest, MessagesAndScrollCallsActOnTheControl)
{
    HWND bar = Child(WC_SCROLLBAR, "", SBS_VERT, RECT{10, 10, 26, 226}, 3);
    EXPECT_EQ(SendMessage(bar, SBM_SETRANGE, 10, 60), 0);
    int min = -1, max = -1;
    SendMessage(bar, SBM_GETRANGE, reinterpret_cast<WPARAM>(&min), reinterpret_cast<LPARAM>(&max));
    EXPECT_EQ(std::make_pair(min, max), std::make_pair(10, 60));
    EXPECT_EQ(SendMessage(bar, SBM_GETPOS, 0, 0), 10) << "the position follows the range";
    EXPECT_EQ(SendMessage(bar, SBM_SETPOS, 30, TRUE), 10) << "answers the old position";
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 30);
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 500, TRUE), 30);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 60) << "held to the range";
    // The answer is the position from before the call, 60, even though the new range ends at 40.
    EXPECT_EQ(SendMessage(bar, SBM_SETRANGEREDRAW, 0, 40), 60) << "a range that moves the position";

    SCROLLINFO si;
    si.fMask = SIF_ALL;
    si.nMin = 0;
    si.nMax = 99;
    si.nPage = 50;
    si.nPos = 80;
    // SetScrollInfo answers the position after the change, unlike the position calls above. The
    // asked 80 is cut to 99 - 50 + 1 = 50.
    EXPECT_EQ(SetScrollInfo(bar, SB_CTL, &si, TRUE), 50) << "the last position shows a whole page";
    SCROLLINFO got;
    got.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(bar, SB_CTL, &got));
    EXPECT_EQ((std::vector<int>{got.nMin, got.nMax, int(got.nPage), got.nPos}),
              (std::vector<int>{0, 99, 50, 50}));
    EXPECT_TRUE(SetScrollRange(bar, SB_CTL, 5, 7, TRUE));
    ASSERT_TRUE(GetScrollRange(bar, SB_CTL, &min, &max));
    EXPECT_EQ(std::make_pair(min, max), std::make_pair(5, 7));
    SCROLLINFO parentBar;
    parentBar.fMask = SIF_RANGE;
    GetScrollInfo(parent, SB_VERT, &parentBar);
    EXPECT_EQ(parentBar.nMax, 0) << "the parent's own bar stays as it was";
}

TEST_F(ScrollBarTest, ClicksOnEachPartTellTheParent)
{
    struct Case
    {
        int at;
        WORD code;
    };
    // With the thumb at 16 to 108, 5 falls on the first arrow, 210 on the last one (200 to 216)
    // and 190 on the track after the thumb. The parent only logs here and never moves the bar, so
    // the thumb stays put from case to case.
    const Case cases[] = {{5, SB_LINEUP}, {210, SB_LINEDOWN}, {190, SB_PAGEDOWN}};
    for (bool vertical : {true, false}) {
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        HWND bar = MakeBar(vertical);
        UINT message = vertical ? WM_VSCROLL : WM_HSCROLL;
        for (const Case& c : cases) {
            scrolled.clear();
            ClickAt(bar, Along(bar, c.at));
            EXPECT_EQ(scrolled,
                      (std::vector<Scrolled>{{message, c.code, 0, bar}, {message, SB_ENDSCROLL, 0, bar}}))
                << c.at;
        }
        // Position 50 puts the thumb at 108 to 200, which leaves free track before it for the
        // page-up click at 40.
        SetScrollPos(bar, SB_CTL, 50, TRUE);
        scrolled.clear();
        ClickAt(bar, Along(bar, 40)); // the track above the thumb, now at the end
        EXPECT_EQ(scrolled,
                  (std::vector<Scrolled>{{message, SB_PAGEUP, 0, bar}, {message, SB_ENDSCROLL, 0, bar}}));
        DestroyWindow(bar);
    }
}

TEST_F(ScrollBarTest, DraggingTheThumbTracksAndEndsWithItsPosition)
{
    HWND bar = MakeBar(true);
    onScroll = [](HWND from, WORD code, WORD pos) {
        if (code == SB_THUMBPOSITION)
            SetScrollPos(from, SB_CTL, pos, TRUE);
    };
    // The press at 30 takes the thumb 14 pixels from its start. Moving to 76 shifts it 46 of the
    // 92 free pixels, so 46 / 92 * 50 = 25. The point at 500 lies past the bar's end, and the
    // tracked position stops at 50.
    POINT press = Along(bar, 30), half = Along(bar, 76), beyond = Along(bar, 500);
    // The injected mouse events take screen coordinates, so the points are converted before any
    // input is queued.
    for (POINT* p : {&press, &half, &beyond})
        ClientToScreen(bar, p);
    wm::InjectMouseMove(press);
    wm::InjectMouseButton(wm::MouseButton::Left, true, press);
    wm::InjectMouseMove(half); // half of the free track: position 25
    wm::InjectMouseMove(beyond);
    wm::InjectMouseButton(wm::MouseButton::Left, false, beyond);
    Pump();
    EXPECT_EQ(scrolled, (std::vector<Scrolled>{{WM_VSCROLL, SB_THUMBTRACK, 25, bar},
                                               {WM_VSCROLL, SB_THUMBTRACK, 50, bar},
                                               {WM_VSCROLL, SB_THUMBPOSITION, 50, bar},
                                               {WM_VSCROLL, SB_ENDSCROLL, 0, bar}}));
    // The callback stores the position only on SB_THUMBPOSITION, so the 50 read here comes from
    // the parent's answer to the release.
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 50);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ScrollBarTest, HoldingAnArrowRepeatsOnTheClock)
{
    HWND bar = MakeBar(true);
    POINT arrow = Along(bar, 210);
    ClientToScreen(bar, &arrow);
    std::vector<uint64_t> times;
    onScroll = [&](HWND, WORD code, WORD) {
        if (code != SB_LINEDOWN)
            return;
        times.push_back(clock::NowMs());
        // The release comes from inside the third line-down, while the button is still held,
        // because a single Pump carries the whole hold. The press itself gives the first time and
        // the repeats give the other two.
        if (times.size() == 3)
            wm::InjectMouseButton(wm::MouseButton::Left, false, arrow);
    };
    wm::InjectMouseMove(arrow);
    wm::InjectMouseButton(wm::MouseButton::Left, true, arrow);
    Pump();
    ASSERT_EQ(times.size(), 3u);
    EXPECT_EQ(times[1] - times[0], 400u) << "the first repeat waits";
    EXPECT_EQ(times[2] - times[1], 100u);
    EXPECT_EQ(scrolled.back().code, SB_ENDSCROLL);
}

TEST_F(ScrollBarTest, KeysWhenFocusedTellTheParent)
{
    // Both pairs of arrow keys are tried on a horizontal bar: up and left give the same code, as
    // do down and right, and the message stays WM_HSCROLL whichever key is used.
    const std::pair<int, WORD> cases[] = {
        {VK_UP, SB_LINEUP},    {VK_DOWN, SB_LINEDOWN}, {VK_LEFT, SB_LINEUP}, {VK_RIGHT, SB_LINEDOWN},
        {VK_PRIOR, SB_PAGEUP}, {VK_NEXT, SB_PAGEDOWN}, {VK_HOME, SB_TOP},    {VK_END, SB_BOTTOM}};
    HWND bar = MakeBar(false);
    SetFocus(bar);
    for (auto [vk, code] : cases) {
        scrolled.clear();
        Key(vk);
        Pump();
        EXPECT_EQ(scrolled,
                  (std::vector<Scrolled>{{WM_HSCROLL, code, 0, bar}, {WM_HSCROLL, SB_ENDSCROLL, 0, bar}}))
            << vk;
    }
}

TEST_F(ScrollBarTest, ThumbIsDrawnAtThePosition)
{
    HWND bar = MakeBar(true);
    // The track's half-tone shows the highlight colour; the thumb's face does not.
    auto highlights = [&](int y) {
        UpdateWindow(bar);
        int n = 0;
        for (int x = 3; x < 13; ++x)
            n += Pixel(bar, x, y) == GetSysColor(COLOR_3DHILIGHT);
        return n;
    };
    // At position 0 the thumb spans 16 to 108, so row 60 is thumb and row 150 is track. Position
    // 50 moves it to 108 to 200 and the two rows change roles.
    EXPECT_EQ(highlights(60), 0);
    EXPECT_GT(highlights(150), 0);
    SetScrollPos(bar, SB_CTL, 50, TRUE);
    EXPECT_GT(highlights(60), 0);
    EXPECT_EQ(highlights(150), 0);
}

} // namespace
} // namespace win::test
