// The combo box: a selection field (an edit box with CBS_DROPDOWN, a field that shows the
// selected item with CBS_DROPDOWNLIST) and a button that drops a list down. The list is a pop-up
// list box of its own class ("ComboLBox") that holds the items and the selection and reports to
// the combo box; the combo box keeps the field in step and tells its parent with CBN_ codes.

#include "platform/controls/ComboBoxState.h"

#include "platform/base/Utf8.h"

#include <algorithm>
#include <climits>

namespace win::controls {
namespace {

RECT ButtonRect(HWND hwnd)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    // Two pixels are left for the sunken edge. With a client area 100 wide and a 17-pixel scroll
    // bar the button spans 81 to 98; max keeps the edges at 2 or more in a window too small for
    // it.
    return RECT{std::max(2, int(rc.right) - 2 - GetSystemMetrics(SM_CXVSCROLL)), 2,
                std::max(2, int(rc.right) - 2), std::max(2, int(rc.bottom) - 2)};
}

RECT FieldRect(HWND hwnd)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    RECT button = ButtonRect(hwnd);
    // A narrow window gives an empty rectangle, never one whose right edge lies left of 3.
    return RECT{3, 3, std::max(3, int(button.left) - 1), std::max(3, int(rc.bottom) - 3)};
}

void PlaceEdit(HWND hwnd, const ComboState& s)
{
    if (!s.edit)
        return;
    RECT field = FieldRect(hwnd);
    MoveWindow(s.edit, field.left, field.top, field.right - field.left, field.bottom - field.top, TRUE);
}

// FieldRect takes three pixels off above and below, so 8 leaves the text two to spare: a text
// height of 16 gives 24, and a field 18 tall.
int FieldHeight(HWND hwnd)
{
    return TextItemHeight(hwnd) + 8;
}

// Sets the window to the field's height (the list keeps its own).
void FitField(HWND hwnd, const ComboState& s)
{
    RECT wr;
    GetWindowRect(hwnd, &wr);
    // s.fieldHeight must be set before this call, because WM_WINDOWPOSCHANGING forces the height
    // to it. As the two are equal there, listHeight does not change.
    SetWindowPos(hwnd, nullptr, 0, 0, wr.right - wr.left, s.fieldHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Works out the heights first, because the list, the final SetWindowPos and the edit box's place
// all depend on them. The window is asked for with the height of field and list together and ends
// up as tall as the field alone.
void Create(HWND hwnd, ComboState& s, const CREATESTRUCT& cs)
{
    DWORD style = StyleOf(hwnd);
    // Variable-height items are drawn at one height, as in the list box.
    s.ownerDrawn = style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE);
    s.fieldHeight = FieldHeight(hwnd);
    int itemHeight = TextItemHeight(hwnd);
    if (s.ownerDrawn) {
        // The field's rectangle (inside its frame) is as tall as the parent asks.
        s.fieldHeight = MeasureComboItem(hwnd, -1, s.fieldHeight - 6) + 6;
        itemHeight = MeasureComboItem(hwnd, 0, itemHeight);
    }
    // What the requested height leaves below the field goes to the list, but at least one item and
    // its border: 124 with a field of 24 gives 100, while 24 with items of 16 gives 18.
    s.listHeight = std::max(int(cs.cy) - s.fieldHeight, itemHeight + 2);
    // An owner-drawn list without CBS_HASSTRINGS keeps only item data, so LBS_HASSTRINGS must not
    // be passed.
    bool strings = !s.ownerDrawn || (style & CBS_HASSTRINGS);
    DWORD listStyle = WS_POPUP | WS_BORDER | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT |
                      (strings ? LBS_HASSTRINGS : 0) | (s.ownerDrawn ? LBS_OWNERDRAWFIXED : 0) |
                      ((style & CBS_SORT) ? LBS_SORT : 0) | (s.listScrollBar ? WS_VSCROLL : 0);
    s.list = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "ComboLBox", "", listStyle, 0, 0, cs.cx,
                            s.listHeight, hwnd, nullptr, nullptr, hwnd);
    if (s.list && s.ownerDrawn)
        ToList(s, LB_SETITEMHEIGHT, 0, MAKELPARAM(WORD(itemHeight), 0));
    // The low two bits are a number (1 simple, 2 drop-down, 3 drop-down list), so testing single
    // bits would also match the drop-down list, which has no edit box.
    if ((style & 3) == CBS_DROPDOWN || (style & 3) == CBS_SIMPLE) {
        DWORD editStyle = WS_CHILD | WS_VISIBLE | ((style & CBS_AUTOHSCROLL) ? ES_AUTOHSCROLL : 0) |
                          ((style & CBS_UPPERCASE) ? ES_UPPERCASE : 0) |
                          ((style & CBS_LOWERCASE) ? ES_LOWERCASE : 0);
        s.edit = CreateWindowEx(0, WC_EDIT, "", editStyle, 0, 0, 10, 10, hwnd,
                                reinterpret_cast<HMENU>(intptr_t(kComboEditId)), nullptr, nullptr);
        if (s.edit)
            SetWindowLongPtr(s.edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ComboEditProc));
    }
    SetWindowPos(hwnd, nullptr, 0, 0, cs.cx, s.fieldHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    PlaceEdit(hwnd, s);
}

void Paint(HWND hwnd, HDC hdc, const ComboState& s)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    HGDIOBJ oldFont = SelectControlFont(hwnd, hdc);
    HBRUSH background = WindowColours(hwnd, hdc, IsWindowEnabled(hwnd) ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC,
                                      GetParent(hwnd));
    FillRect(hdc, &rc, background);
    RECT edge = rc;
    DrawEdge(hdc, &edge, EDGE_SUNKEN, BF_RECT);
    // With an edit box only the background, edge and button are drawn here; the child paints the
    // text.
    if (!s.edit && s.ownerDrawn) {
        DrawOwnerField(hwnd, hdc, s, FieldRect(hwnd));
    } else if (!s.edit) {
        RECT field = FieldRect(hwnd);
        std::string text = s.shownSelection >= 0 ? ItemText(s, s.shownSelection) : std::string();
        if (s.focused && !s.dropped) {
            FillRect(hdc, &field, GetSysColorBrush(COLOR_HIGHLIGHT));
            SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        } else if (!IsWindowEnabled(hwnd)) {
            SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
        }
        SetBkMode(hdc, TRANSPARENT);
        TextOut(hdc, field.left + 1, field.top, text.c_str(), int(text.size()));
        if (s.focused && !s.dropped)
            DrawFocusRect(hdc, &field);
    }
    RECT button = ButtonRect(hwnd);
    DrawFrameControl(hdc, &button, DFC_SCROLL,
                     DFCS_SCROLLDOWN | (s.dropped ? DFCS_PUSHED : 0) |
                         (IsWindowEnabled(hwnd) ? 0 : DFCS_INACTIVE));
    SelectObject(hdc, oldFont);
}

LRESULT GetText(const ComboState& s, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (s.edit)
        return SendMessage(s.edit, message, wParam, lParam);
    std::string text = s.shownSelection >= 0 ? ItemText(s, s.shownSelection) : std::string();
    if (message == WM_GETTEXTLENGTH)
        return LRESULT(text.size());
    // CopyTextCut takes an int, so a larger buffer size is capped; a plain cast could turn it
    // negative.
    return CopyTextCut(text, reinterpret_cast<char*>(lParam), int(std::min<WPARAM>(wParam, INT_MAX)));
}

LRESULT SetText(HWND hwnd, ComboState& s, LPARAM lParam)
{
    LPCSTR text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
    if (s.edit) {
        SetEditText(s, text);
        return TRUE;
    }
    // The search starts at the top (-1) and needs a whole match. Without one the selection stays
    // as it was and the caller gets CB_ERR.
    LRESULT found = ToList(s, LB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(text));
    if (found == LB_ERR)
        return CB_ERR;
    ToList(s, LB_SETCURSEL, WPARAM(found));
    ShowSelection(hwnd, s);
    return TRUE;
}

// The CB_ messages that the list answers as the list box does.
UINT ListMessageFor(UINT message)
{
    // Zero means no counterpart. The paired messages take the same wParam and lParam and share -1
    // as the error value, so arguments and results pass through unchanged.
    switch (message) {
    case CB_ADDSTRING:
        return LB_ADDSTRING;
    case CB_INSERTSTRING:
        return LB_INSERTSTRING;
    case CB_DELETESTRING:
        return LB_DELETESTRING;
    case CB_GETCOUNT:
        return LB_GETCOUNT;
    case CB_GETCURSEL:
        return LB_GETCURSEL;
    case CB_GETLBTEXT:
        return LB_GETTEXT;
    case CB_GETLBTEXTLEN:
        return LB_GETTEXTLEN;
    case CB_FINDSTRING:
        return LB_FINDSTRING;
    case CB_FINDSTRINGEXACT:
        return LB_FINDSTRINGEXACT;
    case CB_GETITEMDATA:
        return LB_GETITEMDATA;
    case CB_SETITEMDATA:
        return LB_SETITEMDATA;
    default:
        return 0;
    }
}

LRESULT ComboMessage(HWND hwnd, ComboState& s, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (UINT listMessage = ListMessageFor(message)) {
        LRESULT r = ToList(s, listMessage, wParam, lParam);
        if (message == CB_DELETESTRING && r != LB_ERR) {
            // Deleting an item can shift or drop the selection, so the cached index is read again;
            // the edit box keeps its text.
            s.shownSelection = int(ToList(s, LB_GETCURSEL));
            InvalidateRect(hwnd, nullptr, TRUE);
        }
        return r;
    }
    switch (message) {
    case CB_RESETCONTENT:
        ToList(s, LB_RESETCONTENT);
        ShowSelection(hwnd, s);
        return CB_OKAY;
    case CB_SETCURSEL: {
        LRESULT r = ToList(s, LB_SETCURSEL, wParam);
        // Runs even on LB_ERR: an index of -1 clears the selection and returns LB_ERR too, and the
        // field must be emptied then.
        ShowSelection(hwnd, s);
        return r;
    }
    case CB_SELECTSTRING: {
        LRESULT r = ToList(s, LB_SELECTSTRING, wParam, lParam);
        if (r != LB_ERR)
            ShowSelection(hwnd, s);
        return r;
    }
    case CB_GETITEMHEIGHT:
        return int(wParam) == -1 ? s.fieldHeight : ToList(s, LB_GETITEMHEIGHT, wParam);
    case CB_SETITEMHEIGHT:
        // All items have one height, so the index is dropped and 0 is sent; -1 means the field
        // instead.
        if (int(wParam) != -1)
            return ToList(s, LB_SETITEMHEIGHT, 0, lParam);
        if (LOWORD(DWORD_PTR(lParam)) == 0)
            return CB_ERR;
        s.fieldHeight = LOWORD(DWORD_PTR(lParam));
        FitField(hwnd, s);
        return CB_OKAY;
    case CB_SHOWDROPDOWN:
        if (wParam)
            Drop(hwnd, s);
        else
            CloseUp(hwnd, s, true);
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return s.dropped;
    case CB_GETDROPPEDCONTROLRECT: {
        if (!lParam)
            return CB_ERR;
        RECT wr;
        GetWindowRect(hwnd, &wr);
        // The rectangle covers the field with the dropped list below it: a window from 100 to 124
        // with a list of 96 ends at 220.
        wr.bottom += s.listHeight;
        *reinterpret_cast<RECT*>(lParam) = wr;
        return TRUE;
    }
    case CB_SETEXTENDEDUI:
        s.extendedUI = wParam != 0;
        return CB_OKAY;
    case CB_GETEXTENDEDUI:
        return s.extendedUI;
    case CB_GETEDITSEL:
        return s.edit ? SendMessage(s.edit, EM_GETSEL, wParam, lParam) : CB_ERR;
    case CB_SETEDITSEL:
        if (!s.edit)
            return CB_ERR;
        // The casts to short keep the sign: 0xFFFF in the high word becomes -1, which EM_SETSEL
        // takes as the end of the text, where 65535 would be a position.
        SendMessage(s.edit, EM_SETSEL, WPARAM(short(LOWORD(DWORD_PTR(lParam)))),
                    LPARAM(short(HIWORD(DWORD_PTR(lParam)))));
        return TRUE;
    case CB_LIMITTEXT:
        if (!s.edit)
            return CB_ERR;
        SendMessage(s.edit, EM_LIMITTEXT, wParam, 0);
        return TRUE;
    default:
        return CB_ERR;
    }
}

void Command(HWND hwnd, ComboState& s, WPARAM wParam, LPARAM lParam)
{
    // A menu or accelerator command has a null lParam, so the edit box is tested for null as well;
    // otherwise such a command would match a combo box without one.
    auto from = reinterpret_cast<HWND>(lParam);
    WORD code = HIWORD(DWORD(wParam));
    if (from == s.list && code == LBN_SELCHANGE) {
        // The field is brought up to date first, so a parent that reads the text on CBN_SELCHANGE
        // gets the new item.
        ShowSelection(hwnd, s);
        Notify(hwnd, CBN_SELCHANGE);
    } else if (from == s.edit && s.edit) {
        switch (code) {
        case EN_CHANGE:
            if (!s.settingText)
                Notify(hwnd, CBN_EDITCHANGE);
            break;
        case EN_UPDATE:
            if (!s.settingText)
                Notify(hwnd, CBN_EDITUPDATE);
            break;
        case EN_SETFOCUS:
            Notify(hwnd, CBN_SETFOCUS);
            break;
        case EN_KILLFOCUS:
            Notify(hwnd, CBN_KILLFOCUS);
            break;
        default:
            break;
        }
    }
}

} // namespace

ComboState* ComboStateOf(HWND hwnd)
{
    return StateObject<ComboState>(hwnd);
}

LRESULT ToList(const ComboState& s, UINT message, WPARAM wParam, LPARAM lParam)
{
    return SendMessage(s.list, message, wParam, lParam);
}

std::string ItemText(const ComboState& s, int index)
{
    LRESULT length = ToList(s, LB_GETTEXTLEN, WPARAM(index));
    if (length == LB_ERR)
        return {};
    // LB_GETTEXT also writes a terminating null, which needs one byte more: "abc" takes 4 and is
    // cut back to 3. An index that does not exist has already given an empty string.
    std::string text(size_t(length) + 1, '\0');
    ToList(s, LB_GETTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(size_t(length));
    return text;
}

void SetEditText(ComboState& s, const std::string& text)
{
    // SetWindowText makes the edit box send EN_UPDATE and EN_CHANGE before it returns. While the
    // flag is set, Command does not pass them on, so the parent gets no CBN_EDITCHANGE for text
    // set here.
    s.settingText = true;
    SetWindowText(s.edit, text.c_str());
    s.settingText = false;
}

// Copies the list's selection into shownSelection and the edit box. Paint and GetText read
// shownSelection and never ask the list which item is selected, so code that changes the list's
// selection must have this run afterwards.
void ShowSelection(HWND hwnd, ComboState& s)
{
    int selected = int(ToList(s, LB_GETCURSEL));
    s.shownSelection = selected;
    if (s.edit) {
        SetEditText(s, selected >= 0 ? ItemText(s, selected) : std::string());
        SendMessage(s.edit, EM_SETSEL, 0, -1);
    }
    InvalidateRect(hwnd, nullptr, TRUE);
}

LRESULT ComboBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* s = new ComboState;
        // WS_VSCROLL asks for a scroll bar in the list, not on the field.
        LONG_PTR style = GetWindowLongPtr(hwnd, GWL_STYLE);
        // The bits are removed this early so that the frame is worked out without scroll bars; the
        // wish is kept for Create.
        s->listScrollBar = style & WS_VSCROLL;
        SetWindowLongPtr(hwnd, GWL_STYLE, style & ~LONG_PTR(WS_VSCROLL | WS_HSCROLL));
        AttachState(hwnd, s);
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    ComboState* s = ComboStateOf(hwnd);
    if (message == WM_NCDESTROY) {
        FreeState(hwnd, s);
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    // Messages can arrive before WM_NCCREATE has attached a state.
    if (!s)
        return DefWindowProc(hwnd, message, wParam, lParam);
    // ComboMessage answers the whole range, with CB_ERR for what it does not know, so these never
    // reach DefWindowProc.
    if (message >= CB_GETEDITSEL && message <= CB_SETDROPPEDWIDTH)
        return ComboMessage(hwnd, *s, message, wParam, lParam);
    LRESULT result = 0;
    if (HandleFontMessage(hwnd, message, wParam, lParam, result)) {
        if (message == WM_SETFONT) {
            if (s->edit)
                SendMessage(s->edit, WM_SETFONT, wParam, lParam);
            SendMessage(s->list, WM_SETFONT, wParam, lParam);
            // An owner-drawn field keeps the height its parent gave.
            if (!s->ownerDrawn) {
                s->fieldHeight = FieldHeight(hwnd);
                FitField(hwnd, *s);
            }
        }
        return result;
    }
    switch (message) {
    case WM_CREATE:
        Create(hwnd, *s, *reinterpret_cast<const CREATESTRUCT*>(lParam));
        return s->list ? 0 : -1;
    case WM_DESTROY:
        // A dropped list may hold the mouse capture, which is given up before the list is
        // destroyed.
        if (s->dropped && GetCapture() == s->list)
            ReleaseCapture();
        s->dropped = false;
        if (IsWindow(s->list))
            DestroyWindow(s->list);
        s->list = nullptr;
        return 0;
    case WM_WINDOWPOSCHANGING: {
        // The height asked for holds the field and the list; the field keeps its own height.
        auto* wp = reinterpret_cast<WINDOWPOS*>(lParam);
        // With a field of 24, a request for 124 stores a list of 100 and becomes 24. A request no
        // taller than the field leaves listHeight alone, which is how FitField can resize without
        // touching it.
        if (s->fieldHeight > 0 && !(wp->flags & SWP_NOSIZE)) {
            if (wp->cy > s->fieldHeight)
                s->listHeight = wp->cy - s->fieldHeight;
            wp->cy = s->fieldHeight;
        }
        return 0;
    }
    case WM_SIZE:
        PlaceEdit(hwnd, *s);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        return PaintWith(hwnd, [&](HDC hdc) { Paint(hwnd, hdc, *s); });
    case WM_ENABLE:
        if (s->edit)
            EnableWindow(s->edit, BOOL(wParam));
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS | DialogCode(*s, lParam);
    case WM_SETFOCUS:
        if (s->edit) {
            // The edit box reports the focus through EN_SETFOCUS, and Command passes it on, so
            // returning here keeps the parent from hearing CBN_SETFOCUS twice.
            SetFocus(s->edit);
            return 0;
        }
        s->focused = true;
        InvalidateRect(hwnd, nullptr, TRUE);
        Notify(hwnd, CBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        if (s->edit)
            return 0;
        s->focused = false;
        CloseUp(hwnd, *s, false);
        InvalidateRect(hwnd, nullptr, TRUE);
        Notify(hwnd, CBN_KILLFOCUS);
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (ComboKey(hwnd, *s, message, int(wParam)))
            return 0;
        break;
    case WM_CHAR:
        // A letter selects the next item that begins with it.
        if (!s->edit)
            ToList(*s, WM_CHAR, wParam, lParam);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (GetFocus() != hwnd && GetFocus() != s->edit)
            SetFocus(hwnd);
        POINT p{short(LOWORD(DWORD_PTR(lParam))), short(HIWORD(DWORD_PTR(lParam)))};
        RECT button = ButtonRect(hwnd);
        // Without an edit box a click anywhere opens or closes the list; with one only the button
        // does.
        if (!s->edit || PtInRect(&button, p))
            ToggleDropDown(hwnd, *s);
        return 0;
    }
    case WM_SETTEXT:
        return SetText(hwnd, *s, lParam);
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        return GetText(*s, message, wParam, lParam);
    case WM_COMMAND:
        Command(hwnd, *s, wParam, lParam);
        return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
        // The edit box's colours are the parent's to choose.
        return SendMessage(GetParent(hwnd), message, wParam, lParam);
    case WM_DRAWITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
        return PassItemMessage(hwnd, message, wParam, lParam);
    default:
        break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace win::controls
