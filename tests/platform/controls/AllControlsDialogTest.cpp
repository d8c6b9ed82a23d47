// A dialog with one of each control kind: driven by Tab, arrows and mnemonics, ended by Enter
// and Escape, and compared as a picture with the one kept next to this test.

#include "platform/controls/Dialogs.h"
#include "platform/controls/ListControls.h"
#include "platform/present/HeadlessPresenter.h"
#include "tests/platform/controls/ControlsTestSupport.h"
#include "tests/platform/present/ReferencePicture.h"

#include <filesystem>
#include <functional>
#include <string>

namespace win::test {
namespace {
// Its own namespace: the ids and helpers here have the names the dialog tests use for theirs.
namespace allcontrols {

constexpr int kName = 100, kNotes = 101, kWalk = 102, kRun = 103, kLoud = 104, kColour = 105, kItems = 106,
              kHelp = 107, kVolume = 108, kLabel = 0xFFFF;

DialogTemplate AllControls()
{
    DialogTemplate d;
    d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE | DS_ABSALIGN;
    d.x = 20;
    d.y = 20;
    d.cx = 230;
    d.cy = 142;
    d.caption = "All Controls";
    d.items = {
        DialogItem("Static", "&Name:", SS_LEFT, kLabel, 7, 9, 40, 8),
        DialogItem("Edit", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP, kName, 50, 7, 100, 12),
        DialogItem("Static", "N&otes:", SS_LEFT | WS_GROUP, kLabel, 7, 25, 40, 8),
        DialogItem("Edit", "",
                   ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_BORDER | WS_TABSTOP | WS_GROUP, kNotes,
                   50, 23, 100, 30),
        DialogItem("Button", "Speed", BS_GROUPBOX | WS_GROUP, kLabel, 7, 58, 70, 40),
        DialogItem("Button", "&Walk", BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, kWalk, 13, 70, 55, 10),
        DialogItem("Button", "&Run", BS_AUTORADIOBUTTON, kRun, 13, 83, 55, 10),
        DialogItem("Button", "&Loud", BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, kLoud, 85, 62, 60, 10),
        DialogItem("Static", "&Colour:", SS_LEFT | WS_GROUP, kLabel, 85, 79, 40, 8),
        DialogItem("ComboBox", "", CBS_DROPDOWNLIST | WS_TABSTOP | WS_GROUP, kColour, 85, 89, 65, 60),
        DialogItem("Static", "&Items:", SS_LEFT | WS_GROUP, kLabel, 160, 9, 60, 8),
        DialogItem("ListBox", "", LBS_NOTIFY | WS_BORDER | WS_TABSTOP | WS_GROUP, kItems, 160, 19, 62, 62),
        DialogItem("Static", "&Volume:", SS_LEFT | WS_GROUP, kLabel, 160, 86, 60, 8),
        DialogItem("ScrollBar", "", SBS_HORZ | WS_TABSTOP | WS_GROUP, kVolume, 160, 96, 62, 10),
        DialogItem("Static", "", SS_ETCHEDHORZ, kLabel, 7, 112, 216, 1),
        DialogItem("Button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, IDOK, 60, 120, 50, 14),
        DialogItem("Button", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, 115, 120, 50, 14),
        DialogItem("Button", "&Help", BS_PUSHBUTTON | WS_TABSTOP, kHelp, 170, 120, 50, 14),
    };
    return d;
}

// The dialog procedure hands everything to the running test's handler.
std::function<INT_PTR(HWND, UINT, WPARAM, LPARAM)> g_handler;

INT_PTR AllControlsProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return g_handler ? g_handler(hwnd, message, wParam, lParam) : FALSE;
}

void Fill(HWND d)
{
    for (const char* colour : {"Red", "Green", "Blue"})
        SendDlgItemMessage(d, kColour, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(colour));
    for (const char* item : {"Apples", "Pears", "Plums", "Cherries"})
        SendDlgItemMessage(d, kItems, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    SendDlgItemMessage(d, kItems, LB_SETCURSEL, 0, 0);
    SendDlgItemMessage(d, kColour, CB_SETCURSEL, 0, 0);
    SendDlgItemMessage(d, kVolume, SBM_SETRANGE, 0, 10);
}

std::string Text(HWND d, int id)
{
    char buffer[128];
    GetDlgItemText(d, id, buffer, int(sizeof buffer));
    return buffer;
}

void AltKey(int vk)
{
    wm::InjectKey(VK_MENU, true);
    Key(vk);
    wm::InjectKey(VK_MENU, false);
}

struct Result
{
    INT_PTR ended = 0;
    std::string name, notes;
    UINT walk = 0, run = 0, loud = 0;
    LRESULT item = -1, colour = -1, volume = -1;
    std::vector<int> focusTrail; // the focus after each Tab
    std::vector<int> helpClicks;
};

// Runs the dialog modally; the keys are typed once it is up.
Result RunDialog(HWND owner, const std::function<void(HWND, Result&)>& keys)
{
    Result r;
    g_handler = [&](HWND hwnd, UINT m, WPARAM w, LPARAM) -> INT_PTR {
        if (m == WM_INITDIALOG) {
            Fill(hwnd);
            // A dialog the keys failed to end gives up (the virtual clock runs on while it waits).
            SetTimer(hwnd, 1, 60000, nullptr);
            return TRUE;
        }
        if (m == WM_TIMER) {
            EndDialog(hwnd, -2);
            return TRUE;
        }
        if (m == WM_HSCROLL) {
            // A scroll bar control only reports; its parent moves the thumb.
            HWND bar = GetDlgItem(hwnd, kVolume);
            int pos = int(SendMessage(bar, SBM_GETPOS, 0, 0));
            if (LOWORD(w) == SB_LINERIGHT)
                SendMessage(bar, SBM_SETPOS, pos + 1, TRUE);
            if (LOWORD(w) == SB_LINELEFT)
                SendMessage(bar, SBM_SETPOS, pos - 1, TRUE);
            return TRUE;
        }
        if (m == WM_COMMAND && LOWORD(w) == kHelp) {
            r.helpClicks.push_back(kHelp);
            return TRUE;
        }
        if (m == WM_COMMAND && (LOWORD(w) == IDOK || LOWORD(w) == IDCANCEL) && HIWORD(w) == BN_CLICKED) {
            r.name = Text(hwnd, kName);
            r.notes = Text(hwnd, kNotes);
            r.walk = IsDlgButtonChecked(hwnd, kWalk);
            r.run = IsDlgButtonChecked(hwnd, kRun);
            r.loud = IsDlgButtonChecked(hwnd, kLoud);
            r.item = SendDlgItemMessage(hwnd, kItems, LB_GETCURSEL, 0, 0);
            r.colour = SendDlgItemMessage(hwnd, kColour, CB_GETCURSEL, 0, 0);
            r.volume = SendDlgItemMessage(hwnd, kVolume, SBM_GETPOS, 0, 0);
            EndDialog(hwnd, LOWORD(w));
            return TRUE;
        }
        return FALSE;
    };
    SetDialogScript([&](const DialogShown& shown) { keys(shown.dialog, r); });
    r.ended = DialogBoxIndirectParam(nullptr, AllControls(), owner, AllControlsProc, 0);
    SetDialogScript(nullptr);
    g_handler = nullptr;
    return r;
}

int FocusId()
{
    HWND focus = GetFocus();
    // A combo box's own edit stands for the combo box.
    while (focus && GetDlgCtrlID(focus) != kColour && GetParent(focus) &&
           GetDlgCtrlID(GetParent(focus)) == kColour)
        focus = GetParent(focus);
    return focus ? GetDlgCtrlID(focus) : -1;
}

using AllControlsDialogTest = ControlsTest;

TEST_F(AllControlsDialogTest, KeyboardFillsTheFieldsAndEnterAccepts)
{
    Result r = RunDialog(parent, [](HWND d, Result& out) {
        wm::InjectText("Ann"); // the name edit has the focus first
        AltKey('O');
        wm::InjectText("two words");
        AltKey('R'); // the second radio button
        AltKey('L');
        AltKey('I');
        Key(VK_DOWN); // the next item of the list
        AltKey('V');
        Key(VK_RIGHT);
        Key(VK_RIGHT);
        Key(VK_LEFT);
        Key(VK_RIGHT);
        PumpDialog(d);
        SetFocus(GetDlgItem(d, kName));
        for (int i = 0; i < 9; ++i) {
            Key(VK_TAB);
            PumpDialog(d);
            out.focusTrail.push_back(FocusId());
        }
        Key(VK_TAB); // round to the name again
        AltKey('H'); // clicks Help, the focus stays
        Key(VK_RETURN);
    });
    EXPECT_EQ(r.ended, IDOK);
    EXPECT_EQ(r.name, "Ann");
    EXPECT_EQ(r.notes, "two words");
    EXPECT_EQ(r.walk, UINT(BST_UNCHECKED));
    EXPECT_EQ(r.run, UINT(BST_CHECKED));
    EXPECT_EQ(r.loud, UINT(BST_CHECKED));
    EXPECT_EQ(r.item, 1);
    EXPECT_EQ(r.colour, 0);
    EXPECT_EQ(r.volume, 2);
    // The checked radio button is the group's tab stop now.
    EXPECT_EQ(r.focusTrail,
              (std::vector<int>{kNotes, kRun, kLoud, kColour, kItems, kVolume, IDOK, IDCANCEL, kHelp}));
    EXPECT_EQ(r.helpClicks, std::vector<int>{kHelp});
}

TEST_F(AllControlsDialogTest, ArrowsMoveInsideTheGroupAndEscapeCancels)
{
    Result r = RunDialog(parent, [](HWND d, Result&) {
        AltKey('W');
        Key(VK_DOWN); // Walk to Run, which checks it
        PumpDialog(d);
        EXPECT_EQ(FocusId(), kRun);
        Key(VK_UP);
        PumpDialog(d);
        EXPECT_EQ(FocusId(), kWalk);
        Key(VK_ESCAPE);
    });
    EXPECT_EQ(r.ended, IDCANCEL);
    EXPECT_EQ(r.walk, UINT(BST_CHECKED));
    EXPECT_EQ(r.run, UINT(BST_UNCHECKED));
}

// The filled-in dialog as the screen shows it, compared with the picture kept next to this test.
// Set ZX_UPDATE_REFERENCE=1 to write the picture again on purpose.
TEST_F(AllControlsDialogTest, LooksAsTheReferencePicture)
{
    g_handler = [](HWND hwnd, UINT m, WPARAM, LPARAM) -> INT_PTR {
        if (m == WM_INITDIALOG) {
            Fill(hwnd);
            return TRUE;
        }
        return FALSE;
    };
    HWND d = CreateDialogIndirectParam(nullptr, AllControls(), nullptr, AllControlsProc, 0);
    ASSERT_NE(d, nullptr);
    SetDlgItemText(d, kName, "Ann");
    SetDlgItemText(d, kNotes, "Two lines\r\nof notes");
    CheckRadioButton(d, kWalk, kRun, kRun);
    CheckDlgButton(d, kLoud, BST_CHECKED);
    SendDlgItemMessage(d, kItems, LB_SETCURSEL, 2, 0);
    SendDlgItemMessage(d, kColour, CB_SETCURSEL, 1, 0);
    SendDlgItemMessage(d, kVolume, SBM_SETPOS, 7, TRUE);
    SetFocus(GetDlgItem(d, IDOK));
    Pump();
    std::string shot = (std::filesystem::temp_directory_path() / "zx-controls-all-controls.png").string();
    ASSERT_TRUE(present::HeadlessPresenter::SaveWindowPng(d, shot));
    std::string reference = std::string(ZX_CONTROLS_TEST_DIR) + "/reference/all-controls.png";
    g_handler = nullptr;
    if (UpdateReference(shot, reference, true))
        GTEST_SKIP() << "reference written to " << reference;
    EXPECT_TRUE(SamePicture(reference, shot));
}

} // namespace allcontrols
} // namespace
} // namespace win::test
