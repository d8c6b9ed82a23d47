/*
 * Checks how dialogs built from templates behave: size and place, focus and keyboard, the default
 * button, nested pages, scripts and pictures. A test puts a lambda in g_handler, makes a dialog
 * from Sample() or Labelled() with TestDialogProc, then feeds it keys or messages and compares
 * focus, styles and recorded command ids. Dialogs open at the same time share g_handler, so a
 * handler can be entered again for an inner dialog while it still serves the outer one. A modal
 * call returns only after EndDialog, so modal tests supply their input from WM_INITDIALOG or from
 * a dialog script.
 */
#include "platform/base/MulDiv.h"
#include "platform/controls/Dialogs.h"
#include "platform/resources/DialogResource.h"
#include "platform/resources/IconResource.h"
#include "platform/resources/ResourceBlobWriter.h"
#include "tests/platform/controls/ControlsTestSupport.h"

#include <algorithm>
#include <functional>

namespace win::test {
namespace {

// The dialog procedure of the tests hands every message to the running test's handler.
std::function<INT_PTR(HWND, UINT, WPARAM, LPARAM)> g_handler;

// With no handler set the answer is FALSE, which means "not handled" and leaves the message to the
// dialog's default processing. Tests that need no handler rely on this, and calling an empty
// std::function would throw.
INT_PTR TestDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return g_handler ? g_handler(hwnd, message, wParam, lParam) : FALSE;
}

// The radio ids must stay consecutive, because CheckRadioButton is given the range kRadio1 to
// kRadio3.
constexpr int kCheck = 10, kRadio1 = 20, kRadio2 = 21, kRadio3 = 22, kLabel = 30;

// A dialog with a label, a check box, a group of three radio buttons, OK and Cancel.
DialogTemplate Sample()
{
    DialogTemplate d;
    // WS_VISIBLE makes the dialog show itself on creation, so no test calls ShowWindow for it.
    d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;
    d.x = 10;
    d.y = 10;
    d.cx = 200;
    d.cy = 120;
    d.caption = "Options";
    // The order of the items is the order Tab and the arrow keys follow. WS_GROUP on "One" opens
    // the radio group and WS_GROUP on "OK" closes it. Only the first radio button is a tab stop,
    // so Tab enters the group there and the arrows move within it. The focus, tab and record tests
    // all depend on this order.
    d.items = {
        DialogItem("Static", "&Name:", SS_LEFT, kLabel, 5, 5, 60, 8),
        DialogItem("Button", "&Loud", BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, kCheck, 5, 20, 80, 10),
        DialogItem("Button", "One", BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, kRadio1, 5, 35, 80, 10),
        DialogItem("Button", "Two", BS_AUTORADIOBUTTON, kRadio2, 5, 50, 80, 10),
        DialogItem("Button", "Three", BS_AUTORADIOBUTTON, kRadio3, 5, 65, 80, 10),
        DialogItem("Button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, IDOK, 100, 95, 45, 14),
        DialogItem("Button", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, 150, 95, 45, 14),
    };
    return d;
}

class DialogTest : public ControlsTest
{
protected:
    void TearDown() override
    {
        // The handler holds references to locals of a test body that has already ended. It is
        // dropped before the base class tears down, so a message sent to a dialog from there on
        // gets FALSE instead of touching those locals.
        g_handler = nullptr;
        ControlsTest::TearDown();
    }

    // A failed creation is reported but not fatal here, so the caller can get a null handle back.
    // The param arrives as the lParam of WM_INITDIALOG.
    HWND Modeless(LPARAM param = 0)
    {
        HWND d = CreateDialogIndirectParam(nullptr, Sample(), parent, TestDialogProc, param);
        EXPECT_NE(d, nullptr);
        return d;
    }
};

TEST_F(DialogTest, TemplateBecomesAWindowSizedInDialogUnits)
{
    HWND focusOffered = nullptr;
    LPARAM paramSeen = 0;
    int inits = 0;
    g_handler = [&](HWND, UINT m, WPARAM w, LPARAM l) -> INT_PTR {
        if (m == WM_INITDIALOG) {
            ++inits;
            // WM_INITDIALOG carries in wParam the control that is about to get the focus.
            // Returning TRUE accepts that choice, while FALSE would mean the procedure has set the
            // focus itself.
            focusOffered = reinterpret_cast<HWND>(w);
            paramSeen = l;
            return TRUE;
        }
        return FALSE;
    };
    HWND d = Modeless(1234);
    EXPECT_EQ(inits, 1);
    EXPECT_EQ(paramSeen, 1234);
    EXPECT_EQ(focusOffered, GetDlgItem(d, kCheck)) << "the first tab stop";
    EXPECT_TRUE(IsWindowVisible(d));

    LONG base = GetDialogBaseUnits();
    // The base units pack the average character width in the low word and the height in the high
    // word.
    int bx = LOWORD(DWORD_PTR(base)), by = HIWORD(DWORD_PTR(base));
    RECT client;
    GetClientRect(d, &client);
    // A horizontal dialog unit is a quarter of the base width and a vertical one an eighth of the
    // base height. With base units of 8 by 16, for example, 200 by 120 units become 400 by 240
    // pixels. The template's size is that of the client area, so the frame comes on top of it.
    EXPECT_EQ(client.right, MulDiv(200, bx, 4));
    EXPECT_EQ(client.bottom, MulDiv(120, by, 8));
    RECT ok;
    GetWindowRect(GetDlgItem(d, IDOK), &ok);
    // The RECT is handed over as two points, its corners, hence the count of 2. The null source
    // window means that the input is in screen coordinates.
    MapWindowPoints(nullptr, d, reinterpret_cast<LPPOINT>(&ok), 2);
    // The OK button's place from Sample() as edges: 100 + 45 = 145 and 95 + 14 = 109, still in
    // dialog units until MapDialogRect converts them.
    RECT expected{100, 95, 145, 109};
    MapDialogRect(d, &expected);
    EXPECT_EQ(ok.left, expected.left);
    EXPECT_EQ(ok.top, expected.top);
    EXPECT_EQ(ok.right, expected.right);
    EXPECT_EQ(ok.bottom, expected.bottom);

    char caption[32];
    GetWindowText(d, caption, int(sizeof caption));
    EXPECT_STREQ(caption, "Options");
    char cls[16];
    GetClassName(d, cls, int(sizeof cls));
    EXPECT_STREQ(cls, WC_DIALOG);
}

// A template that names no place opens centred over its owner, within the work area (and on the
// work area with no owner or a hidden one); a place the template names counts from the owner's
// client corner.
TEST_F(DialogTest, TemplateWithoutAPlaceOpensCentredOverItsOwner)
{
    RECT work;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    // Its middle lies near the screen's corner, so plain centring would push a larger dialog off
    // the work area. For a dialog 400 wide the left edge would be -60 + (200 - 400) / 2 = -160,
    // which has to be pulled back to the edge of the work area.
    HWND nearCorner = Make(nullptr, WS_POPUP | WS_VISIBLE, -60, -40, 200, 150);
    // Without WS_VISIBLE this owner must not count for centring, and the dialog is expected in the
    // middle of the work area instead.
    HWND hidden = Make(nullptr, WS_POPUP, 300, 300, 200, 150);
    struct Case
    {
        const char* what;
        HWND owner;
        SHORT x, y;
        DWORD extraStyle;
    };
    const Case cases[] = {
        {"no place, over the owner", parent, 0, 0, 0},
        {"DS_CENTER, over the owner", parent, 0, 0, DS_CENTER},
        {"no place, no owner", nullptr, 0, 0, 0},
        {"no place, a hidden owner", hidden, 0, 0, 0},
        {"no place, an owner partly off the screen", nearCorner, 0, 0, 0},
        {"a place of its own", parent, 10, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DialogTemplate t = Sample();
        t.x = c.x;
        t.y = c.y;
        t.style |= c.extraStyle;
        HWND d = CreateDialogIndirectParam(nullptr, t, c.owner, TestDialogProc, 0);
        ASSERT_NE(d, nullptr);
        RECT got;
        GetWindowRect(d, &got);
        const int w = got.right - got.left, h = got.bottom - got.top;
        POINT expected{};
        // A place of 0, 0 counts as no place, so one coordinate other than zero is enough to take
        // this branch.
        if (c.x || c.y) {
            RECT place{c.x, c.y, 0, 0};
            MapDialogRect(d, &place);
            // Adjusting an empty rectangle gives the frame's thickness, with left and top
            // negative. The template's place is where the client corner goes, so adding them moves
            // the expected window corner up and left: a place of 20 pixels and a frame.left of -3
            // give 17.
            RECT frame{0, 0, 0, 0};
            AdjustWindowRectEx(&frame, GetWindowLong(d, GWL_STYLE), FALSE, GetWindowLong(d, GWL_EXSTYLE));
            expected = POINT{place.left + frame.left, place.top + frame.top};
            // The sum is relative to the owner's client area, while GetWindowRect reports screen
            // coordinates.
            ClientToScreen(c.owner, &expected);
        } else {
            // The work area is the fallback for both a missing and a hidden owner. Only a visible
            // owner replaces it.
            RECT area = work;
            if (c.owner && IsWindowVisible(c.owner))
                GetWindowRect(c.owner, &area);
            // Half of the space left over goes on either side: an area from 100 to 500 and a
            // dialog 200 wide give 100 + (400 - 200) / 2 = 200. The clamp then keeps the whole
            // window inside the work area. It needs a dialog no larger than that area, since
            // std::clamp requires its lower bound not to exceed the upper one.
            expected = POINT{
                std::clamp<int>(area.left + (area.right - area.left - w) / 2, work.left, work.right - w),
                std::clamp<int>(area.top + (area.bottom - area.top - h) / 2, work.top, work.bottom - h)};
        }
        EXPECT_EQ(got.left, expected.x);
        EXPECT_EQ(got.top, expected.y);
        EXPECT_GE(got.left, work.left);
        EXPECT_GE(got.top, work.top);
        DestroyWindow(d);
    }
    DestroyWindow(nearCorner);
    DestroyWindow(hidden);
}

TEST_F(DialogTest, TemplateComesFromTheResourceModule)
{
    // The sample makes a round trip: it is encoded into a resource blob, the blob is loaded as a
    // module, and the dialog is created by name from that module. Type 5 is RT_DIALOG, and the
    // name 100 is the one given to MAKEINTRESOURCE below.
    res::ResourceBlobWriter writer;
    ASSERT_TRUE(
        writer.add(res::ResourceKey(WORD(5)), res::ResourceKey(WORD(100)), res::EncodeDialog(Sample())));
    std::vector<BYTE> blob = writer.finish();
    HMODULE module = detail::LoadModuleFromBlob(blob);
    ASSERT_NE(module, nullptr);
    HWND d = CreateDialogParam(module, MAKEINTRESOURCE(100), parent, TestDialogProc, 0);
    ASSERT_NE(d, nullptr);
    EXPECT_NE(GetDlgItem(d, kRadio3), nullptr);
    // Name 101 was not added to the blob. The modeless call reports that with a null handle and
    // the modal one with -1.
    EXPECT_EQ(CreateDialogParam(module, MAKEINTRESOURCE(101), parent, TestDialogProc, 0), nullptr);
    EXPECT_EQ(DialogBoxParam(module, MAKEINTRESOURCE(101), parent, TestDialogProc, 0), -1);
    // A modal call disables its owner while it runs, so one that fails must not leave the owner
    // disabled.
    EXPECT_TRUE(IsWindowEnabled(parent));
    DestroyWindow(d);
    FreeLibrary(module);
}

TEST_F(DialogTest, ItemThatCannotBeMadeFailsTheDialogUnlessToldOtherwise)
{
    DialogTemplate d = Sample();
    // The class name is not registered, so this item's window cannot be created. By default the
    // whole dialog fails with it, and with DS_NOFAILCREATE the dialog comes up without that one
    // item.
    d.items.push_back(DialogItem("NoSuchClass", "", 0, 99, 0, 0, 10, 10));
    EXPECT_EQ(CreateDialogIndirectParam(nullptr, d, parent, TestDialogProc, 0), nullptr);
    d.style |= DS_NOFAILCREATE;
    HWND made = CreateDialogIndirectParam(nullptr, d, parent, TestDialogProc, 0);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(GetDlgItem(made, 99), nullptr);
    EXPECT_NE(GetDlgItem(made, IDOK), nullptr);
}

// Reads numbers through the label's text, as GetDlgItemInt works on the window text of whatever
// control the id names. Spaces around a number are accepted. A trailing letter, a lone minus sign,
// an empty text or a value out of range make it fail with 0.
TEST_F(DialogTest, ItemIntegersAreReadStrictly)
{
    HWND d = Modeless();
    struct Case
    {
        const char* text;
        BOOL isSigned;
        BOOL ok;
        UINT value;
    };
    // The large values sit on both sides of the 32-bit limits. Unsigned, 4294967295 still fits and
    // 4294967296 does not. Signed, the range runs from -2147483648 to 2147483647, and the lowest
    // value comes back as the bit pattern 0x80000000. A minus sign is an error when the reading is
    // unsigned.
    const Case cases[] = {
        {"42", FALSE, TRUE, 42},
        {"  -7 ", TRUE, TRUE, UINT(-7)},
        {"-7", FALSE, FALSE, 0},
        {"12a", FALSE, FALSE, 0},
        {"", FALSE, FALSE, 0},
        {"-", TRUE, FALSE, 0},
        {"4294967295", FALSE, TRUE, 4294967295u},
        {"4294967296", FALSE, FALSE, 0},
        {"2147483647", TRUE, TRUE, 2147483647u},
        {"2147483648", TRUE, FALSE, 0},
        {"-2147483648", TRUE, TRUE, 0x80000000u},
        {"99999999999999999999", FALSE, FALSE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(SetDlgItemText(d, kLabel, c.text));
        // The start value is neither TRUE nor FALSE, so the comparison below also proves that the
        // call writes the flag on success and on failure.
        BOOL ok = 2;
        EXPECT_EQ(GetDlgItemInt(d, kLabel, &ok, c.isSigned), c.value);
        EXPECT_EQ(ok, c.ok);
    }
    // The same bits are written twice. As a signed number they read "-15", three characters; as an
    // unsigned one they are 4294967296 - 15 = 4294967281.
    SetDlgItemInt(d, kLabel, UINT(-15), TRUE);
    char text[16];
    EXPECT_EQ(GetDlgItemText(d, kLabel, text, int(sizeof text)), 3u);
    EXPECT_STREQ(text, "-15");
    SetDlgItemInt(d, kLabel, UINT(-15), FALSE);
    GetDlgItemText(d, kLabel, text, int(sizeof text));
    EXPECT_STREQ(text, "4294967281");
    // No control has the id 555. The buffer still holds the previous number at this point, so an
    // empty string shows that the call clears it as well as returning 0.
    EXPECT_EQ(GetDlgItemText(d, 555, text, int(sizeof text)), 0u);
    EXPECT_STREQ(text, "");
}

TEST_F(DialogTest, CheckHelpersSetAndReadButtons)
{
    HWND d = Modeless();
    CheckDlgButton(d, kCheck, BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(d, kCheck), UINT(BST_CHECKED));
    // The call checks one button and clears the others in the range. The second call below proves
    // the clearing, because kRadio2 was checked by this one.
    CheckRadioButton(d, kRadio1, kRadio3, kRadio2);
    EXPECT_EQ(IsDlgButtonChecked(d, kRadio1), UINT(BST_UNCHECKED));
    EXPECT_EQ(IsDlgButtonChecked(d, kRadio2), UINT(BST_CHECKED));
    CheckRadioButton(d, kRadio1, kRadio3, kRadio3);
    EXPECT_EQ(IsDlgButtonChecked(d, kRadio2), UINT(BST_UNCHECKED));
    EXPECT_EQ(IsDlgButtonChecked(d, kRadio3), UINT(BST_CHECKED));
    // State set from code is not a click, so the fixture's command list is expected to stay empty.
    EXPECT_TRUE(commands.empty());
}

TEST_F(DialogTest, DefaultIdMovesTheDefaultLook)
{
    HWND d = Modeless();
    // The answer holds the default id in its low word and DC_HASDEFID in its high word, which
    // tells it from a dialog without a default id.
    EXPECT_EQ(SendMessage(d, DM_GETDEFID, 0, 0), LRESULT(MAKELONG(IDOK, DC_HASDEFID)));
    SendMessage(d, DM_SETDEFID, IDCANCEL, 0);
    EXPECT_EQ(SendMessage(d, DM_GETDEFID, 0, 0), LRESULT(MAKELONG(IDCANCEL, DC_HASDEFID)));
    // The default look is a button type and not a separate flag, so moving it rewrites the type
    // bits of both buttons. BS_TYPEMASK cuts those bits out of the style before they are compared.
    EXPECT_EQ(GetWindowLong(GetDlgItem(d, IDOK), GWL_STYLE) & LONG(BS_TYPEMASK), LONG(BS_PUSHBUTTON));
    EXPECT_EQ(GetWindowLong(GetDlgItem(d, IDCANCEL), GWL_STYLE) & LONG(BS_TYPEMASK), LONG(BS_DEFPUSHBUTTON));
}

TEST_F(DialogTest, TabOrderSkipsWhatCannotTakeTheFocusAndWraps)
{
    HWND d = Modeless();
    HWND check = GetDlgItem(d, kCheck), r1 = GetDlgItem(d, kRadio1), ok = GetDlgItem(d, IDOK),
         cancel = GetDlgItem(d, IDCANCEL);
    // FALSE asks for the next tab stop and TRUE for the previous one. From the first radio button
    // the next stop is OK, as the other two radio buttons have no WS_TABSTOP.
    EXPECT_EQ(GetNextDlgTabItem(d, check, FALSE), r1);
    EXPECT_EQ(GetNextDlgTabItem(d, r1, FALSE), ok);
    EXPECT_EQ(GetNextDlgTabItem(d, cancel, FALSE), check);
    EXPECT_EQ(GetNextDlgTabItem(d, check, TRUE), cancel);
    EnableWindow(ok, FALSE);
    EXPECT_EQ(GetNextDlgTabItem(d, r1, FALSE), cancel);
    // With no control to start from, searching backwards yields the last tab stop.
    EXPECT_EQ(GetNextDlgTabItem(d, nullptr, TRUE), cancel);
    // Groups: the radio buttons run from the first to the item before the next group.
    HWND r3 = GetDlgItem(d, kRadio3);
    EXPECT_EQ(GetNextDlgGroupItem(d, r3, FALSE), r1);
    EXPECT_EQ(GetNextDlgGroupItem(d, r1, TRUE), r3);
}

struct Outcome
{
    INT_PTR result = 0;
    // Starts as true, so the check that the owner was disabled can pass only if the handler really
    // ran and stored a value.
    bool ownerEnabledInside = true;
    UINT loud = 0, radio1 = 0, radio2 = 0;
    std::vector<int> commandIds;
};

// Runs the sample dialog modally; the keys are injected once it is up, as a user would type them.
Outcome RunModal(HWND owner, const std::function<void()>& keys)
{
    Outcome out;
    // The lambda refers to out, keys and owner of this call. They are still there while it is
    // used, as the modal call below does not return before the dialog has ended.
    g_handler = [&](HWND hwnd, UINT m, WPARAM w, LPARAM) -> INT_PTR {
        if (m == WM_INITDIALOG) {
            // One radio button has to be checked first, so that Tab reaches it and Down has a
            // neighbour to move to.
            CheckDlgButton(hwnd, kRadio1, BST_CHECKED);
            // The keys are put in while WM_INITDIALOG is still being handled. The modal loop takes
            // them afterwards, once returning TRUE has let the focus go to the first tab stop.
            keys();
            return TRUE;
        }
        if (m == WM_COMMAND) {
            int id = LOWORD(w);
            out.commandIds.push_back(id);
            if (id == IDOK || id == IDCANCEL) {
                // The owner and the buttons are read before EndDialog, because the controls are
                // gone by the time the modal call returns.
                out.ownerEnabledInside = IsWindowEnabled(owner);
                out.loud = IsDlgButtonChecked(hwnd, kCheck);
                out.radio1 = IsDlgButtonChecked(hwnd, kRadio1);
                out.radio2 = IsDlgButtonChecked(hwnd, kRadio2);
                // 77 and 88 differ from IDOK and IDCANCEL, so the result shows that the modal call
                // returns the value given to EndDialog and not the id of the button.
                EndDialog(hwnd, id == IDOK ? 77 : 88);
            }
            return TRUE;
        }
        return FALSE;
    };
    out.result = DialogBoxIndirectParam(nullptr, Sample(), owner, TestDialogProc, 0);
    return out;
}

TEST_F(DialogTest, ModalDialogIsDrivenByTheKeyboardAndEndsWithEnter)
{
    Outcome out = RunModal(parent, [] {
        Key(VK_SPACE); // the check box has the focus first
        Key(VK_TAB);   // to the checked radio button
        Key(VK_DOWN);  // the next one in the group, which checks it
        Key(VK_RETURN);
    });
    EXPECT_EQ(out.result, 77);
    EXPECT_FALSE(out.ownerEnabledInside) << "the owner is disabled while the dialog runs";
    EXPECT_EQ(out.loud, UINT(BST_CHECKED));
    EXPECT_EQ(out.radio1, UINT(BST_UNCHECKED));
    EXPECT_EQ(out.radio2, UINT(BST_CHECKED));
    // Space clicks the check box, Tab only moves the focus and sends no command, Down checks
    // "Two", and Enter presses the default button. Checking kRadio1 from code left no entry
    // either.
    EXPECT_EQ(out.commandIds, (std::vector<int>{kCheck, kRadio2, IDOK}));
    EXPECT_TRUE(IsWindowEnabled(parent));
    EXPECT_EQ(FindWindow(WC_DIALOG, nullptr), nullptr) << "the dialog is gone";
}

TEST_F(DialogTest, EscapeAndEnterOnAFocusedButtonChooseThatButton)
{
    EXPECT_EQ(RunModal(parent, [] { Key(VK_ESCAPE); }).result, 88);
    Outcome onCancel = RunModal(parent, [] {
        // Shift has to be down before Tab and up again before Enter, since the key state at the
        // time of the Tab decides the direction.
        wm::InjectKey(VK_SHIFT, true);
        Key(VK_TAB); // backwards from the check box: Cancel
        wm::InjectKey(VK_SHIFT, false);
        Key(VK_RETURN);
    });
    EXPECT_EQ(onCancel.result, 88);
    // OK is still the default id, yet Enter goes to the focused push button, so IDCANCEL is the
    // only command.
    EXPECT_EQ(onCancel.commandIds, (std::vector<int>{IDCANCEL}));
    EXPECT_TRUE(IsWindowEnabled(parent));
}

TEST_F(DialogTest, EnterInsideAnEditPressesTheDefaultButton)
{
    constexpr int kName = 40;
    DialogTemplate d = Sample();
    // Placed right after the label, the edit becomes the first tab stop. It therefore has the
    // focus when the injected text arrives.
    d.items.insert(d.items.begin() + 1,
                   DialogItem("Edit", "", ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP, kName, 70, 5, 100, 12));
    std::string typed;
    INT_PTR chosen = 0;
    g_handler = [&](HWND hwnd, UINT m, WPARAM w, LPARAM) -> INT_PTR {
        if (m == WM_INITDIALOG) {
            wm::InjectText("Ann");
            Key(VK_TAB); // the edit keeps arrows and characters, not Tab
            // The first Tab goes from the edit to the check box and the second to the radio group.
            // Neither is a push button, so Enter there falls back to the default id.
            Key(VK_TAB);
            Key(VK_RETURN);
            return TRUE;
        }
        if (m == WM_COMMAND && (LOWORD(w) == IDOK || LOWORD(w) == IDCANCEL)) {
            char buffer[32];
            GetDlgItemText(hwnd, kName, buffer, int(sizeof buffer));
            typed = buffer;
            chosen = LOWORD(w);
            EndDialog(hwnd, LOWORD(w));
            return TRUE;
        }
        return FALSE;
    };
    EXPECT_EQ(DialogBoxIndirectParam(nullptr, d, parent, TestDialogProc, 0), IDOK);
    EXPECT_EQ(typed, "Ann");
    EXPECT_EQ(chosen, IDOK) << "Enter on the radio group still means the default button";

    // Enter typed into the edit itself.
    g_handler = [&](HWND hwnd, UINT m, WPARAM w, LPARAM) -> INT_PTR {
        if (m == WM_INITDIALOG) {
            // The default id is moved to Cancel so that this run must end differently from the
            // first one. An Enter that always meant OK would be noticed.
            SendMessage(hwnd, DM_SETDEFID, IDCANCEL, 0);
            wm::InjectText("Bo");
            Key(VK_RETURN);
            return TRUE;
        }
        if (m == WM_COMMAND && (LOWORD(w) == IDOK || LOWORD(w) == IDCANCEL)) {
            char buffer[32];
            GetDlgItemText(hwnd, kName, buffer, int(sizeof buffer));
            typed = buffer;
            EndDialog(hwnd, LOWORD(w));
            return TRUE;
        }
        return FALSE;
    };
    EXPECT_EQ(DialogBoxIndirectParam(nullptr, d, parent, TestDialogProc, 0), IDCANCEL);
    EXPECT_EQ(typed, "Bo");
}

TEST_F(DialogTest, ModelessDialogTakesOnlyItsOwnMessages)
{
    HWND d = Modeless();
    std::vector<int> ids;
    // The handler is set after the dialog exists, so messages from its creation are not recorded.
    // It claims only WM_COMMAND and leaves the rest to the default processing.
    g_handler = [&](HWND, UINT m, WPARAM w, LPARAM) -> INT_PTR {
        if (m == WM_COMMAND)
            ids.push_back(LOWORD(w));
        return m == WM_COMMAND;
    };
    MSG other{};
    other.hwnd = parent;
    other.message = WM_KEYDOWN;
    other.wParam = VK_RETURN;
    // The message is addressed to the parent and not to the dialog or one of its controls. FALSE
    // tells the message loop that it must dispatch the message itself.
    EXPECT_FALSE(IsDialogMessage(d, &other));
    SetFocus(GetDlgItem(d, kCheck));
    MSG enter = other;
    enter.hwnd = GetDlgItem(d, kCheck);
    EXPECT_TRUE(IsDialogMessage(d, &enter));
    EXPECT_EQ(ids, (std::vector<int>{IDOK}));
    EnableWindow(GetDlgItem(d, IDOK), FALSE);
    // The key still counts as handled, although no command follows. The unchanged list below shows
    // that only the press is dropped.
    EXPECT_TRUE(IsDialogMessage(d, &enter));
    EXPECT_EQ(ids, (std::vector<int>{IDOK})) << "a disabled default button takes no Enter";
    // Closing the dialog is turned into an IDCANCEL command, which is in the list once the queue
    // has been pumped.
    SendMessage(d, WM_CLOSE, 0, 0);
    Pump();
    EXPECT_EQ(ids, (std::vector<int>{IDOK, IDCANCEL}));
}

// Alt is held down around the key, so the key arrives as a system key and is treated as a mnemonic
// even where the focus is in an edit.
void AltKey(int vk)
{
    wm::InjectKey(VK_MENU, true);
    Key(vk);
    wm::InjectKey(VK_MENU, false);
}

// Yields -1 when no window has the focus, so a lost focus shows up in a comparison as a value that
// no control here has.
int FocusId()
{
    return GetFocus() ? GetDlgCtrlID(GetFocus()) : -1;
}

// A dialog left for another program (nothing of this one active) and activated again gives the
// focus back to the control that had it, or to its first control when that one went.
TEST_F(DialogTest, ActivatedAgainTheDialogGivesTheFocusBackToItsControl)
{
    // In the last case the control that had the focus is destroyed while the dialog is inactive.
    // The focus then falls to kCheck, the first control able to take it, as the label before it
    // cannot.
    const struct
    {
        int focused;
        bool destroyIt;
        int expected;
    } cases[] = {{kRadio2, false, kRadio2}, {IDCANCEL, false, IDCANCEL}, {kRadio2, true, kCheck}};
    for (const auto& c : cases) {
        HWND d = Modeless();
        SetActiveWindow(d);
        SetFocus(GetDlgItem(d, c.focused));
        // Taking the activation away leaves no focus window at all, so the dialog itself has to
        // remember which control had it.
        SetActiveWindow(nullptr);
        EXPECT_EQ(GetFocus(), nullptr);
        if (c.destroyIt)
            DestroyWindow(GetDlgItem(d, c.focused));
        SetActiveWindow(d);
        EXPECT_EQ(FocusId(), c.expected) << "focused " << c.focused;
        DestroyWindow(d);
    }
}

constexpr int kName = 40, kApply = 41, kSizeBox = 42, kSmall = 43, kQuiet = 44, kQuietEdit = 45;

// The sample with a labelled edit, a group box before a radio button, a label that shows its
// "&" as it is, and a push button with a mnemonic.
DialogTemplate Labelled()
{
    DialogTemplate d = Sample();
    d.items.insert(d.items.begin() + 1,
                   DialogItem("Edit", "", ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP, kName, 70, 5, 100, 12));
    // The items that matter for mnemonics: the group box has no tab stop and is directly followed
    // by "Small", where its letter S should lead. "&Quiet" has SS_NOPREFIX, so its "&" is plain
    // text and Q is no mnemonic, even though an edit follows it.
    std::vector<DialogItemTemplate> extra = {
        DialogItem("Button", "&Size", BS_GROUPBOX | WS_GROUP, kSizeBox, 100, 20, 90, 30),
        DialogItem("Button", "Small", BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, kSmall, 105, 32, 60, 10),
        DialogItem("Static", "&Quiet", SS_LEFT | SS_NOPREFIX | WS_GROUP, kQuiet, 100, 55, 40, 8),
        DialogItem("Edit", "", ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP, kQuietEdit, 140, 55, 50, 12),
        DialogItem("Button", "&Apply", BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, kApply, 50, 95, 45, 14),
    };
    d.items.insert(d.items.end() - 2, extra.begin(), extra.end()); // before OK and Cancel
    // Gives the second radio button the mnemonic W, which no other item uses.
    for (DialogItemTemplate& item : d.items)
        if (item.id == kRadio2)
            item.text = "T&wo";
    return d;
}

// Each case starts on a fresh dialog, presses one letter with or without Alt, and compares the
// focus, the clicks and the edit's text. Without Alt a letter works as a mnemonic only while the
// focused control does not take characters itself: L on the OK button clicks the check box, but L
// in the edit is typed.
TEST_F(DialogTest, MnemonicsClickButtonsAndLeadLabelsToTheirControl)
{
    struct Case
    {
        const char* what;
        bool alt;
        int startFocus;
        int vk;
        int focusAfter;
        std::vector<int> commandIds;
    };
    const Case cases[] = {
        {"Alt+letter of a label goes to its edit", true, kCheck, 'N', kName, {}},
        {"a plain letter on a button clicks the check box", false, IDOK, 'L', kCheck, {kCheck}},
        {"a plain letter in an edit is typed", false, kName, 'L', kName, {}},
        {"Alt+letter inside an edit still clicks", true, kName, 'L', kCheck, {kCheck}},
        {"a radio button is focused and checked", true, kCheck, 'W', kRadio2, {kRadio2}},
        {"a push button is clicked where the focus is", true, kCheck, 'A', kCheck, {kApply}},
        {"a group box goes to what follows it", true, kCheck, 'S', kSmall, {}},
        {"a label without prefixes has no mnemonic", true, kCheck, 'Q', kCheck, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> ids;
        g_handler = [&](HWND, UINT m, WPARAM w, LPARAM) -> INT_PTR {
            // Only clicks count here. Other notifications, such as those sent when the focus
            // changes, carry another code in the high word.
            if (m == WM_COMMAND && HIWORD(w) == BN_CLICKED)
                ids.push_back(LOWORD(w));
            return FALSE;
        };
        HWND d = CreateDialogIndirectParam(nullptr, Labelled(), parent, TestDialogProc, 0);
        ASSERT_NE(d, nullptr);
        SetDlgItemText(d, kName, "Al");
        SetFocus(GetDlgItem(d, c.startFocus));
        // An empty selection at position 2 puts the caret behind "Al", so a typed letter is added
        // at the end. It also means that a full selection seen later was made by the keyboard and
        // not left over.
        SendDlgItemMessage(d, kName, EM_SETSEL, 2, 2);
        PumpDialog(d);
        if (c.alt)
            AltKey(c.vk);
        else
            Key(c.vk);
        PumpDialog(d);
        EXPECT_EQ(FocusId(), c.focusAfter);
        EXPECT_EQ(ids, c.commandIds);
        char text[16];
        GetDlgItemText(d, kName, text, int(sizeof text));
        // The key is pressed without Shift, so L adds a small letter: "Al" becomes "All". In the
        // other cases the edit must stay as it was.
        bool typed = !c.alt && c.startFocus == kName;
        EXPECT_STREQ(text, typed ? "All" : "Al");
        if (c.focusAfter == kName && c.startFocus != kName) {
            EXPECT_EQ(SendDlgItemMessage(d, kName, EM_GETSEL, 0, 0), LRESULT(MAKELONG(0, 2)))
                << "an edit reached by the keyboard has its text selected";
        }
        DestroyWindow(d);
        // The handler refers to ids, which belongs to this turn of the loop. It is cleared after
        // the dialog is destroyed and before ids goes out of scope.
        g_handler = nullptr;
    }
}

// WM_NEXTDLGCTL reads wParam in two ways, chosen by lParam. With FALSE, 0 means the next tab stop
// and any other value the previous one; with TRUE, wParam is the handle of the control that gets
// the focus.
TEST_F(DialogTest, NextControlMessageMovesTheFocusLikeTab)
{
    HWND d = CreateDialogIndirectParam(nullptr, Labelled(), parent, TestDialogProc, 0);
    ASSERT_NE(d, nullptr);
    SetDlgItemText(d, kName, "Ann");
    struct Case
    {
        int from;
        WPARAM wParam;
        BOOL byHandle;
        int expected;
    };
    const Case cases[] = {
        {kLabel, 0, FALSE, kName},              // from a label: the next tab stop
        {kName, 0, FALSE, kCheck},              // next
        {kCheck, 1, FALSE, kName},              // previous
        {kCheck, WPARAM(kApply), TRUE, kApply}, // by handle (the id stands for it below)
        {IDCANCEL, 0, FALSE, kName},            // wraps
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        SetFocus(GetDlgItem(d, c.from));
        // Handles are not known when the table is built, so a case by handle stores the id and has
        // it looked up here.
        WPARAM w = c.byHandle ? reinterpret_cast<WPARAM>(GetDlgItem(d, int(c.wParam))) : c.wParam;
        SendMessage(d, WM_NEXTDLGCTL, w, c.byHandle);
        EXPECT_EQ(FocusId(), c.expected);
    }
    SetFocus(GetDlgItem(d, kCheck));
    // Arriving at the edit this way selects its whole text as Tab does: "Ann" has three
    // characters, so the selection runs from 0 to 3.
    SendMessage(d, WM_NEXTDLGCTL, 1, FALSE);
    EXPECT_EQ(SendDlgItemMessage(d, kName, EM_GETSEL, 0, 0), LRESULT(MAKELONG(0, 3)));
}

// Two things are kept apart: the default id, which stays until DM_SETDEFID changes it, and the
// default look, which moves to whichever push button has the focus. Enter presses the button with
// the look.
TEST_F(DialogTest, DefaultLookFollowsTheFocusAmongPushButtons)
{
    std::vector<int> ids;
    g_handler = [&](HWND, UINT m, WPARAM w, LPARAM) -> INT_PTR {
        if (m == WM_COMMAND)
            ids.push_back(LOWORD(w));
        return m == WM_COMMAND;
    };
    HWND d = CreateDialogIndirectParam(nullptr, Labelled(), parent, TestDialogProc, 0);
    ASSERT_NE(d, nullptr);
    auto looksDefault = [&](int id) {
        return (GetWindowLong(GetDlgItem(d, id), GWL_STYLE) & LONG(BS_TYPEMASK)) == LONG(BS_DEFPUSHBUTTON);
    };
    struct Case
    {
        int focus;
        bool ok, cancel, apply;
        int enterPresses;
    };
    // The order of the cases matters, as the dialog is kept between them. After Apply had the
    // focus, moving to the edit must take the look from Apply and give it back to OK.
    const Case cases[] = {
        {IDCANCEL, false, true, false, IDCANCEL}, {kApply, false, false, true, kApply},
        {kName, true, false, false, IDOK}, // off the push buttons the default id takes the look again
        {IDOK, true, false, false, IDOK},         {kCheck, true, false, false, IDOK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        SetFocus(GetDlgItem(d, c.focus));
        EXPECT_EQ(looksDefault(IDOK), c.ok);
        EXPECT_EQ(looksDefault(IDCANCEL), c.cancel);
        EXPECT_EQ(looksDefault(kApply), c.apply);
        // Moving the focus can itself send commands, and this handler records them whatever their
        // code. The list is emptied so that only the effect of Enter remains.
        ids.clear();
        Key(VK_RETURN);
        PumpDialog(d);
        EXPECT_EQ(ids, std::vector<int>{c.enterPresses});
    }
    EXPECT_EQ(SendMessage(d, DM_GETDEFID, 0, 0), LRESULT(MAKELONG(IDOK, DC_HASDEFID)))
        << "the default id itself stays";

    // A new default id while a push button has the focus: the focused one keeps the look.
    SetFocus(GetDlgItem(d, IDCANCEL));
    SendMessage(d, DM_SETDEFID, kApply, 0);
    EXPECT_TRUE(looksDefault(IDCANCEL));
    EXPECT_FALSE(looksDefault(kApply));
    EXPECT_FALSE(looksDefault(IDOK));
    // Once the focus leaves the push buttons, the new default id finally shows: Apply takes the
    // look and Cancel loses it.
    SetFocus(GetDlgItem(d, kName));
    EXPECT_TRUE(looksDefault(kApply));
    EXPECT_FALSE(looksDefault(IDCANCEL));
}

// An outer dialog holding a nested one (DS_CONTROL) between its check box and its radio buttons.
struct Nested
{
    HWND outer = nullptr;
    HWND page = nullptr;
    HWND hiddenPage = nullptr;
};

constexpr int kExtra = 50, kPageEdit = 51, kHiddenCheck = 52, kPage = 60, kHiddenPage = 61;

// Builds an outer dialog with two child pages, one visible and one hidden, that share
// TestDialogProc with it. Creation can fail and leave a null handle in the result, so the caller
// has to check the pages.
Nested MakeNested(HWND owner)
{
    Nested n;
    n.outer = CreateDialogIndirectParam(nullptr, Sample(), owner, TestDialogProc, 0);
    DialogTemplate page;
    // WS_CAPTION is asked for on purpose: the test checks that a DS_CONTROL dialog comes up
    // without it.
    page.style = WS_CHILD | WS_VISIBLE | DS_CONTROL | WS_CAPTION;
    page.x = 90;
    page.y = 20;
    page.cx = 100;
    page.cy = 40;
    page.items = {
        DialogItem("Button", "&Extra", BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, kExtra, 0, 0, 60, 10),
        DialogItem("Edit", "x", ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP, kPageEdit, 0, 15, 60, 12),
    };
    n.page = CreateDialogIndirectParam(nullptr, page, n.outer, TestDialogProc, 0);
    // The same template serves the second page, with the visible bit cleared and the items
    // replaced.
    page.style &= ~WS_VISIBLE;
    page.items = {DialogItem("Button", "&Hidden", BS_AUTOCHECKBOX | WS_TABSTOP, kHiddenCheck, 0, 0, 60, 10)};
    n.hiddenPage = CreateDialogIndirectParam(nullptr, page, n.outer, TestDialogProc, 0);
    // A template does not give the dialog itself a control id, so the pages get theirs after
    // creation.
    SetWindowLongPtr(n.page, GWLP_ID, kPage);
    SetWindowLongPtr(n.hiddenPage, GWLP_ID, kHiddenPage);
    // The pages come right after the check box in the order.
    SetWindowPos(n.page, GetDlgItem(n.outer, kCheck), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The window order is the tab order. Inserting behind the first page gives check box, page,
    // hidden page, then the radio buttons.
    SetWindowPos(n.hiddenPage, n.page, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return n;
}

TEST_F(DialogTest, NestedDialogControlsTakePartInTheOuterKeyboardInterface)
{
    Nested n = MakeNested(parent);
    ASSERT_NE(n.page, nullptr);
    ASSERT_NE(n.hiddenPage, nullptr);
    // This extended style lets the search for tab stops and mnemonics go into the page's own
    // controls instead of treating the page as one control.
    EXPECT_TRUE(GetWindowLongPtr(n.page, GWL_EXSTYLE) & WS_EX_CONTROLPARENT);
    EXPECT_FALSE(GetWindowLongPtr(n.page, GWL_STYLE) & WS_CAPTION) << "a nested dialog has no frame";
    std::vector<int> ids;
    g_handler = [&](HWND, UINT m, WPARAM w, LPARAM) -> INT_PTR {
        if (m == WM_COMMAND && HIWORD(w) == BN_CLICKED)
            ids.push_back(LOWORD(w));
        return FALSE;
    };
    SetFocus(GetDlgItem(n.outer, kCheck));
    std::vector<int> visited;
    // Four steps from the check box: two controls in the visible page, then back in the outer
    // dialog to the first radio button and on to OK. The outer dialog is the one pumped, so it
    // does the moving inside the page too.
    for (int i = 0; i < 4; ++i) {
        Key(VK_TAB);
        PumpDialog(n.outer);
        visited.push_back(FocusId());
    }
    EXPECT_EQ(visited, (std::vector<int>{kExtra, kPageEdit, kRadio1, IDOK})) << "the hidden page is skipped";
    wm::InjectKey(VK_SHIFT, true);
    Key(VK_TAB);
    wm::InjectKey(VK_SHIFT, false);
    PumpDialog(n.outer);
    EXPECT_EQ(FocusId(), kRadio1);

    AltKey('E');
    PumpDialog(n.outer);
    EXPECT_EQ(FocusId(), kExtra);
    EXPECT_EQ(IsDlgButtonChecked(n.page, kExtra), UINT(BST_CHECKED));
    // H belongs to a check box on the hidden page. It must be neither checked nor reported, so E's
    // click stays the only entry in ids.
    AltKey('H');
    PumpDialog(n.outer);
    EXPECT_EQ(IsDlgButtonChecked(n.hiddenPage, kHiddenCheck), UINT(BST_UNCHECKED));
    EXPECT_EQ(ids, std::vector<int>{kExtra});

    // The description also covers controls inside the visible page, while those on the hidden page
    // are left out of it.
    DialogShown shown = DescribeDialog(n.outer);
    ASSERT_NE(shown.find(kPageEdit), nullptr) << "the record holds the nested controls";
    EXPECT_EQ(shown.find(kPageEdit)->text, "x");
    EXPECT_EQ(shown.find(kHiddenCheck), nullptr);
}

// A dialog with an edit whose Enter the program catches by replacing the edit's procedure.
WNDPROC g_editProc = nullptr;
// A plain window procedure cannot capture anything, so the counter and the saved procedure are
// globals. A test has to reset the counter before it uses them.
int g_entersCaught = 0;

// Stands in front of the edit's own procedure. It first claims Enter when the dialog asks who
// wants the key, then swallows it when it arrives, and passes everything else on.
LRESULT CatchEnter(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_GETDLGCODE) {
        // lParam points to the message being asked about, or is null when the question is a
        // general one, so it is tested before use.
        auto* msg = reinterpret_cast<const MSG*>(lParam);
        LRESULT code = CallWindowProc(g_editProc, hwnd, message, wParam, lParam);
        // The claim is added to the edit's own answer and for Enter only. Claiming all keys all
        // the time would take Tab and Escape from the dialog as well.
        if (msg && msg->message == WM_KEYDOWN && msg->wParam == WPARAM(VK_RETURN))
            code |= DLGC_WANTALLKEYS;
        return code;
    }
    if (message == WM_KEYDOWN && wParam == WPARAM(VK_RETURN)) {
        ++g_entersCaught;
        return 0;
    }
    // Translating the key press also produces a carriage return character, which is kept from the
    // edit too.
    if (message == WM_CHAR && wParam == WPARAM('\r'))
        return 0;
    return CallWindowProc(g_editProc, hwnd, message, wParam, lParam);
}

TEST_F(DialogTest, SubclassedEditCatchesEnterBeforeTheDialog)
{
    std::vector<int> ids;
    g_handler = [&](HWND, UINT m, WPARAM w, LPARAM) -> INT_PTR {
        if (m == WM_COMMAND && HIWORD(w) == BN_CLICKED)
            ids.push_back(LOWORD(w));
        return m == WM_COMMAND;
    };
    HWND d = CreateDialogIndirectParam(nullptr, Labelled(), parent, TestDialogProc, 0);
    ASSERT_NE(d, nullptr);
    HWND edit = GetDlgItem(d, kName);
    g_entersCaught = 0;
    // The call returns the procedure it replaces. That one must be stored, as CatchEnter forwards
    // to it.
    g_editProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CatchEnter)));
    ASSERT_NE(g_editProc, nullptr);
    SetFocus(edit);
    wm::InjectText("hi");
    Key(VK_RETURN);
    PumpDialog(d);
    EXPECT_EQ(g_entersCaught, 1);
    EXPECT_TRUE(ids.empty()) << "the default button did not hear of it";
    char text[16];
    GetWindowText(edit, text, int(sizeof text));
    EXPECT_STREQ(text, "hi") << "everything else still reaches the edit";

    // With the original procedure back, the same key reaches the dialog again: the counter stays
    // at 1 and the default button OK is pressed.
    SetWindowLongPtr(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_editProc));
    Key(VK_RETURN);
    PumpDialog(d);
    EXPECT_EQ(g_entersCaught, 1);
    EXPECT_EQ(ids, std::vector<int>{IDOK});
}

// Clears the dialog script whatever the test's outcome.
struct ScriptScope
{
    // Declare the scope after the locals its script captures. It is then destroyed before them,
    // and the script cannot outlive what it refers to.
    explicit ScriptScope(DialogScript script) { SetDialogScript(std::move(script)); }
    ~ScriptScope() { SetDialogScript(nullptr); }
};

// Looks at the dialog and its direct children, not at deeper descendants. GetUpdateRect returns
// zero when a window has no area waiting to be painted, and the FALSE keeps the query from erasing
// the background.
bool NothingToPaint(HWND d)
{
    if (GetUpdateRect(d, nullptr, FALSE))
        return false;
    for (HWND h = GetWindow(d, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
        if (GetUpdateRect(h, nullptr, FALSE))
            return false;
    return true;
}

TEST_F(DialogTest, ScriptSeesTheDialogOnceItIsUpAndAnswersIt)
{
    std::string name;
    UINT loud = 0;
    g_handler = [&](HWND hwnd, UINT m, WPARAM w, LPARAM) -> INT_PTR {
        if (m == WM_INITDIALOG) {
            CheckDlgButton(hwnd, kRadio1, BST_CHECKED);
            // Cancel is disabled so that the script's click on it has to be refused.
            EnableWindow(GetDlgItem(hwnd, IDCANCEL), FALSE);
            return TRUE;
        }
        if (m == WM_COMMAND && (LOWORD(w) == IDOK || LOWORD(w) == IDCANCEL)) {
            char buffer[32];
            GetDlgItemText(hwnd, kName, buffer, int(sizeof buffer));
            name = buffer;
            loud = IsDlgButtonChecked(hwnd, kCheck);
            EndDialog(hwnd, LOWORD(w));
            return TRUE;
        }
        return FALSE;
    };
    std::vector<DialogShown> seen;
    bool painted = false, cancelTaken = true, visibleWhenUp = false;
    // The record is copied before the script changes anything, so it shows the dialog as
    // WM_INITDIALOG left it. The order of the clicks matters too: Cancel is tried first, because
    // the click on OK ends the dialog.
    ScriptScope script([&](const DialogShown& shown) {
        seen.push_back(shown);
        painted = NothingToPaint(shown.dialog);
        visibleWhenUp = IsWindowVisible(shown.dialog);
        shown.setText(kName, "Zed");
        shown.check(kCheck, BST_CHECKED);
        cancelTaken = shown.click(IDCANCEL);
        shown.click(IDOK);
    });
    EXPECT_EQ(DialogBoxIndirectParam(nullptr, Labelled(), parent, TestDialogProc, 0), IDOK);
    ASSERT_EQ(seen.size(), 1u);
    const DialogShown& shown = seen[0];
    EXPECT_TRUE(painted);
    EXPECT_TRUE(visibleWhenUp);
    EXPECT_FALSE(cancelTaken) << "a disabled button cannot be clicked";
    EXPECT_EQ(name, "Zed");
    EXPECT_EQ(loud, UINT(BST_CHECKED));
    EXPECT_EQ(shown.caption, "Options");
    EXPECT_EQ(shown.owner, parent);
    std::vector<int> ids;
    for (const DialogItemShown& item : shown.items)
        ids.push_back(item.id);
    // The items are listed in the template's order, with the edit after the label and the extra
    // items before OK and Cancel.
    EXPECT_EQ(ids, (std::vector<int>{kLabel, kName, kCheck, kRadio1, kRadio2, kRadio3, kSizeBox, kSmall,
                                     kQuiet, kQuietEdit, kApply, IDOK, IDCANCEL}));
    struct Expected
    {
        int id;
        const char* className;
        const char* text;
        UINT checked;
        bool enabled;
    };
    // kCheck is expected unchecked although the script checked it, because the copy is older than
    // that change. The new state is what the handler read into loud. A label has no check state
    // and reports 0.
    const Expected expected[] = {
        {kLabel, "Static", "&Name:", 0, true},
        {kCheck, "Button", "&Loud", BST_UNCHECKED, true},
        {kRadio1, "Button", "One", BST_CHECKED, true},
        {IDCANCEL, "Button", "Cancel", BST_UNCHECKED, false},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.id);
        const DialogItemShown* item = shown.find(e.id);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->className, e.className);
        EXPECT_EQ(item->text, e.text);
        EXPECT_EQ(item->checked, e.checked);
        EXPECT_EQ(item->enabled, e.enabled);
        EXPECT_TRUE(item->visible);
        EXPECT_TRUE(item->style & WS_CHILD);
    }
}

TEST_F(DialogTest, ScriptMayLeaveTheDialogToTheKeyboard)
{
    g_handler = [&](HWND hwnd, UINT m, WPARAM w, LPARAM) -> INT_PTR {
        if (m == WM_INITDIALOG)
            return TRUE;
        if (m == WM_COMMAND && (LOWORD(w) == IDOK || LOWORD(w) == IDCANCEL)) {
            EndDialog(hwnd, LOWORD(w));
            return TRUE;
        }
        return FALSE;
    };
    int calls = 0;
    // This script only puts in a key and gives no answer itself. The dialog's own loop then
    // handles Escape, and the count shows that the script is not run again while it does.
    ScriptScope script([&](const DialogShown&) {
        ++calls;
        Key(VK_ESCAPE);
    });
    EXPECT_EQ(DialogBoxIndirectParam(nullptr, Sample(), parent, TestDialogProc, 0), IDCANCEL);
    EXPECT_EQ(calls, 1);
}

// A dialog that answers its own script: it ends itself on a timer once it has been idle.
INT_PTR OwnScriptProc(HWND hwnd, UINT message, WPARAM, LPARAM)
{
    if (message == WM_INITDIALOG) {
        // Exempts this dialog from the script set by SetDialogScript, so it has to end by its own
        // means, here the timer.
        UseOwnDialogScript(hwnd);
        SetTimer(hwnd, 1, 100, nullptr);
        return TRUE;
    }
    if (message == WM_TIMER) {
        // The timer would go on firing, so it is stopped before the dialog is ended.
        KillTimer(hwnd, 1);
        EndDialog(hwnd, 5);
        return TRUE;
    }
    return FALSE;
}

// The script clicks Apply in "Options", and the handler answers by running two dialogs in turn.
// "Inner" ends itself with 5 unseen by the script, "Second" is cancelled by the script, and then
// the outer one ends with 9. The captions therefore hold "Options" and "Second" only.
TEST_F(DialogTest, ScriptRunsForNestedModalDialogsButNotForThoseWithTheirOwn)
{
    std::vector<std::string> captions;
    INT_PTR innerResult = 0;
    g_handler = [&](HWND hwnd, UINT m, WPARAM w, LPARAM) -> INT_PTR {
        if (m != WM_COMMAND)
            return FALSE;
        // Both inner dialogs run while this command is still being handled. "Second" uses the same
        // handler, so its cancel comes in through the other branch before this one goes on to end
        // the outer dialog.
        if (LOWORD(w) == kApply) {
            DialogTemplate inner = Sample();
            inner.caption = "Inner";
            innerResult = DialogBoxIndirectParam(nullptr, inner, hwnd, OwnScriptProc, 0);
            inner.caption = "Second";
            // Scripted again: the script ends it with the id it clicks.
            DialogBoxIndirectParam(nullptr, inner, hwnd, TestDialogProc, 0);
            EndDialog(hwnd, 9);
        } else if (LOWORD(w) == IDCANCEL) {
            EndDialog(hwnd, IDCANCEL);
        }
        return TRUE;
    };
    ScriptScope script([&](const DialogShown& shown) {
        captions.push_back(shown.caption);
        shown.click(shown.caption == "Options" ? kApply : IDCANCEL);
    });
    EXPECT_EQ(DialogBoxIndirectParam(nullptr, Labelled(), parent, TestDialogProc, 0), 9);
    EXPECT_EQ(innerResult, 5);
    EXPECT_EQ(captions, (std::vector<std::string>{"Options", "Second"}));
}

// A 4 x 3 packed DIB, 24 bits, all green: the info header, then rows of blue, green, red bytes.
std::vector<BYTE> GreenDib()
{
    std::vector<BYTE> dib = {
        40, 0, 0, 0, // header size
        4,  0, 0, 0, // width
        3,  0, 0, 0, // height (bottom-up)
        1,  0,       // planes
        24, 0,       // bits per pixel
    };
    // Fills the header up to its 40 bytes with zeros, which among other things means no
    // compression.
    dib.resize(40, 0);
    // Twelve pixels of three bytes each. A row takes 4 x 3 = 12 bytes, already a multiple of 4, so
    // no padding is needed; a width of 5 would need one more byte per row.
    for (int i = 0; i < 12; ++i) {
        dib.push_back(0x00);
        dib.push_back(0xFF);
        dib.push_back(0x00);
    }
    return dib;
}

// A 4 x 4 icon image, all red: the info header (twice the height), the colour rows, then the
// mask rows (1 bit a pixel, rows of 4 bytes, 0: opaque).
std::vector<BYTE> RedIconImage()
{
    // The height field says 8 because it counts the colour rows and the mask rows together, 4 of
    // each.
    std::vector<BYTE> image = {40, 0, 0, 0, 4, 0, 0, 0, 8, 0, 0, 0, 1, 0, 24, 0};
    image.resize(40, 0);
    for (int i = 0; i < 16; ++i) {
        image.push_back(0x00);
        image.push_back(0x00);
        image.push_back(0xFF);
    }
    // Four mask rows of 4 bytes. One row needs only 4 bits but is padded to 4 bytes. The whole
    // image is 40 + 48 + 16 = 104 bytes.
    image.resize(image.size() + 16, 0);
    return image;
}

TEST_F(DialogTest, PictureItemsShowWhatTheirTemplateNames)
{
    constexpr int kPicture = 70, kPlaceholder = 71, kMade = 72, kIcon = 73;
    res::ResourceBlobWriter writer;
    ASSERT_TRUE(writer.add(res::ResourceKey(WORD(2)), res::ResourceKey(WORD(7)), GreenDib()));
    std::vector<BYTE> iconImage = RedIconImage();
    // An icon takes two resources: the group under type 14 and name 8, which the dialog item
    // refers to, and the image itself under type 3 and name 1. The group also records the size of
    // the image in bytes.
    ASSERT_TRUE(writer.add(res::ResourceKey(WORD(14)), res::ResourceKey(WORD(8)),
                           res::EncodeIconGroup(false, {{4, 4, 24, 1, DWORD(iconImage.size())}})));
    ASSERT_TRUE(writer.add(res::ResourceKey(WORD(3)), res::ResourceKey(WORD(1)), iconImage));
    DialogTemplate t = Sample();
    DialogItemTemplate picture = DialogItem("Static", "", SS_BITMAP, kPicture, 100, 5, 20, 20);
    // The item names its picture by a resource number instead of a text, and 7 matches the bitmap
    // added above.
    picture.textId = 7;
    t.items.push_back(picture);
    DialogItemTemplate icon = DialogItem("Static", "", SS_ICON, kIcon, 130, 5, 20, 20);
    icon.textId = 8;
    t.items.push_back(icon);
    t.items.push_back(DialogItem("Static", "", SS_BLACKFRAME, kPlaceholder, 100, 40, 60, 30));
    ASSERT_TRUE(writer.add(res::ResourceKey(WORD(5)), res::ResourceKey(WORD(100)), res::EncodeDialog(t)));
    std::vector<BYTE> blob = writer.finish();
    HMODULE module = detail::LoadModuleFromBlob(blob);
    ASSERT_NE(module, nullptr);
    HWND d = CreateDialogParam(module, MAKEINTRESOURCE(100), parent, TestDialogProc, 0);
    ASSERT_NE(d, nullptr);
    HWND shown = GetDlgItem(d, kPicture);
    EXPECT_NE(SendMessage(shown, STM_GETIMAGE, IMAGE_BITMAP, 0), 0);
    RECT rc;
    GetClientRect(shown, &rc);
    // The template asks for 20 by 20 units, but the control takes the size of its picture, 4 by 3
    // pixels.
    EXPECT_EQ(rc.right, 4);
    EXPECT_EQ(rc.bottom, 3);
    // All 4 x 3 = 12 pixels have to be green, so a bitmap that is cut off, stretched or read with
    // its colours swapped is noticed.
    EXPECT_EQ(CountColour(shown, RGB(0, 255, 0)), 12);
    HWND iconic = GetDlgItem(d, kIcon);
    EXPECT_NE(SendMessage(iconic, STM_GETICON, 0, 0), 0);
    GetClientRect(iconic, &rc);
    EXPECT_EQ(rc.right, 4);
    EXPECT_EQ(rc.bottom, 4);
    EXPECT_EQ(CountColour(iconic, RGB(255, 0, 0)), 16);

    // A control of the program's own made over the placeholder's rectangle.
    HWND placeholder = GetDlgItem(d, kPlaceholder);
    RECT spot;
    GetWindowRect(placeholder, &spot);
    // A child window is placed in its parent's client coordinates, so the screen rectangle has to
    // be converted before it is used below.
    MapWindowPoints(nullptr, d, reinterpret_cast<LPPOINT>(&spot), 2);
    HWND made = CreateWindowEx(0, WC_EDIT, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, spot.left, spot.top,
                               spot.right - spot.left, spot.bottom - spot.top, d,
                               reinterpret_cast<HMENU>(intptr_t(kMade)), nullptr, nullptr);
    ASSERT_NE(made, nullptr);
    ShowWindow(placeholder, SW_HIDE);
    // The placeholder's template place as edges: 100 + 60 = 160 and 40 + 30 = 70, in dialog units.
    RECT expected{100, 40, 160, 70};
    MapDialogRect(d, &expected);
    RECT got;
    GetWindowRect(made, &got);
    MapWindowPoints(nullptr, d, reinterpret_cast<LPPOINT>(&got), 2);
    EXPECT_EQ(got.left, expected.left);
    EXPECT_EQ(got.top, expected.top);
    EXPECT_EQ(got.right, expected.right);
    EXPECT_EQ(got.bottom, expected.bottom);
    EXPECT_FALSE(IsWindowVisible(placeholder));
    // The new window comes last in the order. The picture, icon and placeholder between Cancel and
    // it have no WS_TABSTOP, so Tab from Cancel goes straight to it.
    EXPECT_EQ(GetNextDlgTabItem(d, GetDlgItem(d, IDCANCEL), FALSE), made) << "the new control is a tab stop";
    // The dialog goes before the module whose template and pictures it was made from.
    DestroyWindow(d);
    FreeLibrary(module);
}

} // namespace
} // namespace win::test
