// Z-order within a sibling list (top first): where a window goes for an insert-after handle, the
// band of topmost windows at the top of the top-level list, and owned windows kept above their
// owner.

#include "platform/user/wm/WmInternal.h"

#include <algorithm>

namespace win::wm {

namespace {

bool IsTopmost(HWND hwnd)
{
    return (ExStyleOf(hwnd) & WS_EX_TOPMOST) != 0;
}

void SetTopmost(HWND hwnd, bool on)
{
    DWORD ex = ExStyleOf(hwnd);
    DWORD want = on ? (ex | WS_EX_TOPMOST) : (ex & ~WS_EX_TOPMOST);
    if (want != ex)
        SetWindowLong(hwnd, GWL_EXSTYLE, LONG(want));
}

// Index of the first window of the list that is not topmost.
size_t FirstNonTopmost(const std::vector<HWND>& list)
{
    size_t i = 0;
    while (i < list.size() && IsTopmost(list[i]))
        ++i;
    return i;
}

// The index just below insertAfter; the top when it is not in the list.
size_t IndexBelow(const std::vector<HWND>& list, HWND insertAfter)
{
    auto it = std::find(list.begin(), list.end(), insertAfter);
    return it == list.end() ? 0 : size_t(it - list.begin()) + 1;
}

// Children have no topmost band: HWND_TOPMOST and HWND_NOTOPMOST put them on top.
size_t ChildIndexFor(const std::vector<HWND>& list, HWND insertAfter)
{
    if (insertAfter == HWND_BOTTOM)
        return list.size();
    if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST)
        return 0;
    return IndexBelow(list, insertAfter);
}

// For a top-level window the special handles also set or clear WS_EX_TOPMOST.
size_t TopLevelIndexFor(const std::vector<HWND>& list, HWND hwnd, HWND insertAfter)
{
    if (insertAfter == HWND_TOPMOST) {
        SetTopmost(hwnd, true);
        return 0;
    }
    if (insertAfter == HWND_NOTOPMOST) {
        SetTopmost(hwnd, false);
        return FirstNonTopmost(list);
    }
    if (insertAfter == HWND_TOP)
        return IsTopmost(hwnd) ? 0 : FirstNonTopmost(list);
    if (insertAfter == HWND_BOTTOM) {
        SetTopmost(hwnd, false);
        return list.size();
    }
    // A window never goes above the topmost band unless it is topmost itself.
    size_t at = IndexBelow(list, insertAfter);
    return IsTopmost(hwnd) ? std::min(at, FirstNonTopmost(list)) : std::max(at, FirstNonTopmost(list));
}

// Windows owned by owner (and by them), in list order.
void CollectOwned(const std::vector<HWND>& list, HWND owner, std::vector<HWND>& out)
{
    for (HWND h : list) {
        WmWindow* o = Find(h);
        if (o && o->owner == owner && std::find(out.begin(), out.end(), h) == out.end()) {
            out.push_back(h);
            CollectOwned(list, h, out);
        }
    }
}

// Owned windows stay above their owner.
void LiftOwned(std::vector<HWND>& list, HWND owner)
{
    std::vector<HWND> owned;
    CollectOwned(list, owner, owned);
    if (owned.empty())
        return;
    for (HWND h : owned)
        std::erase(list, h);
    auto pos = std::find(list.begin(), list.end(), owner);
    list.insert(pos, owned.begin(), owned.end());
}

} // namespace

void ZOrderInsert(WmWindow& w, HWND insertAfter)
{
    std::vector<HWND>& list = SiblingList(w);
    if (w.parent) {
        // The siblings below the old place and below the new one see the window differently.
        ForgetVisibleRegions(w);
        std::erase(list, w.hwnd);
        list.insert(list.begin() + long(ChildIndexFor(list, insertAfter)), w.hwnd);
        ForgetVisibleRegions(w);
        return;
    }
    // Top-level windows draw into surfaces of their own: their order shapes no visible region.
    std::erase(list, w.hwnd);
    list.insert(list.begin() + long(TopLevelIndexFor(list, w.hwnd, insertAfter)), w.hwnd);
    LiftOwned(list, w.hwnd);
}

bool HoldsZOrderPlace(const WmWindow& w, HWND insertAfter)
{
    const std::vector<HWND>& list = SiblingList(w);
    bool topLevel = !w.parent;
    if (insertAfter == HWND_TOP) {
        if (!list.empty() && list.front() == w.hwnd)
            return true;
        if (!topLevel || IsTopmost(w.hwnd))
            return false;
        size_t first = FirstNonTopmost(list);
        return first < list.size() && list[first] == w.hwnd;
    }
    // At the bottom already, unless HWND_BOTTOM would also take it out of the topmost band.
    if (insertAfter == HWND_BOTTOM)
        return !list.empty() && list.back() == w.hwnd && !(topLevel && IsTopmost(w.hwnd));
    return false;
}

} // namespace win::wm
