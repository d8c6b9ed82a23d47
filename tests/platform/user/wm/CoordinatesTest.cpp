#include "WmTestSupport.h"

namespace win::test {
namespace {

class CoordinatesTest : public WmTest
{
};

// The window under a point follows the z-order of top-level windows and children, skips
// hidden and disabled children, and honours window regions.
TEST_F(CoordinatesTest, ZOrderAndHitTestingWithRegions)
{
    Behaviour lb("low"), hb("high"), ab("a"), bb("b"), db("disabled"), xb("hidden");
    HWND low = Make(&lb, WS_POPUP | WS_VISIBLE, 0, 0, 200, 200);
    HWND high = Make(&hb, WS_POPUP | WS_VISIBLE, 150, 150, 100, 100);
    HWND a = Make(&ab, WS_CHILD | WS_VISIBLE, 10, 10, 60, 60, low);
    HWND b = Make(&bb, WS_CHILD | WS_VISIBLE, 40, 40, 60, 60, low);
    HWND dis = Make(&db, WS_CHILD | WS_VISIBLE | WS_DISABLED, 120, 10, 30, 30, low);
    HWND hid = Make(&xb, WS_CHILD, 120, 60, 30, 30, low);
    (void)hid;
    // b was made after a, so it lies below it where they overlap.
    SetWindowRgn(a, CreateEllipticRgn(0, 0, 60, 60), FALSE);
    struct Case
    {
        POINT p;
        HWND expected;
    };
    const Case cases[] = {
        {{12, 12}, low},   // a's corner is cut away by its region
        {{40, 40}, a},     // a's middle, above b
        {{65, 12}, low},   // outside a's ellipse, outside b
        {{95, 95}, b},     // b alone
        {{130, 20}, low},  // the disabled child passes the point to its parent
        {{130, 70}, low},  // the hidden child is not there
        {{160, 160}, high},
        {{300, 300}, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowFromPoint(c.p), c.expected) << c.p.x << "," << c.p.y;
    EXPECT_EQ(ChildWindowFromPoint(low, POINT{130, 20}), dis);
    EXPECT_EQ(ChildWindowFromPointEx(low, POINT{130, 20}, CWP_SKIPDISABLED), low);
    EXPECT_EQ(ChildWindowFromPoint(low, POINT{12, 12}), low);
    EXPECT_EQ(ChildWindowFromPoint(low, POINT{500, 20}), nullptr);

    SetWindowPos(b, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(WindowFromPoint(POINT{50, 50}), b);
    SetWindowPos(low, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(WindowFromPoint(POINT{160, 160}), low);
    // A top-level window's region lets the point through to the one below.
    SetWindowRgn(low, CreateRectRgn(0, 0, 100, 100), FALSE);
    EXPECT_EQ(WindowFromPoint(POINT{160, 160}), high);
}

} // namespace
} // namespace win::test
