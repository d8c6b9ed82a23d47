// The list box: items with text or with item data only, in insertion or sorted order, single or
// multiple selection by keyboard and mouse with LBN_ notifications, a vertical scroll bar (a
// horizontal one for multi-column lists), and owner-drawn items of one height. This file holds
// the selection, the geometry messages and the window procedure; the item layout, the items,
// the input and the drawing have their own files.

#include "platform/controls/ListBoxModel.h"

#include <algorithm>

namespace win::controls {

DWORD ListStyle(HWND hwnd)
{
    return DWORD(GetWindowLongPtr(hwnd, GWL_STYLE));
}

// Variable-height lists count too, although the state holds a single height for all items.
bool OwnerDrawn(HWND hwnd)
{
    return ListStyle(hwnd) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE);
}

// Owner-drawn lists keep text only when asked to; without it an item is its data.
bool HasStrings(HWND hwnd)
{
    return !OwnerDrawn(hwnd) || (ListStyle(hwnd) & LBS_HASSTRINGS);
}

bool MultipleSelection(HWND hwnd)
{
    return ListStyle(hwnd) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL);
}

bool ValidItem(const ListState& s, int index)
{
    return index >= 0 && index < int(s.items.size());
}

// Keeps s.selected and the items' own flags in step, and returns whether anything changed so that
// the caller can decide about notifying. An index of -1 clears the selection; the validity tests
// below let either the old or the new index be -1.
bool SetSingle(HWND hwnd, ListState& s, int index)
{
    if (s.selected == index)
        return false;
    int old = s.selected;
    s.selected = index;
    if (ValidItem(s, old)) {
        s.items[size_t(old)].selected = false;
        RedrawItem(hwnd, s, old, ODA_SELECT);
    }
    if (ValidItem(s, index)) {
        s.items[size_t(index)].selected = true;
        RedrawItem(hwnd, s, index, ODA_SELECT);
    }
    return true;
}

void ToggleItem(HWND hwnd, ListState& s, int index)
{
    s.items[size_t(index)].selected = !s.items[size_t(index)].selected;
    RedrawItem(hwnd, s, index, ODA_SELECT);
    NotifyOwner(hwnd, s, LBN_SELCHANGE);
}

// Moves the focus item without selecting or scrolling; callers that need it in view call
// EnsureVisible themselves. Without the focus nothing is redrawn.
void MoveCaret(HWND hwnd, ListState& s, int index)
{
    if (s.caret == index)
        return;
    int old = s.caret;
    s.caret = index;
    if (s.focused) {
        RedrawItem(hwnd, s, old, ODA_FOCUS);
        RedrawItem(hwnd, s, index, ODA_FOCUS);
    }
}

namespace {

// Without LBS_NOINTEGRALHEIGHT a list box shows whole items only: it cuts its height.
void FitWholeItems(HWND hwnd, ListState& s)
{
    if ((ListStyle(hwnd) & LBS_NOINTEGRALHEIGHT) || s.combo || s.resizing || s.itemHeight <= 0)
        return;
    RECT client, window;
    GetClientRect(hwnd, &client);
    // With a client height of 100 and items of 16, 4 pixels are left over and the client shrinks
    // to 96, six whole items. A client no taller than one item is left alone, since cutting it
    // could leave no row.
    int extra = client.bottom % s.itemHeight;
    if (extra == 0 || client.bottom <= s.itemHeight)
        return;
    GetWindowRect(hwnd, &window);
    // SetWindowPos sends WM_SIZE before it returns, and that handler calls this function again;
    // the flag makes the inner call return at once.
    s.resizing = true;
    // SetWindowPos takes the outer size, so the surplus comes off the window height and the
    // borders keep theirs.
    SetWindowPos(hwnd, nullptr, 0, 0, window.right - window.left, window.bottom - window.top - extra,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    s.resizing = false;
}

// The item height must be settled before the last two calls, because both the scroll page and the
// whole-item fit are worked out from it.
void Create(HWND hwnd, ListState& s)
{
    s.owner = GetParent(hwnd);
    // Read from the style once, at creation; UpdateScrollBar does nothing for a list created
    // without the matching scroll style.
    s.wantsScrollBar = ListStyle(hwnd) & (MultiColumn(hwnd) ? WS_HSCROLL : WS_VSCROLL);
    s.itemHeight = TextItemHeight(hwnd);
    // A combo box's list gets its height from the combo box, which asks its own parent.
    if (OwnerDrawn(hwnd) && s.owner && !s.combo) {
        // Fixed-height items: the owner gives the height once.
        RECT rc;
        GetClientRect(hwnd, &rc);
        MEASUREITEMSTRUCT m;
        m.CtlType = ODT_LISTBOX;
        m.CtlID = UINT(GetDlgCtrlID(hwnd));
        m.itemWidth = UINT(MultiColumn(hwnd) ? ColumnWidth(hwnd, s) : int(rc.right));
        // Filled in beforehand, so an owner that does not answer leaves the text height in place.
        m.itemHeight = UINT(s.itemHeight);
        SendMessage(s.owner, WM_MEASUREITEM, WPARAM(m.CtlID), reinterpret_cast<LPARAM>(&m));
        // A height of zero from the owner becomes 1, as rows are counted by dividing by it.
        s.itemHeight = std::max(1, int(m.itemHeight));
    }
    UpdateScrollBar(hwnd, s);
    FitWholeItems(hwnd, s);
}

LRESULT SelectionMessage(HWND hwnd, ListState& s, UINT message, WPARAM wParam, LPARAM lParam)
{
    int n = int(s.items.size());
    bool multiple = MultipleSelection(hwnd);
    bool noSelection = ListStyle(hwnd) & LBS_NOSEL;
    switch (message) {
    case LB_SETCURSEL: {
        int index = int(wParam);
        // Index -1 passes this test because it means "clear the selection"; anything lower, or
        // past the last item, is refused.
        if (multiple || index < -1 || index >= n)
            return LB_ERR;
        if (index == -1) {
            SetSingle(hwnd, s, -1);
            return LB_ERR; // as the platform answers for -1
        }
        if (noSelection)
            return LB_ERR;
        // Selecting by message passes false for notify, so an owner that sets the selection gets
        // no LBN_SELCHANGE back from it.
        MoveSelection(hwnd, s, index, false);
        return index;
    }
    case LB_GETCURSEL:
        // With multiple selection the answer is the caret item, selected or not, and 0 when there
        // is no caret.
        if (multiple)
            return std::max(0, s.caret);
        return s.selected >= 0 ? s.selected : LB_ERR;
    case LB_SELECTSTRING: {
        if (multiple || noSelection)
            return LB_ERR;
        LRESULT found = FindItem(hwnd, s, int(wParam), lParam, false);
        // A miss leaves the old selection standing.
        if (found != LB_ERR)
            MoveSelection(hwnd, s, int(found), false);
        return found;
    }
    case LB_SETSEL: {
        // The parameters are the other way round from LB_SETCURSEL: the item is in lParam and the
        // new state in wParam. Index -1 applies the state to all items, and only those that really
        // change are redrawn.
        int index = int(lParam);
        if (!multiple || index < -1 || index >= n)
            return LB_ERR;
        for (int i = 0; i < n; ++i)
            if ((index == -1 || i == index) && s.items[size_t(i)].selected != (wParam != 0)) {
                s.items[size_t(i)].selected = wParam != 0;
                RedrawItem(hwnd, s, i, ODA_SELECT);
            }
        return LB_OKAY;
    }
    case LB_GETSEL: {
        int index = int(wParam);
        return ValidItem(s, index) ? LRESULT(s.items[size_t(index)].selected) : LB_ERR;
    }
    case LB_GETSELCOUNT:
        if (!multiple)
            return LB_ERR;
        return std::count_if(s.items.begin(), s.items.end(), [](const ListItem& i) { return i.selected; });
    case LB_GETSELITEMS: {
        if (!multiple)
            return LB_ERR;
        auto* out = reinterpret_cast<int*>(lParam);
        int written = 0;
        // Stops at the caller's capacity: with items 1, 3 and 4 selected and room for two, it
        // writes 1 and 3 and returns 2. A null buffer gives 0.
        for (int i = 0; i < n && written < int(wParam) && out; ++i)
            if (s.items[size_t(i)].selected)
                out[written++] = i;
        return written;
    }
    case LB_SETCARETINDEX: {
        int index = int(wParam);
        if (!ValidItem(s, index))
            return LB_ERR;
        MoveCaret(hwnd, s, index);
        EnsureVisible(hwnd, s, index);
        return LB_OKAY;
    }
    case LB_GETCARETINDEX:
        // Without a caret the selected item stands in, and without that, item 0.
        return s.caret >= 0 ? s.caret : std::max(0, s.selected);
    default:
        return LB_ERR;
    }
}

LRESULT GeometryMessage(HWND hwnd, ListState& s, UINT message, WPARAM wParam, LPARAM lParam)
{
    int n = int(s.items.size());
    int index = int(wParam);
    switch (message) {
    case LB_GETTOPINDEX:
        return s.top;
    case LB_SETTOPINDEX:
        // An empty list accepts index 0, so a caller can reset the top without asking for the
        // count first.
        if (!ValidItem(s, index) && !(n == 0 && index == 0))
            return LB_ERR;
        // SetTop clamps the index: in a single column of 20 items with 8 visible, asking for 15
        // gives 12, and the answer is still LB_OKAY.
        SetTop(hwnd, s, index);
        return LB_OKAY;
    case LB_GETITEMRECT: {
        if ((!ValidItem(s, index) && !(n == 0 && index == 0)) || !lParam)
            return LB_ERR;
        *reinterpret_cast<RECT*>(lParam) = ItemRect(hwnd, s, index);
        return LB_OKAY;
    }
    case LB_SETCOLUMNWIDTH:
        s.columnWidth = std::max(1, int(wParam));
        UpdateScrollBar(hwnd, s);
        // The furthest top column depends on how many columns fit, so the current top is clamped
        // again. SetTop repaints only when the top moves, hence the explicit repaint after it.
        SetTop(hwnd, s, s.top);
        InvalidateRect(hwnd, nullptr, TRUE);
        return LB_OKAY;
    case LB_GETITEMHEIGHT:
        return s.itemHeight;
    case LB_SETITEMHEIGHT: {
        // The height is in lParam and goes to the whole list; the index in wParam is not used.
        int height = LOWORD(DWORD_PTR(lParam));
        if (height <= 0 || height > 255)
            return LB_ERR;
        s.itemHeight = height;
        UpdateScrollBar(hwnd, s);
        InvalidateRect(hwnd, nullptr, TRUE);
        return LB_OKAY;
    }
    case LB_ITEMFROMPOINT: {
        bool outside = true;
        int found = ItemAt(hwnd, s, PointOf(lParam), &outside);
        // The low word is the nearest item and the high word is 1 when the point lies outside. Ten
        // items of 16 pixels in a client 200 high, unscrolled, give item 9 and 1 for y = 170. An
        // empty list gives 0 and 1.
        return LRESULT(DWORD(MAKELONG(WORD(std::max(0, found)), WORD(outside || found < 0))));
    }
    default:
        return LB_ERR;
    }
}

} // namespace

ListState* ListStateOf(HWND hwnd)
{
    return StateObject<ListState>(hwnd);
}

// The shared path for selecting an item: it moves the caret, selects where the style allows,
// scrolls the item into view and notifies if asked. An invalid index changes nothing, so clearing
// has to go through SetSingle.
void MoveSelection(HWND hwnd, ListState& s, int index, bool notify)
{
    if (!ValidItem(s, index))
        return;
    // The focus leaves the old item before the selection moves and reaches the new one after.
    int oldCaret = s.caret;
    if (oldCaret != index && s.focused && ValidItem(s, oldCaret)) {
        // No item has the caret during this redraw, so the old one is drawn without its focus
        // mark.
        s.caret = -1;
        RedrawItem(hwnd, s, oldCaret, ODA_FOCUS);
    }
    bool changed = false;
    // In a multiple-selection or LBS_NOSEL list only the caret moves, and no LBN_SELCHANGE
    // follows.
    if (!MultipleSelection(hwnd) && !(ListStyle(hwnd) & LBS_NOSEL))
        changed = SetSingle(hwnd, s, index);
    s.caret = index;
    if (oldCaret != index && s.focused)
        RedrawItem(hwnd, s, index, ODA_FOCUS);
    EnsureVisible(hwnd, s, index);
    // Sent last, so an owner that queries the list from its handler finds the selection, caret and
    // scroll position already updated.
    if (changed && notify)
        NotifyOwner(hwnd, s, LBN_SELCHANGE);
}

void NotifyOwner(HWND hwnd, const ListState& s, WORD code)
{
    // A drop-down list always tells its combo box; a list box only with LBS_NOTIFY.
    if (!s.owner || (!s.combo && !(ListStyle(hwnd) & LBS_NOTIFY)))
        return;
    NotifyWindow(s.owner, hwnd, code);
}

// The state lives from WM_NCCREATE to WM_NCDESTROY, and everything in between works on it. Font
// messages are tried first, then the LB_ range, then the window messages; what is left goes to
// DefWindowProc.
LRESULT ListBoxMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (message == WM_NCCREATE) {
        AttachState(hwnd, new ListState);
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    ListState* s = ListStateOf(hwnd);
    if (message == WM_NCDESTROY) {
        FreeState(hwnd, s);
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    // Messages can arrive before the state is attached or after it is freed; they get the default
    // handling.
    if (!s)
        return DefWindowProc(hwnd, message, wParam, lParam);
    if (HandleFontMessage(hwnd, message, wParam, lParam, result)) {
        // An owner-drawn list keeps the height its owner gave, whatever the font.
        if (message == WM_SETFONT && !OwnerDrawn(hwnd)) {
            s->itemHeight = TextItemHeight(hwnd);
            FitWholeItems(hwnd, *s);
            UpdateScrollBar(hwnd, *s);
            InvalidateRect(hwnd, nullptr, TRUE);
        }
        return result;
    }
    if (message >= LB_ADDSTRING && message <= LB_ITEMFROMPOINT) {
        switch (message) {
        case LB_ADDSTRING:
        case LB_INSERTSTRING:
        case LB_DELETESTRING:
        case LB_RESETCONTENT:
        case LB_GETCOUNT:
        case LB_GETTEXT:
        case LB_GETTEXTLEN:
        case LB_GETITEMDATA:
        case LB_SETITEMDATA:
        case LB_FINDSTRING:
        case LB_FINDSTRINGEXACT:
            return ItemMessage(hwnd, *s, message, wParam, lParam);
        case LB_GETTOPINDEX:
        case LB_SETTOPINDEX:
        case LB_GETITEMRECT:
        case LB_GETITEMHEIGHT:
        case LB_SETITEMHEIGHT:
        case LB_ITEMFROMPOINT:
        case LB_SETCOLUMNWIDTH:
            return GeometryMessage(hwnd, *s, message, wParam, lParam);
        default:
            // Any other message in the range ends up here too, and SelectionMessage answers LB_ERR
            // to those it does not know.
            return SelectionMessage(hwnd, *s, message, wParam, lParam);
        }
    }
    switch (message) {
    case WM_CREATE:
        Create(hwnd, *s);
        return 0;
    case WM_DESTROY:
        // The items go while the window and its state still exist; the state itself is freed
        // later, at WM_NCDESTROY.
        ResetItems(hwnd, *s);
        return 0;
    case WM_GETDLGCODE:
        // Inside a dialog this brings the arrow keys and typed characters to the list instead of
        // letting the dialog use them for navigation.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SIZE:
        FitWholeItems(hwnd, *s);
        UpdateScrollBar(hwnd, *s);
        // A taller window may leave the top too far down: with 20 items and top 12, growing from 8
        // to 10 visible rows pulls the top back to 10.
        SetTop(hwnd, *s, s->top);
        return 0;
    case WM_ERASEBKGND:
        // Claims the background as handled, so it is not filled before WM_PAINT, which would
        // flicker.
        return 1;
    case WM_PAINT:
        return PaintWith(hwnd, [&](HDC hdc) { PaintList(hwnd, hdc, *s); });
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_SETFOCUS:
        s->focused = true;
        RedrawItem(hwnd, *s, s->caret, ODA_FOCUS);
        // Goes straight to NotifyWindow rather than NotifyOwner, so focus changes are reported
        // even without LBS_NOTIFY.
        NotifyWindow(s->owner, hwnd, LBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        s->focused = false;
        RedrawItem(hwnd, *s, s->caret, ODA_FOCUS);
        NotifyWindow(s->owner, hwnd, LBN_KILLFOCUS);
        return 0;
    case WM_KEYDOWN:
        ListKeyDown(hwnd, *s, int(wParam));
        return 0;
    case WM_CHAR:
        ListChar(hwnd, *s, wParam);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        ListButtonDown(hwnd, *s, message, lParam);
        return 0;
    case WM_MOUSEMOVE:
        ListDrag(hwnd, *s, lParam);
        return 0;
    case WM_LBUTTONUP:
        if (s->tracking) {
            // Cleared before the release, because ReleaseCapture itself sends WM_CAPTURECHANGED.
            // That message also ends the drag when another window takes the capture.
            s->tracking = false;
            ReleaseCapture();
        }
        return 0;
    case WM_CAPTURECHANGED:
        s->tracking = false;
        return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
        ListScroll(hwnd, *s, wParam);
        return 0;
    case WM_MOUSEWHEEL: {
        // The cast to short keeps the sign: 240 is two notches forward and moves the top up six
        // items, -120 moves it down three. Less than a full notch counts as none.
        int notches = short(HIWORD(DWORD(wParam))) / WHEEL_DELTA;
        if (MultiColumn(hwnd))
            ScrollColumns(hwnd, *s, -notches);
        else
            SetTop(hwnd, *s, s->top - 3 * notches);
        return 0;
    }
    default:
        break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

LRESULT ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ListBoxMessage(hwnd, message, wParam, lParam);
}

} // namespace win::controls
