// Dialogs from templates: the dialog class and DefDlgProc, creation of the window and its
// items, the default push button, and the modal loop with EndDialog.

#include "platform/controls/DialogInternals.h"

#include "platform/base/MulDiv.h"
#include "platform/base/StrCase.h"
#include "platform/gdi/FontEngine.h"
#include "platform/user/wm/Presenter.h"

#include <algorithm>

namespace win {
namespace {

using dialogs::kDefIdWord;
using dialogs::kEnded;
using dialogs::kFlagsWord;
using dialogs::kFocusWord;
using dialogs::kImagesWord;
using dialogs::kOwnScript;
using dialogs::kResultWord;

void RegisterDialogClass()
{
    static const bool done = [] {
        RegisterControlClasses();
        WNDCLASS wc;
        wc.style = CS_GLOBALCLASS | CS_DBLCLKS | CS_SAVEBITS;
        wc.cbWndExtra = DLGWINDOWEXTRA;
        wc.lpfnWndProc = DefDlgProc;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(intptr_t(COLOR_BTNFACE + 1));
        wc.lpszClassName = WC_DIALOG;
        RegisterClass(&wc);
        return true;
    }();
    (void)done;
}

RECT ToPixels(SHORT x, SHORT y, SHORT cx, SHORT cy)
{
    SIZE base = gdi::DialogBaseUnits();
    RECT r{MulDiv(x, base.cx, 4), MulDiv(y, base.cy, 8), 0, 0};
    r.right = r.left + MulDiv(cx, base.cx, 4);
    r.bottom = r.top + MulDiv(cy, base.cy, 8);
    return r;
}

// Centred over the owner's top window while that shows, else on the work area; kept within the
// work area, so that over an owner near the screen's edge the caption and left side stay in reach.
POINT CentredOverOwner(HWND owner, int width, int height)
{
    RECT work;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    RECT area = work;
    if (HWND top = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
        top && IsWindowVisible(top) && !IsIconic(top))
        GetWindowRect(top, &area);
    const int x = area.left + (area.right - area.left - width) / 2;
    const int y = area.top + (area.bottom - area.top - height) / 2;
    return POINT{std::max<int>(work.left, std::min<int>(x, work.right - width)),
                 std::max<int>(work.top, std::min<int>(y, work.bottom - height))};
}

bool IsPushButton(HWND hwnd)
{
    LRESULT code = SendMessage(hwnd, WM_GETDLGCODE, 0, 0);
    return code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON);
}

void SetDefaultId(HWND dialog, int id)
{
    int old = int(GetWindowLongPtr(dialog, kDefIdWord));
    if (HWND was = old ? GetDlgItem(dialog, old) : nullptr; was && IsPushButton(was))
        SendMessage(was, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    SetWindowLongPtr(dialog, kDefIdWord, id);
    if (HWND now = id ? GetDlgItem(dialog, id) : nullptr; now && IsPushButton(now))
        SendMessage(now, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

// What the dialog procedure answered goes back as the message's result for these messages;
// for the others it is only "handled", and the result is in DWLP_MSGRESULT.
bool AnswersDirectly(UINT message)
{
    return message == WM_INITDIALOG || message == WM_QUERYDRAGICON || message == WM_CTLCOLORMSGBOX ||
           message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX || message == WM_CTLCOLORBTN ||
           message == WM_CTLCOLORDLG || message == WM_CTLCOLORSCROLLBAR || message == WM_CTLCOLORSTATIC;
}

// Bitmaps the dialog loaded for its picture statics; they go with the dialog.
using LoadedBitmaps = std::vector<HBITMAP>;

// A picture static of the template names its picture in the resource module, by number or name.
void LoadPicture(HWND dialog, HWND control, HINSTANCE instance, const DialogItemTemplate& item)
{
    if (!EqualsNoCase(item.className.c_str(), WC_STATIC))
        return;
    DWORD type = item.style & SS_TYPEMASK;
    if (type != SS_ICON && type != SS_BITMAP)
        return;
    LPCSTR name = item.textId         ? MAKEINTRESOURCE(item.textId)
                  : item.text.empty() ? nullptr
                                      : item.text.c_str();
    if (!name)
        return;
    if (type == SS_ICON) {
        if (HICON icon = LoadIcon(instance, name))
            SendMessage(control, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
        return;
    }
    HBITMAP bitmap = LoadBitmap(instance, name);
    if (!bitmap)
        return;
    auto* loaded = reinterpret_cast<LoadedBitmaps*>(GetWindowLongPtr(dialog, kImagesWord));
    if (!loaded) {
        loaded = new LoadedBitmaps;
        SetWindowLongPtr(dialog, kImagesWord, reinterpret_cast<LONG_PTR>(loaded));
    }
    loaded->push_back(bitmap);
    SendMessage(control, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
}

void FreePictures(HWND dialog)
{
    auto* loaded = reinterpret_cast<LoadedBitmaps*>(GetWindowLongPtr(dialog, kImagesWord));
    if (!loaded)
        return;
    SetWindowLongPtr(dialog, kImagesWord, 0);
    for (HBITMAP b : *loaded)
        DeleteObject(b);
    delete loaded;
}

// The focus moves by WM_NEXTDLGCTL as it does by Tab.
void NextControl(HWND dialog, WPARAM wParam, LPARAM lParam)
{
    HWND target = LOWORD(DWORD_PTR(lParam)) ? reinterpret_cast<HWND>(wParam)
                                            : GetNextDlgTabItem(dialog, GetFocus(), wParam != 0);
    if (target && IsChild(dialog, target))
        dialogs::FocusControl(dialog, target);
}

} // namespace

void UseOwnDialogScript(HWND dialog)
{
    if (IsWindow(dialog))
        SetWindowLongPtr(dialog, kFlagsWord, GetWindowLongPtr(dialog, kFlagsWord) | kOwnScript);
}

LONG GetDialogBaseUnits()
{
    SIZE base = gdi::DialogBaseUnits();
    return LONG(MAKELONG(WORD(base.cx), WORD(base.cy)));
}

BOOL MapDialogRect(HWND dialog, LPRECT rect)
{
    if (!IsWindow(dialog) || !rect)
        return FALSE;
    SIZE base = gdi::DialogBaseUnits();
    rect->left = MulDiv(rect->left, base.cx, 4);
    rect->right = MulDiv(rect->right, base.cx, 4);
    rect->top = MulDiv(rect->top, base.cy, 8);
    rect->bottom = MulDiv(rect->bottom, base.cy, 8);
    return TRUE;
}

LRESULT DefDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The controls are gone by now; their pictures go whatever the dialog procedure answers.
    if (message == WM_NCDESTROY)
        FreePictures(hwnd);
    if (auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtr(hwnd, DWLP_DLGPROC))) {
        SetWindowLongPtr(hwnd, DWLP_MSGRESULT, 0);
        INT_PTR answer = proc(hwnd, message, wParam, lParam);
        if (message == WM_INITDIALOG || (answer && AnswersDirectly(message)))
            return answer;
        if (!IsWindow(hwnd))
            return 0;
        if (answer)
            return GetWindowLongPtr(hwnd, DWLP_MSGRESULT);
    }
    switch (message) {
    case WM_INITDIALOG:
        return 0;
    case WM_CLOSE: {
        // Closing is Cancel, unless Cancel is there and disabled.
        HWND cancel = GetDlgItem(hwnd, IDCANCEL);
        if (!cancel || IsWindowEnabled(cancel))
            PostMessage(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
        return 0;
    }
    case DM_GETDEFID: {
        LONG_PTR id = GetWindowLongPtr(hwnd, kDefIdWord);
        return id ? LRESULT(MAKELONG(WORD(id), DC_HASDEFID)) : 0;
    }
    case DM_SETDEFID:
        SetDefaultId(hwnd, int(wParam));
        // A focused push button keeps the look while it has the focus.
        dialogs::DefaultFollowsFocus(hwnd, GetFocus());
        return TRUE;
    case WM_NEXTDLGCTL:
        NextControl(hwnd, wParam, lParam);
        return 0;

    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC: {
        auto hdc = reinterpret_cast<HDC>(wParam);
        SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
        SetBkColor(hdc, GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_ACTIVATE: {
        // The focus goes back to the control that had it when the dialog was left (or to the
        // one its set-up chose, or the first): a dialog activated without the focus in it, again
        // or for the first time (a modeless one opened while its owner kept the focus), would
        // take its keys nowhere, Escape and Enter included.
        HWND focus = GetFocus();
        if (LOWORD(wParam) == WA_INACTIVE) {
            if (focus && IsChild(hwnd, focus))
                SetWindowLongPtr(hwnd, kFocusWord, reinterpret_cast<LONG_PTR>(focus));
        } else if (!HIWORD(wParam) && focus != hwnd && !(focus && IsChild(hwnd, focus))) {
            SetFocus(hwnd);
        }
        return 0;
    }
    case WM_SETFOCUS: {
        auto saved = reinterpret_cast<HWND>(GetWindowLongPtr(hwnd, kFocusWord));
        if (saved && IsWindow(saved) && IsChild(hwnd, saved))
            SetFocus(saved);
        else if (HWND first = GetNextDlgTabItem(hwnd, nullptr, FALSE))
            dialogs::FocusControl(hwnd, first);
        return 0;
    }
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

HWND CreateDialogIndirectParam(HINSTANCE instance, const DialogTemplate& dialog, HWND owner, DLGPROC proc,
                               LPARAM param)
{
    RegisterDialogClass();
    DWORD style = dialog.style & ~WS_VISIBLE;
    DWORD exStyle = dialog.exStyle;
    if (dialog.style & DS_CONTROL) {
        // A dialog made to sit inside another one: no frame of its own, its controls join the
        // parent's keyboard interface.
        style &= ~(WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
        exStyle |= WS_EX_CONTROLPARENT;
    } else if (dialog.style & DS_MODALFRAME) {
        exStyle |= WS_EX_DLGMODALFRAME;
    }
    RECT client = ToPixels(dialog.x, dialog.y, dialog.cx, dialog.cy);
    RECT frame{0, 0, client.right - client.left, client.bottom - client.top};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    int width = frame.right - frame.left, height = frame.bottom - frame.top;
    POINT at{client.left + frame.left, client.top + frame.top};
    // A window of its own whose template names no place would stand at its owner's client corner,
    // its border cut off by the screen's edge under a maximised owner: it opens centred instead.
    const bool ownWindow = !(style & WS_CHILD);
    const bool noPlace = dialog.x == 0 && dialog.y == 0 && !(dialog.style & DS_ABSALIGN);
    if (ownWindow && ((dialog.style & DS_CENTER) || noPlace)) {
        at = CentredOverOwner(owner, width, height);
    } else if (dialog.style & DS_CENTER) {
        RECT area;
        SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
        at = POINT{area.left + (area.right - area.left - width) / 2,
                   area.top + (area.bottom - area.top - height) / 2};
    } else if (owner && ownWindow && !(dialog.style & DS_ABSALIGN)) {
        // Template positions count from the owner's client area.
        ClientToScreen(owner, &at);
    }
    LPCSTR cls = dialog.className.empty() ? WC_DIALOG : dialog.className.c_str();
    HWND hwnd = CreateWindowEx(exStyle, cls, dialog.caption.c_str(), style, at.x, at.y, width, height, owner,
                               nullptr, instance, nullptr);
    if (!hwnd)
        return nullptr;
    SetWindowLongPtr(hwnd, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
    for (const DialogItemTemplate& item : dialog.items) {
        RECT r = ToPixels(item.x, item.y, item.cx, item.cy);
        HWND control = CreateWindowEx(
            item.exStyle | WS_EX_NOPARENTNOTIFY, item.className.c_str(), item.textId ? "" : item.text.c_str(),
            (item.style | WS_CHILD) & ~WS_POPUP, r.left, r.top, r.right - r.left, r.bottom - r.top, hwnd,
            reinterpret_cast<HMENU>(uintptr_t(item.id)), instance, nullptr);
        if (!control && !(dialog.style & DS_NOFAILCREATE)) {
            DestroyWindow(hwnd);
            return nullptr;
        }
        if (control)
            LoadPicture(hwnd, control, instance, item);
        if (control && (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON &&
            (SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON))
            SetWindowLongPtr(hwnd, kDefIdWord, item.id);
    }
    if (!GetWindowLongPtr(hwnd, kDefIdWord))
        SetWindowLongPtr(hwnd, kDefIdWord, IDOK);
    HWND first = GetNextDlgTabItem(hwnd, nullptr, FALSE);
    if (SendMessage(hwnd, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param) && IsWindow(hwnd) && first &&
        IsWindow(first))
        SetWindowLongPtr(hwnd, kFocusWord, reinterpret_cast<LONG_PTR>(first));
    if (!IsWindow(hwnd))
        return nullptr;
    if (dialog.style & WS_VISIBLE)
        ShowWindow(hwnd, SW_SHOWNORMAL);
    return hwnd;
}

HWND CreateDialogParam(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param)
{
    std::optional<DialogTemplate> dialog = LoadDialogTemplate(instance, ResourceId(name));
    if (!dialog)
        return nullptr;
    return CreateDialogIndirectParam(instance, *dialog, owner, proc, param);
}

BOOL EndDialog(HWND dialog, INT_PTR result)
{
    if (!IsWindow(dialog))
        return FALSE;
    SetWindowLongPtr(dialog, kResultWord, result);
    SetWindowLongPtr(dialog, kFlagsWord, GetWindowLongPtr(dialog, kFlagsWord) | kEnded);
    ShowWindow(dialog, SW_HIDE);
    // Wakes the modal loop should it be waiting.
    PostMessage(dialog, WM_NULL, 0, 0);
    return TRUE;
}

void dialogs::ModalLoop(HWND hwnd, const std::function<bool()>& ended, const std::function<void()>& script,
                        const std::function<bool(MSG*)>& filter)
{
    MSG msg;
    bool scriptDue = true;
    while (IsWindow(hwnd) && !ended()) {
        if (scriptDue && !PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE) && !wm::InputPending()) {
            scriptDue = false;
            script();
            continue;
        }
        BOOL got = GetMessage(&msg, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(int(msg.wParam));
            break;
        }
        if (got < 0)
            break;
        if (!filter(&msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
}

INT_PTR DialogBoxIndirectParam(HINSTANCE instance, const DialogTemplate& dialog, HWND owner, DLGPROC proc,
                               LPARAM param)
{
    HWND top = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
    DialogTemplate hidden = dialog;
    hidden.style &= ~WS_VISIBLE;
    HWND hwnd = CreateDialogIndirectParam(instance, hidden, top, proc, param);
    if (!hwnd)
        return -1;
    bool ownerWasEnabled = top && IsWindowEnabled(top);
    if (ownerWasEnabled)
        EnableWindow(top, FALSE);
    if (!(GetWindowLongPtr(hwnd, kFlagsWord) & kEnded)) {
        ShowWindow(hwnd, SW_SHOWNORMAL);
        auto saved = reinterpret_cast<HWND>(GetWindowLongPtr(hwnd, kFocusWord));
        if (saved && IsWindow(saved))
            dialogs::FocusControl(hwnd, saved);
    }
    dialogs::ModalLoop(
        hwnd, [hwnd] { return (GetWindowLongPtr(hwnd, kFlagsWord) & kEnded) != 0; },
        [hwnd] {
            if (!(GetWindowLongPtr(hwnd, kFlagsWord) & kOwnScript))
                dialogs::RunScript(hwnd);
        },
        [hwnd](MSG* msg) { return IsDialogMessage(hwnd, msg) != FALSE; });
    INT_PTR result = IsWindow(hwnd) ? GetWindowLongPtr(hwnd, kResultWord) : -1;
    if (IsWindow(hwnd) && !(GetWindowLongPtr(hwnd, kFlagsWord) & kEnded))
        result = -1;
    // The owner comes back before the dialog goes, so that it is activated again.
    if (ownerWasEnabled)
        EnableWindow(top, TRUE);
    if (IsWindow(hwnd))
        DestroyWindow(hwnd);
    return result;
}

INT_PTR DialogBoxParam(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param)
{
    std::optional<DialogTemplate> dialog = LoadDialogTemplate(instance, ResourceId(name));
    if (!dialog)
        return -1;
    return DialogBoxIndirectParam(instance, *dialog, owner, proc, param);
}

} // namespace win
