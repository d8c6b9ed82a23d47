/*
 * Checks static controls mostly by reading back the pixels they paint: text placement, ampersand
 * handling, filled and framed rectangles, the background brush and pictures. Each pixel check
 * first brings the window's painting up to date, then compares with system colours or a known
 * colour. Other tests follow mouse clicks to either the parent or the control's own notification,
 * and check that picture messages answer with the previous image and resize the control. The
 * expected columns and points depend on the rectangles given to the controls.
 */
#include "tests/platform/controls/ControlsTestSupport.h"
#include "tests/platform/controls/PictureSupport.h"

namespace win::test {
namespace {

using StaticTest = ControlsTest;

// A label 200 pixels wide and 20 high. Tests that place several labels use the same size further
// down, so client coordinates can be compared between them.
constexpr RECT kLabelRect{10, 10, 210, 30};

// The leftmost and rightmost columns that hold text ink, -1 when there is none.
std::pair<int, int> InkColumns(HWND hwnd)
{
    UpdateWindow(hwnd);
    RECT rc;
    GetClientRect(hwnd, &rc);
    int first = -1, last = -1;
    for (int x = 0; x < rc.right; ++x)
        for (int y = 0; y < rc.bottom; ++y)
            if (Pixel(hwnd, x, y) == GetSysColor(COLOR_BTNTEXT)) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

TEST_F(StaticTest, TextIsPlacedAsTheAlignmentStyleSays)
{
    HWND left = Child(WC_STATIC, "Name", SS_LEFT, kLabelRect, 1);
    HWND centre = Child(WC_STATIC, "Name", SS_CENTER, RECT{10, 40, 210, 60}, 2);
    HWND right = Child(WC_STATIC, "Name", SS_RIGHT, RECT{10, 70, 210, 90}, 3);
    auto [l0, l1] = InkColumns(left);
    auto [c0, c1] = InkColumns(centre);
    auto [r0, r1] = InkColumns(right);
    // Without ink the column is -1, which would pass the "less than 3" check below, so the test
    // stops here if nothing was drawn.
    ASSERT_GE(l0, 0);
    EXPECT_LT(l0, 3);
    // The client columns run from 0 to 199, so the right-aligned text must end in one of the last
    // three. The centred text must have its middle near 200 / 2 = 100.
    EXPECT_GT(r1, 196);
    EXPECT_NEAR((c0 + c1) / 2, 100, 3);
    EXPECT_EQ(l1 - l0, r1 - r0) << "the same text is as wide wherever it goes";
}

TEST_F(StaticTest, NoPrefixStyleShowsAmpersandsAsTheyAre)
{
    // "&&" is one ampersand for a label with mnemonics, two without them.
    HWND withPrefix = Child(WC_STATIC, "A&&B", SS_LEFT, kLabelRect, 1);
    HWND plain = Child(WC_STATIC, "A&B", SS_LEFT | SS_NOPREFIX, RECT{10, 40, 210, 60}, 2);
    HWND doubled = Child(WC_STATIC, "A&&B", SS_LEFT | SS_NOPREFIX, RECT{10, 70, 210, 90}, 3);
    UpdateWindow(withPrefix);
    UpdateWindow(plain);
    UpdateWindow(doubled);
    RECT rc;
    GetClientRect(plain, &rc);
    int differing = 0;
    // "A&&B" with mnemonics and "A&B" without them should both draw as A&B, so the two equally
    // sized labels must match pixel for pixel. The doubled label draws one more ampersand and
    // therefore has more ink.
    for (int y = 0; y < rc.bottom; ++y)
        for (int x = 0; x < rc.right; ++x)
            differing += Pixel(withPrefix, x, y) != Pixel(plain, x, y);
    EXPECT_EQ(differing, 0);
    EXPECT_GT(CountColour(doubled, GetSysColor(COLOR_BTNTEXT)),
              CountColour(plain, GetSysColor(COLOR_BTNTEXT)));
}

TEST_F(StaticTest, RectanglesAndFramesUseTheirShades)
{
    struct Case
    {
        DWORD style;
        int colour;
        bool filled;
    };
    const Case cases[] = {
        {SS_BLACKRECT, COLOR_3DDKSHADOW, true},  {SS_GRAYRECT, COLOR_3DSHADOW, true},
        {SS_WHITERECT, COLOR_3DHIGHLIGHT, true}, {SS_BLACKFRAME, COLOR_3DDKSHADOW, false},
        {SS_GRAYFRAME, COLOR_3DSHADOW, false},   {SS_WHITEFRAME, COLOR_3DHIGHLIGHT, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        HWND s = Child(WC_STATIC, "ignored", c.style, RECT{10, 10, 50, 40}, 1);
        // The parent's background shows through a frame's inside.
        InvalidateRect(parent, nullptr, TRUE);
        // The parent erases its area before the static paints, so the pixel read inside a frame is
        // the parent's current white and not something left by the previous case.
        UpdateWindow(parent);
        UpdateWindow(s);
        COLORREF shade = GetSysColor(c.colour);
        // The control is 40 by 30, so (0, 0) and (39, 29) are opposite corners and (20, 0) lies on
        // the top edge. All three carry the shade in both kinds; only the middle point (20, 15)
        // tells a filled rectangle from a frame.
        EXPECT_EQ(Pixel(s, 0, 0), shade);
        EXPECT_EQ(Pixel(s, 39, 29), shade);
        EXPECT_EQ(Pixel(s, 20, 0), shade);
        EXPECT_EQ(Pixel(s, 20, 15), c.filled ? shade : RGB(255, 255, 255))
            << "a frame leaves the parent's white inside";
        DestroyWindow(s);
    }
}

TEST_F(StaticTest, BackgroundComesFromTheParent)
{
    colourBrush = CreateSolidBrush(RGB(0, 0, 255));
    HWND s = Child(WC_STATIC, "Hi", SS_LEFT, kLabelRect, 1);
    UpdateWindow(s);
    // Column 190 is far to the right of the short left-aligned text, so this pixel shows
    // background and not ink.
    EXPECT_EQ(Pixel(s, 190, 10), RGB(0, 0, 255));
}

TEST_F(StaticTest, ClicksPassThroughUnlessNotifyIsAsked)
{
    HWND quiet = Child(WC_STATIC, "Quiet", SS_LEFT, kLabelRect, 1);
    HWND notifying = Child(WC_STATIC, "Loud", SS_LEFT | SS_NOTIFY, RECT{10, 40, 210, 60}, 2);
    // A click on a static without SS_NOTIFY goes to the parent as a press and sends no command.
    // With SS_NOTIFY the press count stays at 1 and the parent gets STN_CLICKED with the control's
    // id instead.
    ClickAt(quiet, POINT{5, 5});
    EXPECT_EQ(parentPresses, 1);
    EXPECT_TRUE(commands.empty());
    ClickAt(notifying, POINT{5, 5});
    EXPECT_EQ(parentPresses, 1);
    EXPECT_EQ(commands, (std::vector<Command>{{2, STN_CLICKED, notifying}}));
    EXPECT_EQ(SendMessage(quiet, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
}

TEST_F(StaticTest, NewTextIsRepainted)
{
    HWND s = Child(WC_STATIC, "", SS_LEFT, kLabelRect, 1);
    // This call also paints the empty label, which leaves no update region behind. The region
    // found after SetWindowText must then come from the text change.
    EXPECT_EQ(InkColumns(s).first, -1);
    SetWindowText(s, "Now");
    RECT update{};
    EXPECT_TRUE(GetUpdateRect(s, &update, FALSE));
    EXPECT_GE(InkColumns(s).first, 0);
    HFONT font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    SendMessage(s, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessage(s, WM_GETFONT, 0, 0)), font);
}

TEST_F(StaticTest, PictureStaticsTakeThePictureAndItsSize)
{
    constexpr COLORREF kBlue = RGB(0, 0, 255);
    HBITMAP bitmap = SolidBitmap(20, 12, kBlue);
    HWND picture = Child(WC_STATIC, "", SS_BITMAP, RECT{10, 10, 20, 20}, 1);
    // A zero answer alone could also mean that there was no earlier image, so the query after it
    // confirms that the refused call stored nothing.
    EXPECT_EQ(SendMessage(picture, STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(bitmap)), 0)
        << "a bitmap static takes no icon";
    EXPECT_EQ(SendMessage(picture, STM_GETIMAGE, IMAGE_BITMAP, 0), 0);
    EXPECT_EQ(SendMessage(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)), 0);
    EXPECT_EQ(SendMessage(picture, STM_GETIMAGE, IMAGE_BITMAP, 0), reinterpret_cast<LRESULT>(bitmap));
    EXPECT_EQ(SendMessage(picture, STM_GETIMAGE, IMAGE_ICON, 0), 0);
    RECT rc;
    GetClientRect(picture, &rc);
    // The control was made 10 by 10 and takes the bitmap's size, 20 by 12. All 20 * 12 = 240
    // pixels must then be blue.
    EXPECT_EQ(rc.right, 20);
    EXPECT_EQ(rc.bottom, 12);
    EXPECT_EQ(CountColour(picture, kBlue), 240);
    // Setting a null image hands back the bitmap. The test still owns it and deletes it at the
    // end, once the window is gone.
    EXPECT_EQ(SendMessage(picture, STM_SETIMAGE, IMAGE_BITMAP, 0), reinterpret_cast<LRESULT>(bitmap));

    HICON icon = LoadIcon(nullptr, IDI_HAND);
    // Created 5 by 5, so a client area of the system icon size shows that the icon resized it.
    HWND iconic = Child(WC_STATIC, "", SS_ICON, RECT{40, 10, 45, 15}, 2);
    EXPECT_EQ(SendMessage(iconic, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0), 0);
    EXPECT_EQ(SendMessage(iconic, STM_GETICON, 0, 0), reinterpret_cast<LRESULT>(icon));
    EXPECT_EQ(SendMessage(iconic, STM_GETIMAGE, IMAGE_ICON, 0), reinterpret_cast<LRESULT>(icon));
    GetClientRect(iconic, &rc);
    EXPECT_EQ(rc.right, GetSystemMetrics(SM_CXICON));
    EXPECT_EQ(rc.bottom, GetSystemMetrics(SM_CYICON));
    // More than 100 pixels must differ from the button face colour, so a control that only painted
    // its background would fail.
    EXPECT_LT(CountColour(iconic, GetSysColor(COLOR_BTNFACE)), rc.right * rc.bottom - 100)
        << "the icon shows";
    DestroyWindow(picture);
    DeleteObject(bitmap);
}

} // namespace
} // namespace win::test
