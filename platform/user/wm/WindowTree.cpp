// The window tree: parents, owners, siblings in z-order, re-parenting and enumeration.

#include "platform/base/StrCase.h"
#include "platform/user/wm/WmInternal.h"

#include <algorithm>
#include <cstring>

namespace win {

using namespace wm;

namespace {

// Children (or top-level windows for the desktop) in z-order, top first.
std::vector<HWND> ChildrenOf(HWND parent)
{
    // The list is returned by value, so callers can walk it with the lock released while callbacks
    // create, destroy or reorder windows.
    Lock lock = LockState();
    if (!parent || IsDesktop(parent))
        return GetState().topLevels;
    WmWindow* w = Find(parent);
    return w ? w->children : std::vector<HWND>{};
}

bool ClassMatches(HWND hwnd, LPCSTR className)
{
    if (!className)
        return true;
    // A class may be given as an atom in place of a string pointer; it has to be compared as a
    // number and never read as text.
    if (IS_INTRESOURCE(className))
        return GetClassLong(hwnd, GCW_ATOM) == reinterpret_cast<uintptr_t>(className);
    char name[256];
    GetClassName(hwnd, name, sizeof name);
    return EqualsNoCase(name, className);
}

bool TextMatches(HWND hwnd, LPCSTR text)
{
    if (!text)
        return true;
    int n = GetWindowTextLength(hwnd);
    std::string buffer(size_t(n) + 1, '\0');
    GetWindowText(hwnd, buffer.data(), n + 1);
    // Cuts at the first terminator, because the text read may be shorter than the length asked
    // for: with length 10 and 7 characters written, the 11-character buffer shrinks to 7.
    buffer.resize(std::strlen(buffer.c_str()));
    return EqualsNoCase(buffer, text);
}

// Visits each window before its descendants. A false from the callback unwinds through every level
// and ends the whole walk.
bool EnumTree(const std::vector<HWND>& list, WNDENUMPROC proc, LPARAM lParam)
{
    for (HWND h : list) {
        // An earlier callback may have destroyed this window, since the list is a copy.
        if (!IsWindow(h))
            continue;
        if (!proc(h, lParam))
            return false;
        // Children are fetched after the callback has run, so its changes to them are seen.
        if (!EnumTree(ChildrenOf(h), proc, lParam))
            return false;
    }
    return true;
}

} // namespace

HWND GetDesktopWindow()
{
    return DesktopHandle();
}

HWND SetParent(HWND hwnd, HWND newParent)
{
    // A top-level window is recorded with a null parent, so the desktop handle is turned into null
    // first.
    if (IsDesktop(newParent))
        newParent = nullptr;
    bool wasVisible, wasActive, becameChild;
    HWND oldParent;
    {
        LockedWindow w(hwnd);
        if (!w || (newParent && !LockedWindow(newParent)))
            return nullptr;
        // Walks up from the new parent. Meeting the window itself, at once or higher up, would
        // close a loop in the parent chain, and walks such as IsVisible would never end.
        for (WmWindow* p = Find(newParent); p; p = Find(p->parent))
            if (p == w.get()) {
                SetLastError(ERROR_INVALID_PARAMETER);
                return nullptr;
            }
        oldParent = w->parent;
        wasVisible = IsVisible(*w);
        wasActive = GetState().active == hwnd;
        becameChild = newParent != nullptr;
        // Must come before the move: the rectangle is still in the old parent's client
        // coordinates.
        if (wasVisible) {
            if (WmWindow* old = Find(oldParent))
                InvalidateParentArea(*old, w->rect);
        }
        ForgetVisibleRegions(*w);
        // SiblingList chooses the list by the current parent, so the window leaves it before the
        // parent field changes.
        std::erase(SiblingList(*w), hwnd);
        w->parent = newParent;
        w->owner = nullptr;
        if (newParent) {
            Find(newParent)->children.insert(Find(newParent)->children.begin(), hwnd);
            // Only top-level windows keep a surface of their own.
            w->surface.reset();
        } else {
            ZOrderInsert(*w, (ExStyleOf(hwnd) & WS_EX_TOPMOST) ? HWND_TOPMOST : HWND_TOP);
        }
        ForgetVisibleRegions(*w);
        if (IsVisible(*w))
            InvalidateLocked(*w, nullptr, kRedrawAll);
    }
    // The state lock has been released by now, as activation may send messages.
    detail::SetWindowParentLink(hwnd, newParent, becameChild);
    // A child cannot stay the active window, so activation passes to another one.
    if (wasActive && becameChild)
        Activate(NextActiveCandidate(hwnd), WA_ACTIVE);
    NotifyWindowsChanged();
    // Null is kept for failure; a window that was top-level reports the desktop as its old parent.
    return oldParent ? oldParent : DesktopHandle();
}

HWND GetWindow(HWND hwnd, UINT cmd)
{
    // The desktop is answered from the top-level list and only has children: no siblings, no
    // owner.
    if (IsDesktop(hwnd)) {
        if (cmd != GW_CHILD)
            return nullptr;
        Lock lock = LockState();
        auto& tops = GetState().topLevels;
        return tops.empty() ? nullptr : tops.front();
    }
    LockedWindow w(hwnd);
    if (!w)
        return nullptr;
    switch (cmd) {
    case GW_CHILD:
        return w->children.empty() ? nullptr : w->children.front();
    case GW_OWNER:
        return w->parent ? nullptr : w->owner;
    case GW_ENABLEDPOPUP:
        // The list runs top first, so the highest visible, enabled window owned directly by this
        // one wins.
        for (HWND h : GetState().topLevels) {
            WmWindow* o = Find(h);
            if (o && o->owner == hwnd && IsVisible(*o) && IsEnabled(*o))
                return h;
        }
        return nullptr;
    default:
        break;
    }
    // The remaining commands need the window's place among its siblings. With A, B, C from the
    // top, next of A is B, while next of C and previous of A are null.
    const std::vector<HWND>& list = SiblingList(*w);
    auto it = std::find(list.begin(), list.end(), hwnd);
    if (it == list.end())
        return nullptr;
    switch (cmd) {
    case GW_HWNDFIRST:
        return list.front();
    case GW_HWNDLAST:
        return list.back();
    case GW_HWNDNEXT:
        return it + 1 == list.end() ? nullptr : *(it + 1);
    case GW_HWNDPREV:
        return it == list.begin() ? nullptr : *(it - 1);
    default:
        return nullptr;
    }
}

HWND GetTopWindow(HWND hwnd)
{
    return GetWindow(hwnd ? hwnd : DesktopHandle(), GW_CHILD);
}

HWND GetNextWindow(HWND hwnd, UINT cmd)
{
    return GetWindow(hwnd, cmd);
}

HWND GetAncestor(HWND hwnd, UINT flags)
{
    Lock lock = LockState();
    WmWindow* w = Find(hwnd);
    if (!w)
        return nullptr;
    switch (flags) {
    case GA_PARENT:
        return w->parent ? w->parent : DesktopHandle();
    case GA_ROOT:
        return TopLevelOf(w)->hwnd;
    case GA_ROOTOWNER: {
        WmWindow* r = TopLevelOf(w);
        // Alternates between climbing to the top-level window and stepping to its owner. A dialog
        // owned by a child of window M ends at M. An owner that no longer exists stops the climb.
        while (r && r->owner && Find(r->owner))
            r = TopLevelOf(Find(r->owner));
        return r ? r->hwnd : nullptr;
    }
    default:
        return nullptr;
    }
}

HWND GetLastActivePopup(HWND hwnd)
{
    Lock lock = LockState();
    WmWindow* w = Find(hwnd);
    if (!w)
        return nullptr;
    if (w->lastActivePopup) {
        WmWindow* p = Find(w->lastActivePopup);
        if (p && IsVisible(*p) && IsEnabled(*p))
            return p->hwnd;
    }
    // Without a usable popup the window itself is the answer.
    return hwnd;
}

BOOL IsChild(HWND parent, HWND hwnd)
{
    Lock lock = LockState();
    WmWindow* w = Find(hwnd);
    // Any depth of descent counts, but a window is not its own child, and owner links are not
    // followed.
    while (w && w->parent) {
        if (w->parent == parent)
            return TRUE;
        w = Find(w->parent);
    }
    return FALSE;
}

BOOL IsWindowVisible(HWND hwnd)
{
    Lock lock = LockState();
    if (IsDesktop(hwnd))
        return TRUE;
    WmWindow* w = Find(hwnd);
    return w && IsVisible(*w) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd)
{
    return (StyleOf(hwnd) & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd)
{
    return (StyleOf(hwnd) & WS_MAXIMIZE) ? TRUE : FALSE;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam)
{
    if (!proc)
        return FALSE;
    for (HWND h : ChildrenOf(nullptr))
        if (IsWindow(h) && !proc(h, lParam))
            return FALSE;
    return TRUE;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam)
{
    if (!proc)
        return FALSE;
    // A null parent lists top-level windows only, while the desktop handle goes on to EnumTree and
    // descends into their children too.
    if (!parent)
        return EnumWindows(proc, lParam);
    return EnumTree(ChildrenOf(parent), proc, lParam) ? TRUE : FALSE;
}

BOOL EnumThreadWindows(DWORD threadId, WNDENUMPROC proc, LPARAM lParam)
{
    if (!proc)
        return FALSE;
    for (HWND h : ChildrenOf(nullptr)) {
        if (!IsWindow(h) || GetWindowThreadProcessId(h, nullptr) != threadId)
            continue;
        if (!proc(h, lParam))
            return FALSE;
    }
    // Also reached when the thread has no top-level windows: only the callback's refusal or a null
    // callback gives FALSE.
    return TRUE;
}

HWND FindWindowEx(HWND parent, HWND childAfter, LPCSTR className, LPCSTR windowName)
{
    std::vector<HWND> list = ChildrenOf(parent);
    auto it = list.begin();
    if (childAfter) {
        // The search resumes just below childAfter, so passing the last result back finds the next
        // match. A window that is not a direct child of this parent ends it with null.
        it = std::find(list.begin(), list.end(), childAfter);
        if (it == list.end())
            return nullptr;
        ++it;
    }
    for (; it != list.end(); ++it)
        if (IsWindow(*it) && ClassMatches(*it, className) && TextMatches(*it, windowName))
            return *it;
    return nullptr;
}

HWND GetDlgItem(HWND dialog, int id)
{
    // Looks at direct children only; when ids repeat, the one highest in z-order is returned.
    for (HWND h : ChildrenOf(dialog))
        if (GetWindowLongPtr(h, GWLP_ID) == id)
            return h;
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd)
{
    return static_cast<int>(GetWindowLongPtr(hwnd, GWLP_ID));
}

} // namespace win
