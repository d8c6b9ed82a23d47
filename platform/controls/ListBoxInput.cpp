// Keyboard, mouse and scroll-bar input of the list box.

#include "platform/controls/ListBoxModel.h"

#include <algorithm>

namespace win::controls {

// Each movement key only works out a target index, and the single MoveSelection at the end applies
// it. Space and unhandled keys return before that call, so they never move the selection.
void ListKeyDown(HWND hwnd, ListState& s, int vk)
{
    int n = int(s.items.size());
    if (n == 0)
        return;
    // Stays -1 when there is neither a focus item nor a selection; the cases below must cope with
    // that.
    int at = s.caret >= 0 ? s.caret : s.selected;
    bool columns = MultiColumn(hwnd);
    // Left and Right step a column's worth of rows in a multi-column list, one item otherwise.
    int sideways = columns ? RowsPerColumn(hwnd, s) : 1;
    // Paging in one column keeps one item in common between pages: with 10 visible items the step
    // is 9. The minimum of 1 keeps the key working when only one item fits.
    int page = columns ? VisibleCount(hwnd, s) : std::max(1, VisibleCount(hwnd, s) - 1);
    int target;
    switch (vk) {
    case VK_UP:
        target = std::max(0, at - 1);
        break;
    case VK_LEFT:
        target = std::max(0, at - sideways);
        break;
    case VK_DOWN:
        target = at < 0 ? 0 : std::min(n - 1, at + 1);
        break;
    case VK_RIGHT:
        // Without the test for -1, five rows per column would give -1 + 5 = 4 and skip the first
        // four items.
        target = at < 0 ? 0 : std::min(n - 1, at + sideways);
        break;
    case VK_PRIOR:
        target = std::max(0, at - page);
        break;
    case VK_NEXT:
        target = std::min(n - 1, std::max(0, at) + page);
        break;
    case VK_HOME:
        target = 0;
        break;
    case VK_END:
        target = n - 1;
        break;
    case VK_SPACE:
        if (MultipleSelection(hwnd) && at >= 0)
            ToggleItem(hwnd, s, at);
        return;
    default:
        return;
    }
    MoveSelection(hwnd, s, target, true);
}

// A typed character selects the next item that begins with it.
void ListChar(HWND hwnd, ListState& s, WPARAM ch)
{
    if (ch < 0x20 || ch > 0xFF || !HasStrings(hwnd))
        return;
    std::string prefix(1, char(ch));
    // The search begins after the current item and wraps round to it last, so repeating a letter
    // cycles through its matches: with Apple, Avocado, Banana and the caret on 0, "a" goes to 1,
    // then back to 0.
    LRESULT found = FindItem(hwnd, s, s.caret >= 0 ? s.caret : s.selected,
                             reinterpret_cast<LPARAM>(prefix.c_str()), false);
    if (found != LB_ERR)
        MoveSelection(hwnd, s, int(found), true);
}

void ListButtonDown(HWND hwnd, ListState& s, UINT message, LPARAM lParam)
{
    if (GetFocus() != hwnd)
        SetFocus(hwnd);
    bool outside = false;
    int index = ItemAt(hwnd, s, PointOf(lParam), &outside);
    // ItemAt answers the nearest item even for a point outside, so the index alone doesn't prove a
    // hit.
    if (!outside && index >= 0) {
        if (MultipleSelection(hwnd)) {
            MoveCaret(hwnd, s, index);
            ToggleItem(hwnd, s, index);
        } else {
            MoveSelection(hwnd, s, index, true);
        }
    }
    // Set even when the press hit no item, so a drag may start in the blank area. ListDrag
    // requires both this flag and the capture.
    s.tracking = true;
    SetCapture(hwnd);
    if (message == WM_LBUTTONDBLCLK && !outside && index >= 0)
        NotifyOwner(hwnd, s, LBN_DBLCLK);
}

// Dragging with the button down moves the selection along, scrolling past either end.
void ListDrag(HWND hwnd, ListState& s, LPARAM lParam)
{
    // The test for an empty list also protects the clamp below, whose upper bound would otherwise
    // be -1, under its lower bound.
    if (!s.tracking || GetCapture() != hwnd || MultipleSelection(hwnd) || s.items.empty())
        return;
    POINT p = PointOf(lParam);
    if (MultiColumn(hwnd)) {
        MoveSelection(hwnd, s, ItemAt(hwnd, s, p, nullptr), true);
        return;
    }
    int visible = VisibleCount(hwnd, s);
    int target;
    // With top 4, 10 visible items and a height of 16, y = 40 gives item 6, y = -1 gives 3 and y =
    // 165 gives 14. The last two lie just out of view, so MoveSelection scrolls to them.
    if (p.y < 0)
        target = s.top - 1;
    else if (p.y >= visible * s.itemHeight)
        target = s.top + visible;
    else
        target = s.top + p.y / s.itemHeight;
    target = std::clamp(target, 0, int(s.items.size()) - 1);
    MoveSelection(hwnd, s, target, true);
}

// Scroll-bar actions: a step is an item, or a column in a multi-column list (whose scroll bar
// counts columns).
void ListScroll(HWND hwnd, ListState& s, WPARAM wParam)
{
    bool columns = MultiColumn(hwnd);
    int step = columns ? RowsPerColumn(hwnd, s) : 1;
    // Counted in items: 5 rows and 3 visible columns make a page of 15.
    int page = step * (columns ? VisibleColumns(hwnd, s) : VisibleCount(hwnd, s));
    switch (LOWORD(wParam)) {
    case SB_LINEUP:
        SetTop(hwnd, s, s.top - step);
        break;
    case SB_LINEDOWN:
        SetTop(hwnd, s, s.top + step);
        break;
    case SB_PAGEUP:
        SetTop(hwnd, s, s.top - page);
        break;
    case SB_PAGEDOWN:
        SetTop(hwnd, s, s.top + page);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        // The thumb position is in scroll-bar units, so column 2 with 5 rows per column becomes
        // item 10.
        SetTop(hwnd, s, short(HIWORD(wParam)) * step);
        break;
    case SB_TOP:
        SetTop(hwnd, s, 0);
        break;
    case SB_BOTTOM:
        SetTop(hwnd, s, int(s.items.size()));
        break;
    default:
        break;
    }
}

} // namespace win::controls
