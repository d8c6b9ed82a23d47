// The button control: push and default push buttons, check boxes (two and three states, plain
// and automatic), radio buttons (plain and automatic, the automatic ones keeping one checked
// per group), group boxes and owner-drawn buttons; push buttons and check boxes may show a
// bitmap or an icon instead of their text.

#include "platform/controls/ControlImage.h"
#include "platform/controls/ControlSupport.h"
#include "platform/controls/DialogInternals.h"

#include "platform/base/StrCase.h"

namespace win::controls {
namespace {

// State bits beyond the BST_ ones: a press by mouse or by the space bar is in progress.
constexpr LONG_PTR kMouseTracking = 0x100;
constexpr LONG_PTR kSpaceDown = 0x200;
// The low two bits hold one value, not two flags: BST_UNCHECKED (0), BST_CHECKED (1) or
// BST_INDETERMINATE (2). BST_PUSHED (4) and BST_FOCUS (8) share the same state word above them.
constexpr LONG_PTR kCheckMask = 0x3;

// The picture of each kind that the button was given (BM_SETIMAGE).
int PictureWord(WPARAM kind)
{
    return kind == IMAGE_ICON ? kButtonIconWord : kButtonBitmapWord;
}

HANDLE PictureOf(HWND hwnd, WPARAM kind)
{
    return reinterpret_cast<HANDLE>(GetWindowLongPtr(hwnd, PictureWord(kind)));
}

HANDLE SetPicture(HWND hwnd, WPARAM kind, HANDLE image)
{
    return reinterpret_cast<HANDLE>(
        SetWindowLongPtr(hwnd, PictureWord(kind), reinterpret_cast<LONG_PTR>(image)));
}

// What the button shows instead of its text, if anything.
bool ShownPicture(HWND hwnd, WPARAM& kind, HANDLE& image)
{
    LONG_PTR style = GetWindowLongPtr(hwnd, GWL_STYLE);
    // BS_BITMAP wins if both style bits are set, and a style bit without a stored image still
    // falls back to the text.
    if (!(style & (BS_BITMAP | BS_ICON)))
        return false;
    kind = (style & BS_BITMAP) ? IMAGE_BITMAP : IMAGE_ICON;
    image = PictureOf(hwnd, kind);
    return image != nullptr;
}

// Draws the picture centred in the rectangle; false when the button shows its text.
bool PaintPicture(HWND hwnd, HDC hdc, const RECT& rc)
{
    WPARAM kind;
    HANDLE image;
    if (!ShownPicture(hwnd, kind, image))
        return false;
    SIZE size = ImageSize(kind, image);
    DrawImage(hdc, kind, image, (rc.left + rc.right - size.cx) / 2, (rc.top + rc.bottom - size.cy) / 2);
    return true;
}

bool IsPush(DWORD type)
{
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

// Push buttons of a dialog tell it where the focus goes, so that the default look follows.
void FocusMoved(HWND hwnd, HWND focus)
{
    HWND parent = GetParent(hwnd);
    if (parent && dialogs::IsDialogWindow(parent))
        dialogs::DefaultFollowsFocus(parent, focus);
}

DWORD TypeOf(HWND hwnd)
{
    // The type is a number in the masked bits, not a set of flags, so it must be compared with ==.
    // It is read from the style each time because BM_SETSTYLE can change it.
    return DWORD(GetWindowLongPtr(hwnd, GWL_STYLE)) & BS_TYPEMASK;
}

bool IsCheckable(DWORD type)
{
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON || type == BS_3STATE ||
           type == BS_AUTO3STATE || type == BS_AUTORADIOBUTTON;
}

bool IsRadio(DWORD type)
{
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

bool IsButton(HWND hwnd)
{
    // A class name too long for the buffer is cut to 15 characters, which can never equal the
    // shorter WC_BUTTON.
    char name[16];
    GetClassName(hwnd, name, int(sizeof name));
    return EqualsNoCase(name, WC_BUTTON);
}

void DrawOwner(HWND hwnd, HDC hdc, UINT action)
{
    LONG_PTR state = State(hwnd);
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = UINT(GetDlgCtrlID(hwnd));
    dis.itemAction = action;
    if (state & BST_PUSHED)
        dis.itemState |= ODS_SELECTED;
    if (state & BST_FOCUS)
        dis.itemState |= ODS_FOCUS;
    if (!IsWindowEnabled(hwnd))
        dis.itemState |= ODS_DISABLED;
    dis.hwndItem = hwnd;
    dis.hDC = hdc;
    GetClientRect(hwnd, &dis.rcItem);
    ParentColours(hwnd, hdc, WM_CTLCOLORBTN);
    HWND parent = GetParent(hwnd);
    // The structure is a local and the DC belongs to the running paint, so the parent must finish
    // drawing before it returns from WM_DRAWITEM.
    if (parent)
        SendMessage(parent, WM_DRAWITEM, WPARAM(dis.CtlID), reinterpret_cast<LPARAM>(&dis));
}

void PaintPush(HWND hwnd, HDC hdc, DWORD type, LONG_PTR state, const std::string& text)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    FillRect(hdc, &rc, GetSysColorBrush(COLOR_BTNFACE));
    if (type == BS_DEFPUSHBUTTON) {
        FrameRect(hdc, &rc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        InflateRect(&rc, -1, -1);
    }
    RECT frame = rc;
    DrawFrameControl(hdc, &frame, DFC_BUTTON, DFCS_BUTTONPUSH | ((state & BST_PUSHED) ? DFCS_PUSHED : 0));
    RECT textRect = rc;
    if (state & BST_PUSHED)
        OffsetRect(&textRect, 1, 1);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    if (!PaintPicture(hwnd, hdc, textRect))
        DrawText(hdc, text.c_str(), int(text.size()), &textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (state & BST_FOCUS) {
        RECT focus = rc;
        InflateRect(&focus, -3, -3);
        DrawFocusRect(hdc, &focus);
    }
}

void PaintCheck(HWND hwnd, HDC hdc, DWORD type, LONG_PTR state, const std::string& text, HBRUSH background)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    FillRect(hdc, &rc, background);
    constexpr int kBox = 13;
    bool leftText = (GetWindowLongPtr(hwnd, GWL_STYLE) & BS_LEFTTEXT) != 0;
    int top = (rc.top + rc.bottom - kBox) / 2;
    // box.right depends on box.left, so it is filled in on the next line. In a 100 by 20 client
    // area top is (20 - 13) / 2 = 3, and BS_LEFTTEXT puts the box at 87 to 100, with the text
    // ending at 83.
    RECT box{leftText ? rc.right - kBox : rc.left, top, 0, top + kBox};
    box.right = box.left + kBox;
    UINT look = IsRadio(type) ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
    if ((state & kCheckMask) != BST_UNCHECKED)
        look |= DFCS_CHECKED;
    // The third state is drawn as checked and pushed together, which sets it apart from a plain
    // checked box.
    if ((state & BST_PUSHED) || (state & kCheckMask) == BST_INDETERMINATE)
        look |= DFCS_PUSHED;
    if (!IsWindowEnabled(hwnd))
        look |= DFCS_INACTIVE;
    DrawFrameControl(hdc, &box, DFC_BUTTON, look);
    RECT textRect = rc;
    if (leftText)
        textRect.right = box.left - 4;
    else
        textRect.left = box.right + 4;
    SetBkMode(hdc, TRANSPARENT);
    if (!IsWindowEnabled(hwnd))
        SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    if (PaintPicture(hwnd, hdc, textRect)) {
        if (state & BST_FOCUS)
            DrawFocusRect(hdc, &textRect);
        return;
    }
    DrawText(hdc, text.c_str(), int(text.size()), &textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (state & BST_FOCUS) {
        // DT_CALCRECT shrinks the rectangle to the text but leaves it at the top, so it is centred
        // again by hand with a one-pixel margin. With textRect from 0 to 20 and a height of 16,
        // top becomes 1 and bottom 19.
        RECT measured = textRect;
        DrawText(hdc, text.c_str(), int(text.size()), &measured, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
        int height = measured.bottom - measured.top;
        measured.top = (textRect.top + textRect.bottom - height) / 2 - 1;
        measured.bottom = measured.top + height + 2;
        measured.left -= 1;
        measured.right += 1;
        DrawFocusRect(hdc, &measured);
    }
}

void PaintGroup(HWND hwnd, HDC hdc, const std::string& text, HBRUSH background)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    FillRect(hdc, &rc, background);
    SIZE extent{};
    // Measuring "X" for an empty caption puts the frame's top line at the same height as with a
    // one-line caption.
    GetTextExtentPoint32(hdc, text.empty() ? "X" : text.c_str(), text.empty() ? 1 : int(text.size()),
                         &extent);
    RECT frame = rc;
    frame.top += extent.cy / 2;
    DrawEdge(hdc, &frame, EDGE_ETCHED, BF_RECT);
    if (!text.empty()) {
        // The label is filled over the frame's top line, leaving a gap for the text. For a width
        // of 40 it spans 8 to 52 and the text starts at 10, so two pixels stay free on either
        // side.
        RECT label{rc.left + 8, rc.top, rc.left + 8 + extent.cx + 4, rc.top + extent.cy};
        FillRect(hdc, &label, background);
        label.left += 2;
        SetBkMode(hdc, TRANSPARENT);
        if (!IsWindowEnabled(hwnd))
            SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
        DrawText(hdc, text.c_str(), int(text.size()), &label, DT_LEFT | DT_SINGLELINE);
    }
}

void Paint(HWND hwnd, HDC hdc, UINT ownerAction)
{
    DWORD type = TypeOf(hwnd);
    HGDIOBJ oldFont = SelectControlFont(hwnd, hdc);
    if (type == BS_OWNERDRAW) {
        DrawOwner(hwnd, hdc, ownerAction);
    } else {
        HBRUSH background = ParentColours(hwnd, hdc, WM_CTLCOLORBTN);
        std::string text = TextOf(hwnd);
        LONG_PTR state = State(hwnd);
        if (type == BS_GROUPBOX)
            PaintGroup(hwnd, hdc, text, background);
        else if (IsCheckable(type))
            PaintCheck(hwnd, hdc, type, state, text, background);
        else
            PaintPush(hwnd, hdc, type, state, text);
    }
    SelectObject(hdc, oldFont);
}

// Draws at once what changed (owner-drawn buttons hear which part it was).
void Redraw(HWND hwnd, UINT ownerAction)
{
    // The state has been stored by now, so a hidden button loses nothing: WM_PAINT draws from it
    // once the button is shown.
    if (!IsWindowVisible(hwnd))
        return;
    HDC hdc = GetDC(hwnd);
    Paint(hwnd, hdc, ownerAction);
    ReleaseDC(hwnd, hdc);
}

void SetPushed(HWND hwnd, bool pushed)
{
    LONG_PTR state = State(hwnd);
    // Stopping when nothing changes spares a redraw for each WM_MOUSEMOVE of a drag and each
    // repeated WM_KEYDOWN; only crossing the button's edge redraws it.
    if (bool(state & BST_PUSHED) == pushed)
        return;
    SetState(hwnd, pushed ? state | BST_PUSHED : state & ~BST_PUSHED);
    Redraw(hwnd, ODA_SELECT);
}

void SetCheck(HWND hwnd, LONG_PTR check)
{
    DWORD type = TypeOf(hwnd);
    if (!IsCheckable(type))
        return;
    // Only the three-state types can hold BST_INDETERMINATE; the others take it as checked.
    if (type != BS_3STATE && type != BS_AUTO3STATE && check == BST_INDETERMINATE)
        check = BST_CHECKED;
    check &= kCheckMask;
    LONG_PTR state = State(hwnd);
    if (IsRadio(type)) {
        // A checked radio button is where Tab lands in its group.
        LONG_PTR style = GetWindowLongPtr(hwnd, GWL_STYLE);
        // The tab stop is set before the test for an unchanged check, so unchecking a radio button
        // that is already unchecked still takes WS_TABSTOP away.
        SetWindowLongPtr(hwnd, GWL_STYLE, check ? style | WS_TABSTOP : style & ~LONG_PTR(WS_TABSTOP));
    }
    if ((state & kCheckMask) == check)
        return;
    SetState(hwnd, (state & ~kCheckMask) | check);
    Redraw(hwnd, ODA_DRAWENTIRE);
}

// The automatic radio buttons of this button's group, other than itself, are unchecked.
void UncheckGroupPeers(HWND hwnd)
{
    // Goes back to the nearest WS_GROUP sibling or the first one, then forward to the next
    // WS_GROUP. With A (WS_GROUP), B, C and D (WS_GROUP), a click on C starts at A, unchecks A and
    // B and stops at D.
    HWND start = hwnd;
    while (!(GetWindowLongPtr(start, GWL_STYLE) & WS_GROUP)) {
        HWND prev = GetWindow(start, GW_HWNDPREV);
        if (!prev)
            break;
        start = prev;
    }
    for (HWND h = start; h; h = GetWindow(h, GW_HWNDNEXT)) {
        if (h != start && (GetWindowLongPtr(h, GWL_STYLE) & WS_GROUP))
            break;
        // Group members of other kinds, plain radio buttons included, are passed over and keep
        // their check.
        if (h != hwnd && IsButton(h) && TypeOf(h) == BS_AUTORADIOBUTTON)
            SendMessage(h, BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

// Applies what a click means for the type, then tells the parent. The three automatic types change
// their own check first, so a parent that asks in its BN_CLICKED handler gets the new value; for
// the other types the check is left to the parent. The callers return at once afterwards, as the
// handler may have destroyed the window.
void Clicked(HWND hwnd)
{
    LONG_PTR check = State(hwnd) & kCheckMask;
    switch (TypeOf(hwnd)) {
    case BS_AUTOCHECKBOX:
        SendMessage(hwnd, BM_SETCHECK, check ? BST_UNCHECKED : BST_CHECKED, 0);
        break;
    case BS_AUTO3STATE:
        // Cycles unchecked (0), checked (1), indeterminate (2) and back: (2 + 1) % 3 = 0.
        SendMessage(hwnd, BM_SETCHECK, (check + 1) % 3, 0);
        break;
    case BS_AUTORADIOBUTTON:
        SendMessage(hwnd, BM_SETCHECK, BST_CHECKED, 0);
        UncheckGroupPeers(hwnd);
        break;
    default:
        break;
    }
    Notify(hwnd, BN_CLICKED);
}

// The flag is kMouseTracking or kSpaceDown, whichever press is ending. No click is made here; the
// caller decides that.
void EndPress(HWND hwnd, LONG_PTR flag)
{
    SetState(hwnd, State(hwnd) & ~flag);
    SetPushed(hwnd, false);
}

} // namespace

LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (HandleFontMessage(hwnd, message, wParam, lParam, result))
        return result;
    DWORD type = TypeOf(hwnd);
    switch (message) {
    case WM_CREATE:
        SetState(hwnd, 0);
        return 0;
    case WM_GETDLGCODE:
        // The answer steers the dialog's keyboard handling: the push button codes mark candidates
        // for the default button, and DLGC_STATIC keeps a group box from being treated as a
        // button.
        switch (type) {
        case BS_DEFPUSHBUTTON:
            return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case BS_PUSHBUTTON:
        case BS_OWNERDRAW:
        case BS_USERBUTTON:
            return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            return DLGC_BUTTON | DLGC_RADIOBUTTON;
        case BS_GROUPBOX:
            return DLGC_STATIC;
        default:
            return DLGC_BUTTON;
        }
    case WM_NCHITTEST:
        // A group box lets clicks through to whatever lies inside it.
        if (type == BS_GROUPBOX)
            return HTTRANSPARENT;
        break;
    case WM_ERASEBKGND:
        // For the types drawn here, painting fills the whole client area, so a separate erase
        // would only add flicker.
        return 1;
    case WM_PAINT:
        return PaintWith(hwnd, [&](HDC hdc) { Paint(hwnd, hdc, ODA_DRAWENTIRE); });
    case WM_SETTEXT: {
        LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return r;
    }
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_SETFOCUS:
        SetState(hwnd, State(hwnd) | BST_FOCUS);
        if (IsPush(type))
            FocusMoved(hwnd, hwnd);
        Redraw(hwnd, ODA_FOCUS);
        return 0;
    case WM_KILLFOCUS: {
        if (IsPush(type))
            FocusMoved(hwnd, reinterpret_cast<HWND>(wParam));
        // Losing the focus abandons a press without a click. Both press flags are cleared before
        // ReleaseCapture, because that call sends WM_CAPTURECHANGED, which would otherwise run
        // EndPress in the middle. BST_PUSHED is cleared without SetPushed so that the one Redraw
        // below shows everything.
        LONG_PTR state = State(hwnd) & ~BST_FOCUS;
        bool pressing = state & (kMouseTracking | kSpaceDown);
        SetState(hwnd, state & ~(kMouseTracking | kSpaceDown));
        if (pressing) {
            if (GetCapture() == hwnd)
                ReleaseCapture();
            SetState(hwnd, State(hwnd) & ~BST_PUSHED);
        }
        Redraw(hwnd, ODA_FOCUS);
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (type == BS_GROUPBOX)
            return 0;
        SetState(hwnd, State(hwnd) | kMouseTracking);
        SetCapture(hwnd);
        if (GetFocus() != hwnd)
            SetFocus(hwnd);
        SetPushed(hwnd, true);
        return 0;
    case WM_MOUSEMOVE:
        if ((State(hwnd) & kMouseTracking) && GetCapture() == hwnd) {
            RECT rc;
            GetClientRect(hwnd, &rc);
            SetPushed(hwnd, PtInRect(&rc, PointOf(lParam)));
        }
        return 0;
    case WM_LBUTTONUP: {
        if (!(State(hwnd) & kMouseTracking))
            return 0;
        // Read before EndPress, which clears the bit. EndPress in turn runs before ReleaseCapture,
        // so the WM_CAPTURECHANGED that follows finds no press to end.
        bool pushed = State(hwnd) & BST_PUSHED;
        EndPress(hwnd, kMouseTracking);
        ReleaseCapture();
        RECT rc;
        GetClientRect(hwnd, &rc);
        // A click needs the button to be down and the release point to lie inside; letting go
        // elsewhere cancels it.
        if (pushed && PtInRect(&rc, PointOf(lParam)))
            Clicked(hwnd);
        return 0;
    }
    case WM_CAPTURECHANGED:
        if (State(hwnd) & kMouseTracking)
            EndPress(hwnd, kMouseTracking);
        return 0;
    case WM_KEYDOWN:
        // Space does not start a press while the mouse holds one. Key repeats come through here
        // too, but SetPushed then finds nothing to change.
        if (wParam == WPARAM(VK_SPACE) && type != BS_GROUPBOX && !(State(hwnd) & kMouseTracking)) {
            SetState(hwnd, State(hwnd) | kSpaceDown);
            SetPushed(hwnd, true);
            return 0;
        }
        break;
    case WM_KEYUP:
        // A release clicks only if a WM_KEYDOWN set kSpaceDown and the focus was not lost since;
        // WM_KILLFOCUS clears the flag.
        if (wParam == WPARAM(VK_SPACE) && (State(hwnd) & kSpaceDown)) {
            EndPress(hwnd, kSpaceDown);
            Clicked(hwnd);
            return 0;
        }
        break;
    case WM_CHAR:
        if (wParam == WPARAM(' '))
            return 0; // the key's press and release already did the work
        break;
    case BM_GETCHECK:
        return IsCheckable(type) ? State(hwnd) & kCheckMask : BST_UNCHECKED;
    case BM_SETCHECK:
        SetCheck(hwnd, LONG_PTR(wParam));
        return 0;
    case BM_GETSTATE:
        return State(hwnd) & (kCheckMask | BST_PUSHED | BST_FOCUS);
    case BM_SETSTATE:
        // Changes the look only; no click and no BN_CLICKED follow.
        SetPushed(hwnd, wParam != 0);
        return 0;
    case BM_SETIMAGE:
        if (wParam != IMAGE_BITMAP && wParam != IMAGE_ICON)
            return 0;
        {
            HANDLE old = SetPicture(hwnd, wParam, reinterpret_cast<HANDLE>(lParam));
            InvalidateRect(hwnd, nullptr, TRUE);
            return reinterpret_cast<LRESULT>(old);
        }
    case BM_GETIMAGE:
        if (wParam != IMAGE_BITMAP && wParam != IMAGE_ICON)
            return 0;
        return reinterpret_cast<LRESULT>(PictureOf(hwnd, wParam));
    case BM_SETSTYLE: {
        LONG_PTR style = GetWindowLongPtr(hwnd, GWL_STYLE);
        // Only the type bits are replaced; the other styles and the check state stay.
        SetWindowLongPtr(hwnd, GWL_STYLE, (style & ~LONG_PTR(BS_TYPEMASK)) | LONG_PTR(wParam & BS_TYPEMASK));
        if (lParam)
            Redraw(hwnd, ODA_DRAWENTIRE);
        return 0;
    }
    case BM_CLICK:
        // A disabled button ignores clicks, whoever makes them.
        if (IsWindowEnabled(hwnd) && type != BS_GROUPBOX)
            Clicked(hwnd);
        return 0;
    default:
        break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace win::controls
