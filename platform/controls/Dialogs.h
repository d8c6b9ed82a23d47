#pragma once
// The dialog manager: dialogs built from templates (dialog units from the fixed base units),
// modal and modeless, the dialog procedure with DefDlgProc behind it, the item helpers, the
// default push button and keyboard navigation (Tab between tab stops, arrows inside a group,
// Enter for the default button, Escape for Cancel).

#include "platform/controls/Controls.h"

#include <functional>
#include <string>
#include <vector>

namespace win {

// Pointer-sized signed result of a dialog procedure and of a modal dialog.
using INT_PTR = LONG_PTR;
using DLGPROC = INT_PTR (*)(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The dialog class, and the extra window words a dialog class must have.
inline LPCSTR const WC_DIALOG = "#32770";
constexpr int DWLP_MSGRESULT = 0;
constexpr int DWLP_DLGPROC = int(sizeof(LONG_PTR));
constexpr int DWLP_USER = 2 * int(sizeof(LONG_PTR));
constexpr int DLGWINDOWEXTRA = 8 * int(sizeof(LONG_PTR));

// Standard command ids.
constexpr int IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7;

// Dialog styles.
constexpr DWORD DS_ABSALIGN = 0x01, DS_SYSMODAL = 0x02, DS_LOCALEDIT = 0x20, DS_MODALFRAME = 0x80,
                DS_NOIDLEMSG = 0x100, DS_SETFOREGROUND = 0x200, DS_3DLOOK = 0x0004, DS_FIXEDSYS = 0x0008,
                DS_NOFAILCREATE = 0x0010, DS_CONTROL = 0x0400, DS_CENTER = 0x0800, DS_CENTERMOUSE = 0x1000;

// Dialog messages.
constexpr UINT DM_GETDEFID = WM_USER + 0, DM_SETDEFID = WM_USER + 1;
constexpr WORD DC_HASDEFID = 0x534B;
// Moves the focus: wParam a control when LOWORD(lParam) is TRUE, otherwise 0 for the next tab
// stop and non-zero for the previous one.
constexpr UINT WM_NEXTDLGCTL = 0x0028;

HWND CreateDialogParam(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param);
HWND CreateDialogIndirectParam(HINSTANCE instance, const DialogTemplate& dialog, HWND owner, DLGPROC proc,
                               LPARAM param);
inline HWND CreateDialog(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc)
{
    return CreateDialogParam(instance, name, owner, proc, 0);
}
// Runs the dialog until EndDialog, with its owner's top-level window disabled meanwhile, and
// answers EndDialog's result (-1 when the dialog could not be made).
INT_PTR DialogBoxParam(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param);
INT_PTR DialogBoxIndirectParam(HINSTANCE instance, const DialogTemplate& dialog, HWND owner, DLGPROC proc,
                               LPARAM param);
inline INT_PTR DialogBox(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc)
{
    return DialogBoxParam(instance, name, owner, proc, 0);
}
// A visible child control for a dialog template (style adds to WS_CHILD | WS_VISIBLE).
inline DialogItemTemplate DialogItem(const std::string& className, const std::string& text, DWORD style,
                                     int id, SHORT x, SHORT y, SHORT cx, SHORT cy)
{
    DialogItemTemplate item;
    item.className = className;
    item.text = text;
    item.style = WS_CHILD | WS_VISIBLE | style;
    item.id = WORD(id);
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    return item;
}
// Ends a modal dialog once its current message is handled; a modeless dialog is hidden.
BOOL EndDialog(HWND dialog, INT_PTR result);
LRESULT DefDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Dialog units to pixels.
BOOL MapDialogRect(HWND dialog, LPRECT rect);
LONG GetDialogBaseUnits();

// Items.
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text);
UINT GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
// Decimal text with optional blanks around it (and a minus sign when signed); anything else,
// or a value out of range, answers 0 with *translated FALSE.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);

// Navigation.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
// Handles a message taken from the queue if it is meant for the dialog or one of its controls:
// the keyboard interface first, then translation and dispatch. False when it is not the
// dialog's.
BOOL IsDialogMessage(HWND dialog, LPMSG msg);

// ---- Scripts for modal dialogs (headless runs) -------------------------------------------------

// One item of a dialog as it was shown.
struct DialogItemShown
{
    HWND hwnd = nullptr;
    int id = 0;
    std::string className;
    std::string text;
    DWORD style = 0;
    UINT checked = 0; // BM_GETCHECK of buttons, 0 for others
    bool enabled = false;
    bool visible = false;
};

// What a modal dialog showed once it was up, and the actions a script takes on it. The actions
// work on the live dialog; the record itself is not updated.
struct DialogShown
{
    HWND dialog = nullptr;
    HWND owner = nullptr;
    std::string caption;
    std::vector<DialogItemShown> items; // in the dialog's order, controls of nested dialogs included

    const DialogItemShown* find(int id) const;
    // Clicks the button with this id as a user would (BM_CLICK); false when there is no enabled
    // one.
    bool click(int id) const;
    bool setText(int id, const std::string& text) const;
    bool check(int id, UINT state) const;
    void end(INT_PTR result) const;
};

// Called once each modal dialog is up and has painted, inside its modal loop; it may act on the
// dialog or leave it to the keyboard and mouse. Dialogs that answer a script of their own
// (message boxes, property sheets, file dialogs) call UseOwnDialogScript in WM_INITDIALOG and are
// left alone. Null removes the script.
using DialogScript = std::function<void(const DialogShown&)>;
void SetDialogScript(DialogScript script);
void UseOwnDialogScript(HWND dialog);
// The record the script gets, for a dialog that is up.
DialogShown DescribeDialog(HWND dialog);

} // namespace win
