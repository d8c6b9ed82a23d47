/*
 * Shows a modal message box built from an in-memory dialog template, and lets an installed script
 * answer it in place of the user. MessageBox fills a Box on its stack and passes its address
 * through the dialog's init parameter; BoxProc keeps that pointer in DWLP_USER for the later
 * messages. Layout then replaces the template's provisional size with one measured from the text.
 * The result is the id of a button, or 0 when the dialog fails or the script's answer names no
 * button of the box.
 */
#include "platform/controls/MessageBox.h"

#include "platform/base/Kernel.h"

#include <algorithm>

namespace win {
namespace {

// A function-local static is built on first use, so a script can be installed even during static
// initialisation. The reference lets SetMessageBoxScript assign through it.
MessageBoxScript& Script()
{
    static MessageBoxScript script;
    return script;
}

// Posted to the box once it is up, so that the script runs inside its modal loop.
constexpr UINT kRunScript = WM_USER + 0x100;
constexpr int kTextId = 0xFFFF;
constexpr int kButtonWidth = 75, kButtonHeight = 23, kGap = 6, kMargin = 12, kIcon = 32;

// The order matters: it is the left-to-right order, the order of creation and what the
// default-button index counts. Unknown types fall back to OK, so the list is never empty and
// MessageBox may index its first entry.
std::vector<std::pair<int, const char*>> ButtonsOf(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE:
        return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
    case MB_YESNOCANCEL:
        return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO:
        return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    case MB_RETRYCANCEL:
        return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
    default:
        return {{IDOK, "OK"}};
    }
}

// Null means no icon: Layout then reserves no room for one and BoxProc leaves WM_PAINT to the
// dialog's default handling.
LPCSTR IconOf(UINT type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
        return IDI_HAND;
    case MB_ICONQUESTION:
        return IDI_QUESTION;
    case MB_ICONEXCLAMATION:
        return IDI_EXCLAMATION;
    case MB_ICONASTERISK:
        return IDI_ASTERISK;
    default:
        return nullptr;
    }
}

// Lives in MessageBox's frame, which outlasts the dialog because the modal call returns only after
// the box has closed.
struct Box
{
    MessageBoxShown shown;
    bool hasCancel = false;
};

// Lays the box out in pixels: icon, text wrapped to a sensible width, buttons centred below.
void Layout(HWND hwnd, const Box& box)
{
    HWND text = GetDlgItem(hwnd, kTextId);
    HDC hdc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
    SIZE screen{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    // The wrapping width is three fifths of the screen but at least 200: a screen 1024 wide gives
    // 614. DT_CALCRECT draws nothing and writes the size needed back into this rectangle.
    RECT measured{0, 0, std::max(200, int(screen.cx * 3 / 5)), 0};
    DrawText(hdc, box.shown.text.c_str(), int(box.shown.text.size()), &measured,
             DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    SelectObject(hdc, old);
    ReleaseDC(hwnd, hdc);
    int iconSpace = IconOf(box.shown.type) ? kIcon + kMargin : 0;
    int textLeft = kMargin + iconSpace;
    int textHeight = std::max(int(measured.bottom), IconOf(box.shown.type) ? kIcon : 0);
    // There is one gap fewer than there are buttons: three take 3 * 81 - 6 = 237 pixels, so the
    // client area is at least 261 wide with its margins.
    int buttonsWidth = int(box.shown.buttons.size()) * (kButtonWidth + kGap) - kGap;
    int clientWidth = std::max(textLeft + int(measured.right) + kMargin, buttonsWidth + 2 * kMargin);
    int buttonsTop = kMargin + textHeight + kMargin;
    int clientHeight = buttonsTop + kButtonHeight + kMargin;
    MoveWindow(text, textLeft, kMargin, measured.right, std::max(int(measured.bottom), 1), FALSE);
    int buttonX = (clientWidth - buttonsWidth) / 2;
    for (int id : box.shown.buttons) {
        MoveWindow(GetDlgItem(hwnd, id), buttonX, buttonsTop, kButtonWidth, kButtonHeight, FALSE);
        buttonX += kButtonWidth + kGap;
    }
    // Sizes so far are for the client area; this adds the caption and borders that the window's
    // styles call for.
    RECT frame{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&frame, DWORD(GetWindowLongPtr(hwnd, GWL_STYLE)), FALSE,
                       DWORD(GetWindowLongPtr(hwnd, GWL_EXSTYLE)));
    int width = frame.right - frame.left, height = frame.bottom - frame.top;
    RECT area{0, 0, screen.cx, screen.cy};
    if (box.shown.owner)
        GetWindowRect(box.shown.owner, &area);
    // Centred over the owner, but kept on the screen.
    int x = area.left + (area.right - area.left - width) / 2;
    int y = area.top + (area.bottom - area.top - height) / 2;
    // The outer max wins when the box is larger than the screen, so its top left corner stays
    // visible.
    x = std::max(0, std::min(x, int(screen.cx) - width));
    y = std::max(0, std::min(y, int(screen.cy) - height));
    MoveWindow(hwnd, x, y, width, height, FALSE);
}

INT_PTR BoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Null until WM_INITDIALOG has stored the pointer, hence the checks for null in the other
    // cases.
    auto* box = reinterpret_cast<Box*>(GetWindowLongPtr(hwnd, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG: {
        box = reinterpret_cast<Box*>(lParam);
        SetWindowLongPtr(hwnd, DWLP_USER, lParam);
        box->shown.box = hwnd;
        UseOwnDialogScript(hwnd);
        Layout(hwnd, *box);
        SendMessage(hwnd, DM_SETDEFID, WPARAM(box->shown.defaultButton), 0);
        PostMessage(hwnd, kRunScript, 0, 0);
        // FALSE keeps the dialog manager from setting the focus itself; kRunScript does that
        // later.
        return FALSE;
    }
    case kRunScript:
        if (!box)
            return TRUE;
        // The box is up now: the focus goes to its default button, then the script may answer.
        SetFocus(GetDlgItem(hwnd, box->shown.defaultButton));
        if (Script()) {
            int answer = Script()(box->shown);
            // An answer of 0 leaves the box open for the user. An id that isn't among the buttons,
            // such as IDYES for a plain OK box, closes it with 0.
            if (answer) {
                bool shown = std::find(box->shown.buttons.begin(), box->shown.buttons.end(), answer) !=
                             box->shown.buttons.end();
                EndDialog(hwnd, shown ? answer : 0);
            }
        }
        return TRUE;
    case WM_COMMAND: {
        if (!box || HIWORD(wParam) != BN_CLICKED)
            return FALSE;
        int id = LOWORD(wParam);
        // Escape (and closing the window) arrives as Cancel.
        if (id == IDCANCEL && !box->hasCancel) {
            // With OK as the only button, Escape counts as OK. Sets such as Yes/No ignore it and
            // the box stays open, since a choice is required.
            if (box->shown.buttons == std::vector<int>{IDOK})
                EndDialog(hwnd, IDOK);
            return TRUE;
        }
        if (std::find(box->shown.buttons.begin(), box->shown.buttons.end(), id) != box->shown.buttons.end())
            EndDialog(hwnd, id);
        return TRUE;
    }
    case WM_PAINT: {
        LPCSTR icon = box ? IconOf(box->shown.type) : nullptr;
        if (!icon)
            return FALSE;
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        DrawIcon(hdc, kMargin, kMargin, LoadIcon(nullptr, icon));
        EndPaint(hwnd, &ps);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

// Gathers only windows that are enabled now, so that restoring them later doesn't enable one that
// was already disabled. TRUE continues the enumeration.
BOOL CollectEnabled(HWND hwnd, LPARAM param)
{
    if (IsWindowEnabled(hwnd) && IsWindowVisible(hwnd))
        reinterpret_cast<std::vector<HWND>*>(param)->push_back(hwnd);
    return TRUE;
}

} // namespace

void SetMessageBoxScript(MessageBoxScript script)
{
    Script() = std::move(script);
}

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    Box box;
    // A child control is replaced by its top-level window, which is then what the box is centred
    // over and what the dialog gets as its owner.
    box.shown.owner = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
    box.shown.text = text ? text : "";
    box.shown.caption = caption ? caption : "Error";
    box.shown.type = type;
    auto buttons = ButtonsOf(type);
    for (auto& [id, label] : buttons) {
        box.shown.buttons.push_back(id);
        box.hasCancel |= id == IDCANCEL;
    }
    // The default-button bits start at bit 8, so MB_DEFBUTTON2 (0x100) gives index 1. An index
    // beyond the buttons, such as the third of two, falls back to the first.
    size_t defaultIndex = (type & MB_DEFMASK) >> 8;
    box.shown.defaultButton = box.shown.buttons[defaultIndex < buttons.size() ? defaultIndex : 0];

    DialogTemplate dialog;
    dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    dialog.exStyle = WS_EX_TOPMOST * ((type & MB_SYSTEMMODAL) != 0);
    // Provisional size only; Layout sets the real one during WM_INITDIALOG.
    dialog.cx = 100;
    dialog.cy = 50;
    dialog.caption = box.shown.caption;
    DialogItemTemplate label;
    label.className = WC_STATIC;
    label.text = box.shown.text;
    label.style = WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX | WS_GROUP;
    label.id = WORD(kTextId);
    dialog.items.push_back(label);
    for (auto& [id, name] : buttons) {
        DialogItemTemplate button;
        button.className = WC_BUTTON;
        button.text = name;
        button.id = WORD(id);
        // Only the label is in the list when the first button is added, so that button alone
        // starts a new group and the others belong to it.
        button.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP |
                       (id == box.shown.defaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) |
                       (dialog.items.size() == 1 ? WS_GROUP : 0);
        dialog.items.push_back(button);
    }

    // A task-modal box without owner holds every window of the thread.
    std::vector<HWND> held;
    if (!box.shown.owner && (type & MB_MODEMASK) == MB_TASKMODAL) {
        EnumThreadWindows(GetCurrentThreadId(), CollectEnabled, reinterpret_cast<LPARAM>(&held));
        for (HWND h : held)
            EnableWindow(h, FALSE);
    }
    INT_PTR result =
        DialogBoxIndirectParam(nullptr, dialog, box.shown.owner, BoxProc, reinterpret_cast<LPARAM>(&box));
    // Stays empty unless windows were disabled above. A window may have been destroyed while the
    // box was up, so each handle is checked first.
    for (HWND h : held)
        if (IsWindow(h))
            EnableWindow(h, TRUE);
    return result < 0 ? 0 : int(result);
}

} // namespace win
