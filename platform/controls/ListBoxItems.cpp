// The items of the list box: adding in order or sorted (by text without case, or by asking the
// owner), deleting with WM_DELETEITEM, searching, and the messages that read and write them.

#include "platform/base/StrCase.h"
#include "platform/controls/ListBoxModel.h"

#include <cstring>
#include <utility>

namespace win::controls {
namespace {

UINT OwnerType(const ListState& s)
{
    return s.combo ? ODT_COMBOBOX : ODT_LISTBOX;
}

UINT OwnerId(HWND hwnd, const ListState& s)
{
    return UINT(GetDlgCtrlID(s.combo ? s.combo : hwnd));
}

// The owner hears of every item that goes from an owner-drawn list, and of items with data
// from any list, so that it can free what the data stands for.
void SendDeleteItem(HWND hwnd, const ListState& s, int index)
{
    const ListItem& item = s.items[size_t(index)];
    if (!OwnerDrawn(hwnd) && item.data == 0)
        return;
    DELETEITEMSTRUCT d;
    d.CtlType = OwnerType(s);
    d.CtlID = OwnerId(hwnd, s);
    d.itemID = UINT(index);
    d.hwndItem = hwnd;
    d.itemData = item.data;
    SendMessage(s.owner, WM_DELETEITEM, WPARAM(d.CtlID), reinterpret_cast<LPARAM>(&d));
}

// Asks the owner how an item that is not in the list (its data) sorts against an item of it.
int CompareWithOwner(HWND hwnd, const ListState& s, ULONG_PTR data, int existing)
{
    COMPAREITEMSTRUCT c;
    c.CtlType = OwnerType(s);
    c.CtlID = OwnerId(hwnd, s);
    c.hwndItem = hwnd;
    c.itemID1 = UINT(-1);
    c.itemData1 = data;
    c.itemID2 = UINT(existing);
    c.itemData2 = s.items[size_t(existing)].data;
    return int(SendMessage(s.owner, WM_COMPAREITEM, WPARAM(c.CtlID), reinterpret_cast<LPARAM>(&c)));
}

// Where a new item goes in a sorted list: after every item that sorts before it or alike.
int SortedPosition(HWND hwnd, const ListState& s, const ListItem& item)
{
    bool strings = HasStrings(hwnd);
    int low = 0, high = int(s.items.size());
    while (low < high) {
        int mid = (low + high) / 2;
        int order = strings ? CompareNoCase(item.text, s.items[size_t(mid)].text)
                            : CompareWithOwner(hwnd, s, item.data, mid);
        if (order < 0)
            high = mid;
        else
            low = mid + 1;
    }
    return low;
}

LRESULT Insert(HWND hwnd, ListState& s, int index, ListItem item)
{
    s.items.insert(s.items.begin() + index, std::move(item));
    if (s.selected >= index)
        ++s.selected;
    if (s.caret >= index)
        ++s.caret;
    UpdateScrollBar(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
    return index;
}

void Delete(HWND hwnd, ListState& s, int index)
{
    SendDeleteItem(hwnd, s, index);
    s.items.erase(s.items.begin() + index);
    if (s.selected == index)
        s.selected = -1;
    else if (s.selected > index)
        --s.selected;
    if (s.caret > index || s.caret >= int(s.items.size()))
        --s.caret;
    int top = s.top;
    s.top = 0;
    SetTop(hwnd, s, top);
    UpdateScrollBar(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
}

} // namespace

void ResetItems(HWND hwnd, ListState& s)
{
    for (int i = 0; i < int(s.items.size()); ++i)
        SendDeleteItem(hwnd, s, i);
    s.items.clear();
    s.selected = s.caret = -1;
    s.top = 0;
    UpdateScrollBar(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Searches from the item after start (from the first when start is -1), wrapping around; text
// lists compare without case (a prefix or the whole text); lists without strings ask the owner
// when sorted and compare the data otherwise.
LRESULT FindItem(HWND hwnd, const ListState& s, int start, LPARAM key, bool exact)
{
    int n = int(s.items.size());
    if (n == 0)
        return LB_ERR;
    bool strings = HasStrings(hwnd);
    std::string_view wanted = strings && key ? reinterpret_cast<LPCSTR>(key) : "";
    int from = (start < 0 || start >= n) ? 0 : start + 1;
    for (int k = 0; k < n; ++k) {
        int i = (from + k) % n;
        const ListItem& item = s.items[size_t(i)];
        bool match;
        if (!strings && (ListStyle(hwnd) & LBS_SORT))
            match = CompareWithOwner(hwnd, s, ULONG_PTR(key), i) == 0;
        else if (!strings)
            match = item.data == ULONG_PTR(key);
        else if (exact)
            match = EqualsNoCase(item.text, wanted);
        else
            match = item.text.size() >= wanted.size() &&
                    EqualsNoCase(std::string_view(item.text).substr(0, wanted.size()), wanted);
        if (match)
            return i;
    }
    return LB_ERR;
}

LRESULT ItemMessage(HWND hwnd, ListState& s, UINT message, WPARAM wParam, LPARAM lParam)
{
    int n = int(s.items.size());
    int index = int(wParam);
    switch (message) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
        ListItem item;
        if (HasStrings(hwnd))
            item.text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
        else
            item.data = ULONG_PTR(lParam);
        if (message == LB_ADDSTRING) {
            int at = (ListStyle(hwnd) & LBS_SORT) ? SortedPosition(hwnd, s, item) : n;
            return Insert(hwnd, s, at, std::move(item));
        }
        if (index == -1)
            index = n;
        if (index < 0 || index > n)
            return LB_ERR;
        return Insert(hwnd, s, index, std::move(item));
    }
    case LB_DELETESTRING:
        if (!ValidItem(s, index))
            return LB_ERR;
        Delete(hwnd, s, index);
        return LRESULT(s.items.size());
    case LB_RESETCONTENT:
        ResetItems(hwnd, s);
        return 0;
    case LB_GETCOUNT:
        return n;
    case LB_GETTEXT:
    case LB_GETTEXTLEN: {
        if (!ValidItem(s, index))
            return LB_ERR;
        const ListItem& item = s.items[size_t(index)];
        if (!HasStrings(hwnd)) {
            if (message == LB_GETTEXT && lParam)
                std::memcpy(reinterpret_cast<void*>(lParam), &item.data, sizeof item.data);
            return LRESULT(sizeof item.data);
        }
        if (message == LB_GETTEXT && lParam)
            std::memcpy(reinterpret_cast<char*>(lParam), item.text.c_str(), item.text.size() + 1);
        return LRESULT(item.text.size());
    }
    case LB_GETITEMDATA:
        return ValidItem(s, index) ? LRESULT(s.items[size_t(index)].data) : LB_ERR;
    case LB_SETITEMDATA:
        if (!ValidItem(s, index))
            return LB_ERR;
        s.items[size_t(index)].data = ULONG_PTR(lParam);
        return TRUE;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
        return FindItem(hwnd, s, index, lParam, message == LB_FINDSTRINGEXACT);
    default:
        return LB_ERR;
    }
}

} // namespace win::controls
