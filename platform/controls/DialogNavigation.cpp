// The dialog keyboard interface: Tab and Shift+Tab between tab stops, arrows inside a group,
// Enter for the default button, Escape for Cancel, mnemonics, and the controls of nested
// dialogs (control parents) taking part as if they were the dialog's own.

#include "platform/controls/DialogInternals.h"

#include "platform/base/StrCase.h"
#include "platform/controls/ControlSupport.h"

#include <cctype>

namespace win {
namespace dialogs {
namespace {

LONG_PTR StyleOf(HWND hwnd)
{
    return GetWindowLongPtr(hwnd, GWL_STYLE);
}

// The control's own style decides, so that the controls of a dialog not yet shown count.
bool Reachable(HWND hwnd)
{
    LONG_PTR style = StyleOf(hwnd);
    return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

bool IsControlParent(HWND hwnd)
{
    return (GetWindowLongPtr(hwnd, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) != 0;
}

// Walks depth first in z-order, which is thereby the Tab order. Plain controls are added even when
// hidden or disabled, so callers that move the focus must test Reachable themselves.
void Collect(HWND parent, std::vector<HWND>& out)
{
    for (HWND h = GetWindow(parent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        if (IsControlParent(h)) {
            // A hidden or disabled nested dialog (a page not shown) lends nothing.
            if (Reachable(h))
                Collect(h, out);
        } else {
            out.push_back(h);
        }
    }
}

// The character after the single "&" of a text, lower case; 0 without one.
char MnemonicOf(const std::string& text)
{
    // The bound leaves out a lone "&" at the very end, which has no character after it.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        // A doubled "&" is a literal one and both characters are skipped: "Fish && &Chips" gives
        // 'c'.
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return ToLowerAscii(text[i + 1]);
    }
    return 0;
}

bool IsStaticClass(HWND hwnd)
{
    char name[16];
    GetClassName(hwnd, name, int(sizeof name));
    return EqualsNoCase(name, WC_STATIC);
}

// A static shows its "&x" only when it shows text and was not told to keep the "&".
bool StaticShowsMnemonic(HWND hwnd)
{
    LONG_PTR style = StyleOf(hwnd);
    if (style & SS_NOPREFIX)
        return false;
    // The types are numbers within the mask, not separate bits, and SS_LEFT is 0, so they are
    // compared for equality after masking.
    DWORD type = DWORD(style) & SS_TYPEMASK;
    return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_SIMPLE ||
           type == SS_LEFTNOWORDWRAP;
}

size_t IndexOf(const std::vector<HWND>& controls, HWND control)
{
    for (size_t i = 0; i < controls.size(); ++i)
        if (controls[i] == control)
            return i;
    // The size stands for "not found"; callers must test for it before they use the result as an
    // index.
    return controls.size();
}

// Steps from the control at index from, cyclically, to the first that passes; from itself when none.
template <typename Pass> HWND Step(const std::vector<HWND>& controls, size_t from, bool previous, Pass pass)
{
    // The list must not be empty and from must lie inside it, since the last line indexes with it.
    size_t n = controls.size();
    for (size_t k = 1; k <= n; ++k) {
        // Adding n before subtracting k keeps the unsigned value from going below zero. With n = 3
        // and from = 0, going backwards tries 2, 1, 0; the start itself comes last.
        size_t i = previous ? (from + n - k) % n : (from + k) % n;
        if (pass(controls[i]))
            return controls[i];
    }
    return controls[from];
}

} // namespace

bool IsDialogWindow(HWND hwnd)
{
    if (!hwnd)
        return false;
    // The class procedure identifies a class registered under another name but built on
    // DefDlgProc; the name test below covers a dialog class window whose class procedure is a
    // different one.
    if (GetClassLongPtr(hwnd, GCLP_WNDPROC) == reinterpret_cast<ULONG_PTR>(&DefDlgProc))
        return true;
    char name[16];
    GetClassName(hwnd, name, int(sizeof name));
    return std::string(name) == WC_DIALOG;
}

std::vector<HWND> Controls(HWND dialog)
{
    std::vector<HWND> out;
    Collect(dialog, out);
    return out;
}

// Climbs from hwnd to the dialog, recording the path, then comes back down past the control
// parents. For the edit of a combo box on a nested page the path is edit, combo box, page; the
// page is a control parent, so the answer is the combo box.
HWND ControlOf(HWND dialog, HWND hwnd)
{
    std::vector<HWND> chain;
    while (hwnd && hwnd != dialog) {
        // For a window that is not a child, GetParent can give its owner, and the climb would
        // wrongly pass from a popup into the dialog that owns it.
        if (!(StyleOf(hwnd) & WS_CHILD))
            return nullptr;
        chain.push_back(hwnd);
        hwnd = GetParent(hwnd);
    }
    if (!hwnd || chain.empty())
        return nullptr;
    // Down from the dialog through the control parents.
    size_t i = chain.size() - 1;
    // Stops at the last entry even if that is a control parent itself. Such a window is returned
    // although Controls does not list it, so callers must expect IndexOf to miss.
    while (i > 0 && IsControlParent(chain[i]))
        --i;
    return chain[i];
}

void FocusControl(HWND dialog, HWND control)
{
    (void)dialog;
    if (!control)
        return;
    SetFocus(control);
    if (SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
        SendMessage(control, EM_SETSEL, 0, -1);
}

void DefaultFollowsFocus(HWND dialog, HWND focus)
{
    if (!focus || !IsChild(dialog, focus))
        return;
    auto isPush = [](HWND h) {
        return (SendMessage(h, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
    };
    HWND looksDefault = nullptr;
    // BS_PUSHBUTTON is 0 and BS_DEFPUSHBUTTON is 1, so the comparison admits just these two. Only
    // a direct child of the dialog qualifies, as the loop below restyles direct children alone.
    if (GetParent(focus) == dialog && isPush(focus) && (StyleOf(focus) & BS_TYPEMASK) <= BS_DEFPUSHBUTTON) {
        looksDefault = focus;
    } else {
        LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0);
        if (HIWORD(DWORD_PTR(def)) == DC_HASDEFID)
            looksDefault = GetDlgItem(dialog, LOWORD(DWORD_PTR(def)));
    }
    // Buttons are restyled only when their look has to change, which avoids needless redrawing,
    // and button types other than the two plain ones are left as they are.
    for (HWND h = GetWindow(dialog, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        if (!isPush(h))
            continue;
        DWORD type = DWORD(StyleOf(h)) & BS_TYPEMASK;
        if (h == looksDefault && type == BS_PUSHBUTTON)
            SendMessage(h, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        else if (h != looksDefault && type == BS_DEFPUSHBUTTON)
            SendMessage(h, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    }
}

bool HandleMnemonic(HWND dialog, HWND from, char ch)
{
    char wanted = ToLowerAscii(ch);
    // MnemonicOf returns 0 for a text without a mnemonic, so a zero character would match the
    // first such control.
    if (!wanted)
        return false;
    std::vector<HWND> controls = Controls(dialog);
    if (controls.empty())
        return false;
    size_t at = IndexOf(controls, ControlOf(dialog, from));
    // The search begins after the control with the focus, so that among controls sharing a letter
    // the next one wins. When the focus is not in the list, starting from the last index makes
    // index 0 the first one tried.
    size_t start = at < controls.size() ? at : controls.size() - 1;
    for (size_t k = 1; k <= controls.size(); ++k) {
        HWND h = controls[(start + k) % controls.size()];
        if (!Reachable(h))
            continue;
        LRESULT code = SendMessage(h, WM_GETDLGCODE, 0, 0);
        bool isStatic = (code & DLGC_STATIC) != 0;
        if (!isStatic && !(code & DLGC_BUTTON))
            continue; // the text of an edit or a list is its content
        // A group box also reports DLGC_STATIC but is of the button class, where the static style
        // bits mean something else; hence the class test first.
        if (isStatic && IsStaticClass(h) && !StaticShowsMnemonic(h))
            continue;
        if (MnemonicOf(controls::TextOf(h)) != wanted)
            continue;
        if (isStatic) {
            // A label or a group box hands the focus to what follows it.
            HWND next = GetNextDlgTabItem(dialog, h, FALSE);
            // With no other tab stop GetNextDlgTabItem hands back the label itself, which must not
            // get the focus. The character still counts as handled.
            if (next && next != h)
                FocusControl(dialog, next);
        } else if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
            // A push button is clicked without the focus being moved here; check boxes and radio
            // buttons, below, get the focus first.
            SendMessage(h, BM_CLICK, 0, 0);
        } else {
            FocusControl(dialog, h);
            SendMessage(h, BM_CLICK, 0, 0);
        }
        return true;
    }
    return false;
}

} // namespace dialogs

using dialogs::ControlOf;
using dialogs::Controls;

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous)
{
    std::vector<HWND> items = Controls(dialog);
    auto tabStop = [](HWND h) { return (dialogs::StyleOf(h) & WS_TABSTOP) && dialogs::Reachable(h); };
    if (items.empty())
        return nullptr;
    HWND item = control ? ControlOf(dialog, control) : nullptr;
    size_t from = dialogs::IndexOf(items, item);
    if (from == items.size()) {
        // Without a starting point: the first tab stop (the last one going backwards).
        from = previous ? 0 : items.size() - 1;
        // Step begins one past its start, so from the last index it tries 0 first, and backwards
        // from 0 it tries the last.
        HWND found = dialogs::Step(items, from, previous, tabStop);
        // Step returns its start when nothing passes, so the result is tested again; otherwise a
        // dialog without tab stops would yield an arbitrary control.
        return tabStop(found) ? found : nullptr;
    }
    // Here the starting control comes back when there is no other tab stop, even if it is not one
    // itself.
    return dialogs::Step(items, from, previous, tabStop);
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous)
{
    HWND item = control ? ControlOf(dialog, control) : nullptr;
    if (!item)
        return nullptr;
    std::vector<HWND> items = Controls(dialog);
    size_t at = dialogs::IndexOf(items, item);
    // A control on a hidden or disabled nested dialog is found by ControlOf but is absent from the
    // list.
    if (at == items.size())
        return nullptr;
    size_t start = at;
    // A group runs from the nearest WS_GROUP at or before the control up to the one before the
    // next WS_GROUP, or to the ends of the list. With five controls and WS_GROUP on 0 and 3,
    // control 1 gives the range 0 to 2, and control 4 gives 3 to 4.
    while (start > 0 && !(dialogs::StyleOf(items[start]) & WS_GROUP))
        --start;
    size_t end = at + 1;
    while (end < items.size() && !(dialogs::StyleOf(items[end]) & WS_GROUP))
        ++end;
    std::vector<HWND> group(items.begin() + long(start), items.begin() + long(end));
    // Arrows wrap within the group and need no WS_TABSTOP, so radio buttons that are not tab stops
    // can still be reached.
    return dialogs::Step(group, at - start, previous, dialogs::Reachable);
}

// TRUE means the message has been dealt with, dispatching included, so the caller must not
// dispatch it again; ModalLoop depends on this. FALSE is for messages that do not belong to the
// dialog or its children.
BOOL IsDialogMessage(HWND dialog, LPMSG msg)
{
    if (!dialog || !msg || !IsWindow(dialog))
        return FALSE;
    if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd))
        return FALSE;
    HWND focus = GetFocus();
    if (msg->message == WM_SYSCHAR) {
        // An Alt character that no control claims falls through to the dispatch below, so the
        // window procedure still sees it.
        if (dialogs::HandleMnemonic(dialog, focus, char(msg->wParam)))
            return TRUE;
    } else if (msg->message == WM_CHAR && msg->wParam > WPARAM(' ') && msg->wParam < 0x80) {
        // A letter typed where no control takes characters is a mnemonic.
        LRESULT code = SendMessage(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
        if (!(code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) &&
            dialogs::HandleMnemonic(dialog, focus, char(msg->wParam)))
            return TRUE;
    } else if (msg->message == WM_KEYDOWN) {
        LRESULT code = SendMessage(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
        bool wantsAll = code & DLGC_WANTALLKEYS;
        // A break passes the key on to the control through the dispatch at the end; returning TRUE
        // swallows it, and as TranslateMessage is then skipped, no character message follows.
        switch (int(msg->wParam)) {
        case VK_TAB:
            if (wantsAll || (code & DLGC_WANTTAB))
                break;
            // A negative key state means Shift is down. With no control to go to, FocusControl
            // gets null and does nothing.
            dialogs::FocusControl(dialog, GetNextDlgTabItem(dialog, focus, GetKeyState(VK_SHIFT) < 0));
            return TRUE;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: {
            if (wantsAll || (code & DLGC_WANTARROWS))
                break;
            bool previous = msg->wParam == WPARAM(VK_LEFT) || msg->wParam == WPARAM(VK_UP);
            HWND next = GetNextDlgGroupItem(dialog, focus, previous);
            // The same control comes back when it is the only reachable one in its group; the
            // focus and the radio button are then left alone.
            if (next && next != ControlOf(dialog, focus)) {
                dialogs::FocusControl(dialog, next);
                // Arriving at an automatic radio button selects it.
                if ((SendMessage(next, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) &&
                    (dialogs::StyleOf(next) & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
                    SendMessage(next, BM_CLICK, 0, 0);
            }
            return TRUE;
        }
        case VK_RETURN: {
            if (wantsAll)
                break;
            int id = IDOK;
            HWND button = nullptr;
            // A focused push button takes Enter ahead of the default id.
            if (focus && IsChild(dialog, focus) &&
                (SendMessage(focus, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
                button = focus;
                id = GetDlgCtrlID(focus);
            } else {
                LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0);
                if (HIWORD(DWORD_PTR(def)) == DC_HASDEFID)
                    id = LOWORD(DWORD_PTR(def));
                // This may find no button; the command then still goes to the dialog with a null
                // handle, so a dialog without an OK button can answer IDOK.
                button = GetDlgItem(dialog, id);
            }
            // A disabled default button takes no Enter; a button of a nested dialog tells its own.
            if (!button || IsWindowEnabled(button))
                SendMessage(button ? GetParent(button) : dialog, WM_COMMAND, MAKEWPARAM(WORD(id), BN_CLICKED),
                            reinterpret_cast<LPARAM>(button));
            return TRUE;
        }
        case VK_ESCAPE: {
            if (wantsAll)
                break;
            // Follows the same rule as WM_CLOSE in DefDlgProc: a missing Cancel button still
            // yields IDCANCEL, a disabled one blocks it. Here the command is sent at once rather
            // than posted, so the dialog may already be ended or gone on return.
            HWND cancel = GetDlgItem(dialog, IDCANCEL);
            if (!cancel || IsWindowEnabled(cancel))
                SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                            reinterpret_cast<LPARAM>(cancel));
            return TRUE;
        }
        default:
            break;
        }
    }
    // Whatever was not consumed above arrives here, mouse and paint messages included.
    // TranslateMessage posts the character for a key press, which comes back through this function
    // as WM_CHAR or WM_SYSCHAR and is tried as a mnemonic then.
    TranslateMessage(msg);
    DispatchMessage(msg);
    return TRUE;
}

} // namespace win
