#include "WmTestSupport.h"

namespace win::test {
namespace {

class ScrollBarsTest : public WmTest
{
};

// A window scroll bar appears while its range holds more than a page, takes room from the
// client area, keeps the position inside the range, and goes when it is not needed.
TEST_F(ScrollBarsTest, RangePageAndPosition)
{
    Behaviour b("w");
    HWND w = Make(&b, WS_POPUP | WS_VISIBLE | WS_BORDER, 0, 0, 200, 100);
    RECT c;
    GetClientRect(w, &c);
    EXPECT_EQ(c.right, 198);
    SCROLLINFO si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 0;
    si.nMax = 99;
    si.nPage = 10;
    si.nPos = 95;
    EXPECT_EQ(SetScrollInfo(w, SB_VERT, &si, TRUE), 90); // the last page starts at 90
    EXPECT_TRUE(GetWindowLong(w, GWL_STYLE) & WS_VSCROLL);
    GetClientRect(w, &c);
    EXPECT_EQ(c.right, 198 - 16);
    EXPECT_EQ(SetScrollPos(w, SB_VERT, 5, TRUE), 90);
    EXPECT_EQ(GetScrollPos(w, SB_VERT), 5);
    int lo, hi;
    GetScrollRange(w, SB_VERT, &lo, &hi);
    EXPECT_EQ(hi, 99);

    si.fMask = SIF_PAGE;
    si.nPage = 200; // everything fits: the bar goes
    SetScrollInfo(w, SB_VERT, &si, TRUE);
    EXPECT_FALSE(GetWindowLong(w, GWL_STYLE) & WS_VSCROLL);
    GetClientRect(w, &c);
    EXPECT_EQ(c.right, 198);
    si.fMask = SIF_PAGE | SIF_DISABLENOSCROLL;
    SetScrollInfo(w, SB_VERT, &si, TRUE);
    EXPECT_TRUE(GetWindowLong(w, GWL_STYLE) & WS_VSCROLL); // kept, disabled
}

// Pressing the arrows and the track sends WM_VSCROLL codes; dragging the thumb sends its
// track positions and the final one; the button's release ends with SB_ENDSCROLL.
TEST_F(ScrollBarsTest, MouseOnTheBarSendsScrollCodes)
{
    std::vector<std::pair<WORD, WORD>> codes;
    Behaviour b("w");
    b.on = [&](HWND hwnd, UINT m, WPARAM wp, LPARAM, bool&) -> LRESULT {
        if (m != WM_VSCROLL)
            return 0;
        codes.emplace_back(LOWORD(wp), HIWORD(wp));
        if (LOWORD(wp) == SB_THUMBPOSITION)
            SetScrollPos(hwnd, SB_VERT, HIWORD(wp), TRUE);
        return 0;
    };
    HWND w = Make(&b, WS_POPUP | WS_VISIBLE, 0, 0, 100, 216);
    SCROLLINFO si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMax = 99;
    si.nPage = 50;
    SetScrollInfo(w, SB_VERT, &si, TRUE);
    // The bar: 100 - 16 .. 100 across, arrows 16 high, a 184-pixel track and a 92-pixel thumb.
    Click(POINT{92, 5});
    Pump();
    Click(POINT{92, 210});
    Pump();
    Click(POINT{92, 190}); // the track below the thumb
    Pump();
    EXPECT_EQ(codes, (std::vector<std::pair<WORD, WORD>>{{SB_LINEUP, 0},
                                                          {SB_ENDSCROLL, 0},
                                                          {SB_LINEDOWN, 0},
                                                          {SB_ENDSCROLL, 0},
                                                          {SB_PAGEDOWN, 0},
                                                          {SB_ENDSCROLL, 0}}));
    codes.clear();
    wm::InjectMouseMove(POINT{92, 30});
    wm::InjectMouseButton(wm::MouseButton::Left, true, POINT{92, 30});
    wm::InjectMouseMove(POINT{92, 76}); // half the free track: position 25
    wm::InjectMouseMove(POINT{92, 500});
    wm::InjectMouseButton(wm::MouseButton::Left, false, POINT{92, 500});
    Pump();
    EXPECT_EQ(codes, (std::vector<std::pair<WORD, WORD>>{{SB_THUMBTRACK, 25},
                                                          {SB_THUMBTRACK, 50},
                                                          {SB_THUMBPOSITION, 50},
                                                          {SB_ENDSCROLL, 0}}));
    EXPECT_EQ(GetScrollPos(w, SB_VERT), 50);
}

} // namespace
} // namespace win::test
