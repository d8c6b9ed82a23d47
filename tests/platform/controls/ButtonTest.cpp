/*
 * Drives button controls of the various kinds with injected mouse and keyboard input and with
 * direct messages, then checks what they report and how they look. The fixture's parent window
 * records what reaches it: notifications in commands, owner-draw requests in drawn, and presses
 * that fall through in parentPresses. Injected input is pumped before the state is read. The lists
 * keep growing until a test clears them, so tests that go through several stages or kinds empty
 * them in between.
 */
#include "tests/platform/controls/ControlsTestSupport.h"
#include "tests/platform/controls/PictureSupport.h"

namespace win::test {
namespace {

using ButtonTest = ControlsTest;

// In the parent's coordinates, giving a button 120 wide and 24 high; the owner-draw test expects
// exactly that size in rcItem.
constexpr RECT kBox{10, 10, 130, 34};
// In the button's client coordinates: the centre of its 120 by 24 area.
constexpr POINT kInside{60, 12};

// A button style with the check state expected after a first and a second click.
struct ClickCase
{
    const char* name;
    DWORD style;
    LRESULT afterOne;
    LRESULT afterTwo;
};

// The automatic kinds move their own check; the others just notify and leave the check to the
// program. An auto three-state box goes from unchecked to checked to indeterminate, while an auto
// radio button stays checked on the second click.
TEST_F(ButtonTest, MouseClicksNotifyAndMoveTheCheckAsTheKindSays)
{
    const ClickCase cases[] = {
        {"push", BS_PUSHBUTTON, BST_UNCHECKED, BST_UNCHECKED},
        {"default push", BS_DEFPUSHBUTTON, BST_UNCHECKED, BST_UNCHECKED},
        {"check box", BS_CHECKBOX, BST_UNCHECKED, BST_UNCHECKED},
        {"auto check box", BS_AUTOCHECKBOX, BST_CHECKED, BST_UNCHECKED},
        {"three state", BS_3STATE, BST_UNCHECKED, BST_UNCHECKED},
        {"auto three state", BS_AUTO3STATE, BST_CHECKED, BST_INDETERMINATE},
        {"radio", BS_RADIOBUTTON, BST_UNCHECKED, BST_UNCHECKED},
        {"auto radio", BS_AUTORADIOBUTTON, BST_CHECKED, BST_CHECKED},
        {"owner drawn", BS_OWNERDRAW, BST_UNCHECKED, BST_UNCHECKED},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The comparison below expects exactly two notifications, so those of the previous kind
        // must be gone.
        commands.clear();
        HWND b = Child(WC_BUTTON, "Press", c.style | WS_TABSTOP, kBox, 7);
        ClickAt(b, kInside);
        EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), c.afterOne);
        ClickAt(b, kInside);
        EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), c.afterTwo);
        EXPECT_EQ(commands, (std::vector<Command>{{7, BN_CLICKED, b}, {7, BN_CLICKED, b}}));
        // A finished click leaves the focus on the button but gives back the mouse capture and the
        // pushed look.
        EXPECT_EQ(GetFocus(), b);
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
        DestroyWindow(b);
    }
}

TEST_F(ButtonTest, ReleasingOutsideTheButtonCancelsTheClick)
{
    HWND b = Child(WC_BUTTON, "Press", BS_AUTOCHECKBOX, kBox, 3);
    // The second point is at client y 200, far below the button's height of 24.
    POINT in = kInside, out{kInside.x, 200};
    ClientToScreen(b, &in);
    ClientToScreen(b, &out);
    wm::InjectMouseMove(in);
    wm::InjectMouseButton(wm::MouseButton::Left, true, in);
    Pump();
    // The capture is what lets the button see the pointer leave and the release outside its area.
    EXPECT_EQ(GetCapture(), b);
    EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED, BST_PUSHED);
    wm::InjectMouseMove(out);
    Pump();
    EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED, 0) << "the button pops up when left";
    wm::InjectMouseButton(wm::MouseButton::Left, false, out);
    Pump();
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ButtonTest, SpaceBarPressesAndReleaseClicks)
{
    HWND b = Child(WC_BUTTON, "Press", BS_PUSHBUTTON, kBox, 4);
    SetFocus(b);
    wm::InjectKey(VK_SPACE, true);
    Pump();
    // Compared without a mask, so a stray check bit would fail too. The press alone must not
    // notify; the click belongs to the release.
    EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0), BST_PUSHED | BST_FOCUS);
    EXPECT_TRUE(commands.empty());
    wm::InjectKey(VK_SPACE, false);
    Pump();
    EXPECT_EQ(commands, (std::vector<Command>{{4, BN_CLICKED, b}}));
    EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0), BST_FOCUS);
}

TEST_F(ButtonTest, LosingTheFocusMidPressCancelsIt)
{
    HWND b = Child(WC_BUTTON, "Press", BS_PUSHBUTTON, kBox, 4);
    HWND other = Child(WC_BUTTON, "Other", BS_PUSHBUTTON, RECT{10, 50, 130, 74}, 5);
    SetFocus(b);
    wm::InjectKey(VK_SPACE, true);
    Pump();
    // The focus moves while the space bar is still down, so the key release goes to the other
    // button. That one never saw the press and must not click, and the first must drop its pushed
    // state.
    SetFocus(other);
    wm::InjectKey(VK_SPACE, false);
    Pump();
    EXPECT_TRUE(commands.empty()) << "the release went to a button that was not pressed";
    EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0), 0);
}

// A group runs from a button with WS_GROUP up to the next one that has it, in creation order. Here
// r1, r2, plain and r3 form one group, and other begins the next.
TEST_F(ButtonTest, AutoRadioButtonsKeepOneCheckedPerGroup)
{
    HWND r1 = Child(WC_BUTTON, "One", BS_AUTORADIOBUTTON | WS_GROUP, RECT{10, 10, 110, 30}, 11);
    HWND r2 = Child(WC_BUTTON, "Two", BS_AUTORADIOBUTTON, RECT{10, 40, 110, 60}, 12);
    HWND plain = Child(WC_BUTTON, "Plain", BS_RADIOBUTTON, RECT{10, 70, 110, 90}, 13);
    HWND r3 = Child(WC_BUTTON, "Three", BS_AUTORADIOBUTTON, RECT{10, 100, 110, 120}, 14);
    HWND other = Child(WC_BUTTON, "Other", BS_AUTORADIOBUTTON | WS_GROUP, RECT{200, 10, 300, 30}, 21);
    // Checks are set by message to prepare the state: this sends no notification, so commands
    // holds just the two clicks at the end.
    SendMessage(r1, BM_SETCHECK, BST_CHECKED, 0);
    SendMessage(plain, BM_SETCHECK, BST_CHECKED, 0);
    SendMessage(other, BM_SETCHECK, BST_CHECKED, 0);

    ClickAt(r2, POINT{20, 10});
    EXPECT_EQ(SendMessage(r1, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessage(r2, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessage(plain, BM_GETCHECK, 0, 0), BST_CHECKED) << "only automatic peers are unchecked";
    EXPECT_EQ(SendMessage(other, BM_GETCHECK, 0, 0), BST_CHECKED) << "another group is left alone";
    // Tab lands on the checked radio button of a group.
    EXPECT_EQ(GetWindowLong(r1, GWL_STYLE) & WS_TABSTOP, 0);
    // No button was created with WS_TABSTOP, so the style found here was put on r2 by the click
    // itself.
    EXPECT_EQ(GetWindowLong(r2, GWL_STYLE) & WS_TABSTOP, LONG(WS_TABSTOP));

    // The plain radio button lies between r2 and r3, yet r3 still unchecks r2: a non-automatic
    // button does not split the group.
    ClickAt(r3, POINT{20, 10});
    EXPECT_EQ(SendMessage(r2, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessage(r3, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(commands, (std::vector<Command>{{12, BN_CLICKED, r2}, {14, BN_CLICKED, r3}}));
}

// A state the kind lacks is brought down to one it has: indeterminate on a two-state box becomes
// checked, and a push button or group box stays unchecked.
TEST_F(ButtonTest, SetCheckKeepsToTheStatesAKindHas)
{
    struct Case
    {
        DWORD style;
        WPARAM set;
        LRESULT got;
    };
    const Case cases[] = {
        {BS_CHECKBOX, BST_INDETERMINATE, BST_CHECKED},     {BS_AUTOCHECKBOX, BST_CHECKED, BST_CHECKED},
        {BS_3STATE, BST_INDETERMINATE, BST_INDETERMINATE}, {BS_AUTO3STATE, BST_UNCHECKED, BST_UNCHECKED},
        {BS_RADIOBUTTON, BST_CHECKED, BST_CHECKED},        {BS_PUSHBUTTON, BST_CHECKED, BST_UNCHECKED},
        {BS_GROUPBOX, BST_CHECKED, BST_UNCHECKED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        HWND b = Child(WC_BUTTON, "x", c.style, kBox, 1);
        SendMessage(b, BM_SETCHECK, c.set, 0);
        EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), c.got);
        // The buttons were neither focused nor pressed, so the full state equals the check alone.
        EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0), c.got);
        DestroyWindow(b);
    }
    EXPECT_TRUE(commands.empty()) << "setting a check is not a click";
}

TEST_F(ButtonTest, DisabledButtonIgnoresClicksOfEveryKind)
{
    HWND b = Child(WC_BUTTON, "Press", BS_AUTOCHECKBOX | WS_DISABLED, kBox, 2);
    ClickAt(b, kInside);
    SendMessage(b, BM_CLICK, 0, 0);
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    // The same BM_CLICK works once the button is enabled, which shows that the disabled state was
    // what held it back.
    EnableWindow(b, TRUE);
    SendMessage(b, BM_CLICK, 0, 0);
    EXPECT_EQ(commands, (std::vector<Command>{{2, BN_CLICKED, b}}));
    EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), BST_CHECKED);
}

// The dialog manager uses these answers to find the default button and to move among radio
// buttons. A group box answers as a static, since it is no button to press.
TEST_F(ButtonTest, DialogCodesTellTheDialogManagerWhatEachKindIs)
{
    const std::pair<DWORD, LRESULT> cases[] = {
        {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
        {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
        {BS_OWNERDRAW, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
        {BS_CHECKBOX, DLGC_BUTTON},
        {BS_AUTO3STATE, DLGC_BUTTON},
        {BS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {BS_GROUPBOX, DLGC_STATIC},
    };
    for (auto [style, code] : cases) {
        SCOPED_TRACE(style);
        HWND b = Child(WC_BUTTON, "x", style, kBox, 1);
        EXPECT_EQ(SendMessage(b, WM_GETDLGCODE, 0, 0), code);
        DestroyWindow(b);
    }
}

TEST_F(ButtonTest, SetStyleTurnsAPushButtonIntoTheDefaultOne)
{
    HWND b = Child(WC_BUTTON, "OK", BS_PUSHBUTTON | WS_TABSTOP, kBox, 1);
    UpdateWindow(b);
    EXPECT_NE(Pixel(b, 0, 0), RGB(0, 0, 0));
    // BM_SETSTYLE replaces the type bits alone, so WS_TABSTOP must survive. The TRUE asks for a
    // redraw, which the pixel checks below depend on.
    SendMessage(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_EQ(GetWindowLong(b, GWL_STYLE) & LONG(BS_TYPEMASK | WS_TABSTOP),
              LONG(BS_DEFPUSHBUTTON | WS_TABSTOP));
    EXPECT_EQ(SendMessage(b, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    EXPECT_EQ(Pixel(b, 0, 0), RGB(0, 0, 0)) << "the default button wears a black frame";
    EXPECT_EQ(Pixel(b, 60, 0), RGB(0, 0, 0));
}

TEST_F(ButtonTest, GroupBoxLetsClicksThroughToItsParent)
{
    HWND g = Child(WC_BUTTON, "Group", BS_GROUPBOX, RECT{10, 10, 200, 150}, 9);
    // The point lies well inside the frame, where a normal button would take the press and the
    // focus.
    ClickAt(g, POINT{90, 70});
    EXPECT_EQ(parentPresses, 1);
    EXPECT_TRUE(commands.empty());
    EXPECT_NE(GetFocus(), g);
}

TEST_F(ButtonTest, OwnerDrawnButtonIsDrawnByItsParentWithItsState)
{
    HWND b = Child(WC_BUTTON, "", BS_OWNERDRAW, kBox, 6);
    UpdateWindow(b);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back().CtlType, ODT_BUTTON);
    EXPECT_EQ(drawn.back().CtlID, 6u);
    EXPECT_EQ(drawn.back().hwndItem, b);
    EXPECT_EQ(drawn.back().itemAction, ODA_DRAWENTIRE);
    EXPECT_EQ(drawn.back().rcItem.right, 120);
    EXPECT_EQ(drawn.back().rcItem.bottom, 24);
    EXPECT_EQ(drawn.back().rcItem.left + drawn.back().rcItem.top, 0);

    drawn.clear();
    // No UpdateWindow follows, here or after the push below: both changes must reach the parent at
    // once, each with its own itemAction.
    SetFocus(b);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back().itemAction, ODA_FOCUS);
    EXPECT_EQ(drawn.back().itemState, ODS_FOCUS);

    drawn.clear();
    SendMessage(b, BM_SETSTATE, TRUE, 0);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back().itemAction, ODA_SELECT);
    EXPECT_EQ(drawn.back().itemState, ODS_SELECTED | ODS_FOCUS);

    drawn.clear();
    SendMessage(b, BM_SETSTATE, FALSE, 0);
    EnableWindow(b, FALSE);
    UpdateWindow(b);
    ASSERT_FALSE(drawn.empty());
    // The mask leaves out ODS_FOCUS, so the check holds whether or not the disabled button still
    // has the focus.
    EXPECT_EQ(drawn.back().itemState & (ODS_SELECTED | ODS_DISABLED), ODS_DISABLED);
}

TEST_F(ButtonTest, CheckBoxTakesItsBackgroundFromTheParentAndShowsItsCheck)
{
    colourBrush = CreateSolidBrush(RGB(255, 0, 0));
    HWND b = Child(WC_BUTTON, "", BS_AUTOCHECKBOX, kBox, 1);
    UpdateWindow(b);
    // The button has no text, so this point to the right of the check box shows bare background.
    EXPECT_EQ(Pixel(b, 100, 12), RGB(255, 0, 0));
    // The empty box may contain black pixels of its own, so the check mark is proven by an
    // increase and not by a fixed number.
    int blackUnchecked = CountColour(b, RGB(0, 0, 0));
    SendMessage(b, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_GT(CountColour(b, RGB(0, 0, 0)), blackUnchecked) << "the check mark is drawn";
}

// Red pixels are counted to tell which bitmap is on show: 16 by 10 gives 160 for the first and 8
// by 4 gives 32 for the second. Without the picture style the handle is still stored and returned,
// but nothing red is drawn.
TEST_F(ButtonTest, PictureButtonsShowTheirBitmapInsteadOfTheText)
{
    constexpr COLORREF kRed = RGB(255, 0, 0);
    HBITMAP first = SolidBitmap(16, 10, kRed);
    HBITMAP second = SolidBitmap(8, 4, kRed);
    HICON icon = LoadIcon(nullptr, IDI_HAND);
    struct Case
    {
        const char* name;
        DWORD style;
        int redPixels; // with the first bitmap
    };
    const Case cases[] = {
        {"push", BS_PUSHBUTTON | BS_BITMAP, 160},
        {"check box", BS_AUTOCHECKBOX | BS_BITMAP, 160},
        {"without the picture style the text stays", BS_PUSHBUTTON, 0},
    };
    int id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND b = Child(WC_BUTTON, "Go", c.style, kBox, id++);
        EXPECT_EQ(SendMessage(b, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(first)), 0);
        EXPECT_EQ(SendMessage(b, BM_GETIMAGE, IMAGE_BITMAP, 0), reinterpret_cast<LRESULT>(first));
        EXPECT_EQ(SendMessage(b, BM_GETIMAGE, IMAGE_ICON, 0), 0);
        EXPECT_EQ(CountColour(b, kRed), c.redPixels);
        EXPECT_EQ(SendMessage(b, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(second)),
                  reinterpret_cast<LRESULT>(first));
        EXPECT_EQ(CountColour(b, kRed), c.redPixels ? 32 : 0);
        // The result is the previous picture of the kind being set, so it is zero here although a
        // bitmap was set before.
        EXPECT_EQ(SendMessage(b, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon)), 0);
        EXPECT_EQ(SendMessage(b, BM_GETIMAGE, IMAGE_ICON, 0), reinterpret_cast<LRESULT>(icon));
        EXPECT_EQ(SendMessage(b, BM_SETIMAGE, 7, reinterpret_cast<LPARAM>(icon)), 0) << "no such kind";
        DestroyWindow(b);
    }
    // The button draws the picture the user sees, and the caller still owns it.
    HWND iconButton = Child(WC_BUTTON, "", BS_PUSHBUTTON | BS_ICON, RECT{10, 40, 60, 90}, 9);
    // An icon has no single colour to count, so the test looks for more than 100 face-coloured
    // pixels being covered.
    int before = CountColour(iconButton, GetSysColor(COLOR_BTNFACE));
    SendMessage(iconButton, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
    EXPECT_LT(CountColour(iconButton, GetSysColor(COLOR_BTNFACE)), before - 100);
    DestroyWindow(iconButton);
    // The buttons that showed this bitmap are destroyed by now, yet the handle is still valid, so
    // deleting it is left to the test.
    EXPECT_EQ(GetObjectType(first), DWORD(OBJ_BITMAP));
    DeleteObject(first);
    DeleteObject(second);
}

} // namespace
} // namespace win::test
