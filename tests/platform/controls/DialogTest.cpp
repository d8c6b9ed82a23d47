#include "platform/base/MulDiv.h"
#include "platform/controls/Dialogs.h"
#include "platform/resources/DialogResource.h"
#include "platform/resources/ResourceBlobWriter.h"
#include "tests/platform/controls/ControlsTestSupport.h"

#include <functional>

namespace win::test {
namespace {

// The dialog procedure of the tests hands every message to the running test's handler.
std::function<INT_PTR(HWND, UINT, WPARAM, LPARAM)> g_handler;

INT_PTR TestDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return g_handler ? g_handler(hwnd, message, wParam, lParam) : FALSE;
}

constexpr int kCheck = 10, kRadio1 = 20, kRadio2 = 21, kRadio3 = 22, kLabel = 30;

DialogItemTemplate Item(const char* cls, const char* text, DWORD style, WORD id, SHORT x, SHORT y, SHORT cx,
                        SHORT cy)
{
    DialogItemTemplate item;
    item.className = cls;
    item.text = text;
    item.style = WS_CHILD | WS_VISIBLE | style;
    item.id = id;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    return item;
}

// A dialog with a label, a check box, a group of three radio buttons, OK and Cancel.
DialogTemplate Sample()
{
    DialogTemplate d;
    d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;
    d.x = 10;
    d.y = 10;
    d.cx = 200;
    d.cy = 120;
    d.caption = "Options";
    d.items = {
        Item("Static", "&Name:", SS_LEFT, kLabel, 5, 5, 60, 8),
        Item("Button", "&Loud", BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, kCheck, 5, 20, 80, 10),
        Item("Button", "One", BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, kRadio1, 5, 35, 80, 10),
        Item("Button", "Two", BS_AUTORADIOBUTTON, kRadio2, 5, 50, 80, 10),
        Item("Button", "Three", BS_AUTORADIOBUTTON, kRadio3, 5, 65, 80, 10),
        Item("Button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, IDOK, 100, 95, 45, 14),
        Item("Button", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, 150, 95, 45, 14),
    };
    return d;
}

class DialogTest : public ControlsTest
{
protected:
    void TearDown() override
    {
        g_handler = nullptr;
        ControlsTest::TearDown();
    }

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
    int bx = LOWORD(DWORD_PTR(base)), by = HIWORD(DWORD_PTR(base));
    RECT client;
    GetClientRect(d, &client);
    EXPECT_EQ(client.right, MulDiv(200, bx, 4));
    EXPECT_EQ(client.bottom, MulDiv(120, by, 8));
    RECT ok;
    GetWindowRect(GetDlgItem(d, IDOK), &ok);
    MapWindowPoints(nullptr, d, reinterpret_cast<LPPOINT>(&ok), 2);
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

TEST_F(DialogTest, TemplateComesFromTheResourceModule)
{
    res::ResourceBlobWriter writer;
    ASSERT_TRUE(
        writer.add(res::ResourceKey(WORD(5)), res::ResourceKey(WORD(100)), res::EncodeDialog(Sample())));
    std::vector<BYTE> blob = writer.finish();
    HMODULE module = detail::LoadModuleFromBlob(blob);
    ASSERT_NE(module, nullptr);
    HWND d = CreateDialogParam(module, MAKEINTRESOURCE(100), parent, TestDialogProc, 0);
    ASSERT_NE(d, nullptr);
    EXPECT_NE(GetDlgItem(d, kRadio3), nullptr);
    EXPECT_EQ(CreateDialogParam(module, MAKEINTRESOURCE(101), parent, TestDialogProc, 0), nullptr);
    EXPECT_EQ(DialogBoxParam(module, MAKEINTRESOURCE(101), parent, TestDialogProc, 0), -1);
    EXPECT_TRUE(IsWindowEnabled(parent));
    DestroyWindow(d);
    FreeLibrary(module);
}

TEST_F(DialogTest, ItemThatCannotBeMadeFailsTheDialogUnlessToldOtherwise)
{
    DialogTemplate d = Sample();
    d.items.push_back(Item("NoSuchClass", "", 0, 99, 0, 0, 10, 10));
    EXPECT_EQ(CreateDialogIndirectParam(nullptr, d, parent, TestDialogProc, 0), nullptr);
    d.style |= DS_NOFAILCREATE;
    HWND made = CreateDialogIndirectParam(nullptr, d, parent, TestDialogProc, 0);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(GetDlgItem(made, 99), nullptr);
    EXPECT_NE(GetDlgItem(made, IDOK), nullptr);
}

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
        BOOL ok = 2;
        EXPECT_EQ(GetDlgItemInt(d, kLabel, &ok, c.isSigned), c.value);
        EXPECT_EQ(ok, c.ok);
    }
    SetDlgItemInt(d, kLabel, UINT(-15), TRUE);
    char text[16];
    EXPECT_EQ(GetDlgItemText(d, kLabel, text, int(sizeof text)), 3u);
    EXPECT_STREQ(text, "-15");
    SetDlgItemInt(d, kLabel, UINT(-15), FALSE);
    GetDlgItemText(d, kLabel, text, int(sizeof text));
    EXPECT_STREQ(text, "4294967281");
    EXPECT_EQ(GetDlgItemText(d, 555, text, int(sizeof text)), 0u);
    EXPECT_STREQ(text, "");
}

TEST_F(DialogTest, CheckHelpersSetAndReadButtons)
{
    HWND d = Modeless();
    CheckDlgButton(d, kCheck, BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(d, kCheck), UINT(BST_CHECKED));
    CheckRadioButton(d, kRadio1, kRadio3, kRadio2);
    EXPECT_EQ(IsDlgButtonChecked(d, kRadio1), UINT(BST_UNCHECKED));
    EXPECT_EQ(IsDlgButtonChecked(d, kRadio2), UINT(BST_CHECKED));
    CheckRadioButton(d, kRadio1, kRadio3, kRadio3);
    EXPECT_EQ(IsDlgButtonChecked(d, kRadio2), UINT(BST_UNCHECKED));
    EXPECT_EQ(IsDlgButtonChecked(d, kRadio3), UINT(BST_CHECKED));
    EXPECT_TRUE(commands.empty());
}

TEST_F(DialogTest, DefaultIdMovesTheDefaultLook)
{
    HWND d = Modeless();
    EXPECT_EQ(SendMessage(d, DM_GETDEFID, 0, 0), LRESULT(MAKELONG(IDOK, DC_HASDEFID)));
    SendMessage(d, DM_SETDEFID, IDCANCEL, 0);
    EXPECT_EQ(SendMessage(d, DM_GETDEFID, 0, 0), LRESULT(MAKELONG(IDCANCEL, DC_HASDEFID)));
    EXPECT_EQ(GetWindowLong(GetDlgItem(d, IDOK), GWL_STYLE) & LONG(BS_TYPEMASK), LONG(BS_PUSHBUTTON));
    EXPECT_EQ(GetWindowLong(GetDlgItem(d, IDCANCEL), GWL_STYLE) & LONG(BS_TYPEMASK), LONG(BS_DEFPUSHBUTTON));
}

TEST_F(DialogTest, TabOrderSkipsWhatCannotTakeTheFocusAndWraps)
{
    HWND d = Modeless();
    HWND check = GetDlgItem(d, kCheck), r1 = GetDlgItem(d, kRadio1), ok = GetDlgItem(d, IDOK),
         cancel = GetDlgItem(d, IDCANCEL);
    EXPECT_EQ(GetNextDlgTabItem(d, check, FALSE), r1);
    EXPECT_EQ(GetNextDlgTabItem(d, r1, FALSE), ok);
    EXPECT_EQ(GetNextDlgTabItem(d, cancel, FALSE), check);
    EXPECT_EQ(GetNextDlgTabItem(d, check, TRUE), cancel);
    EnableWindow(ok, FALSE);
    EXPECT_EQ(GetNextDlgTabItem(d, r1, FALSE), cancel);
    EXPECT_EQ(GetNextDlgTabItem(d, nullptr, TRUE), cancel);
    // Groups: the radio buttons run from the first to the item before the next group.
    HWND r3 = GetDlgItem(d, kRadio3);
    EXPECT_EQ(GetNextDlgGroupItem(d, r3, FALSE), r1);
    EXPECT_EQ(GetNextDlgGroupItem(d, r1, TRUE), r3);
}

struct Outcome
{
    INT_PTR result = 0;
    bool ownerEnabledInside = true;
    UINT loud = 0, radio1 = 0, radio2 = 0;
    std::vector<int> commandIds;
};

// Runs the sample dialog modally; the keys are injected once it is up, as a user would type them.
Outcome RunModal(HWND owner, const std::function<void()>& keys)
{
    Outcome out;
    g_handler = [&](HWND hwnd, UINT m, WPARAM w, LPARAM) -> INT_PTR {
        if (m == WM_INITDIALOG) {
            CheckDlgButton(hwnd, kRadio1, BST_CHECKED);
            keys();
            return TRUE;
        }
        if (m == WM_COMMAND) {
            int id = LOWORD(w);
            out.commandIds.push_back(id);
            if (id == IDOK || id == IDCANCEL) {
                out.ownerEnabledInside = IsWindowEnabled(owner);
                out.loud = IsDlgButtonChecked(hwnd, kCheck);
                out.radio1 = IsDlgButtonChecked(hwnd, kRadio1);
                out.radio2 = IsDlgButtonChecked(hwnd, kRadio2);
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
    EXPECT_EQ(out.commandIds, (std::vector<int>{kCheck, kRadio2, IDOK}));
    EXPECT_TRUE(IsWindowEnabled(parent));
    EXPECT_EQ(FindWindow(WC_DIALOG, nullptr), nullptr) << "the dialog is gone";
}

TEST_F(DialogTest, EscapeAndEnterOnAFocusedButtonChooseThatButton)
{
    EXPECT_EQ(RunModal(parent, [] { Key(VK_ESCAPE); }).result, 88);
    Outcome onCancel = RunModal(parent, [] {
        wm::InjectKey(VK_SHIFT, true);
        Key(VK_TAB); // backwards from the check box: Cancel
        wm::InjectKey(VK_SHIFT, false);
        Key(VK_RETURN);
    });
    EXPECT_EQ(onCancel.result, 88);
    EXPECT_EQ(onCancel.commandIds, (std::vector<int>{IDCANCEL}));
    EXPECT_TRUE(IsWindowEnabled(parent));
}

TEST_F(DialogTest, EnterInsideAnEditPressesTheDefaultButton)
{
    constexpr int kName = 40;
    DialogTemplate d = Sample();
    d.items.insert(d.items.begin() + 1,
                   Item("Edit", "", ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP, kName, 70, 5, 100, 12));
    std::string typed;
    INT_PTR chosen = 0;
    g_handler = [&](HWND hwnd, UINT m, WPARAM w, LPARAM) -> INT_PTR {
        if (m == WM_INITDIALOG) {
            wm::InjectText("Ann");
            Key(VK_TAB); // the edit keeps arrows and characters, not Tab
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
    g_handler = [&](HWND, UINT m, WPARAM w, LPARAM) -> INT_PTR {
        if (m == WM_COMMAND)
            ids.push_back(LOWORD(w));
        return m == WM_COMMAND;
    };
    MSG other{};
    other.hwnd = parent;
    other.message = WM_KEYDOWN;
    other.wParam = VK_RETURN;
    EXPECT_FALSE(IsDialogMessage(d, &other));
    SetFocus(GetDlgItem(d, kCheck));
    MSG enter = other;
    enter.hwnd = GetDlgItem(d, kCheck);
    EXPECT_TRUE(IsDialogMessage(d, &enter));
    EXPECT_EQ(ids, (std::vector<int>{IDOK}));
    EnableWindow(GetDlgItem(d, IDOK), FALSE);
    EXPECT_TRUE(IsDialogMessage(d, &enter));
    EXPECT_EQ(ids, (std::vector<int>{IDOK})) << "a disabled default button takes no Enter";
    SendMessage(d, WM_CLOSE, 0, 0);
    Pump();
    EXPECT_EQ(ids, (std::vector<int>{IDOK, IDCANCEL}));
}

} // namespace
} // namespace win::test
