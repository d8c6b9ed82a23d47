// Files and text dropped on windows: WM_DROPFILES (WM_DROPTEXT) to a window that accepts them,
// with a drop handle that tells the files (the text) and the point.

#include "platform/base/HandleTable.h"
#include "platform/base/Utf8.h"
#include "platform/user/wm/Presenter.h"
#include "platform/user/wm/WmInternal.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace win {

using namespace wm;

namespace {

// Turns an injected drop of files or text into a posted message whose wParam is a handle, and
// answers queries on that handle until it is released. Posting climbs from the window at the point
// through its parents to one that accepts this kind of drop, and stores the entries with a point
// in that window's client coordinates. Both kinds share one handle table, so dropped text is
// simply the single entry of its drop. Once the message is posted, the receiver has to end with
// DragFinish, which removes the table entry.
struct Drop
{
    std::vector<std::string> files;
    POINT point{};
    bool inClient = false;
};

HandleTable<Drop>& Drops()
{
    static auto* table = new HandleTable<Drop>;
    return *table;
}

} // namespace

namespace wm {

HDROP MakeDrop(const std::vector<std::string>& files, POINT clientPoint, bool inClient)
{
    auto d = std::make_shared<Drop>();
    d->files = files;
    d->point = clientPoint;
    d->inClient = inClient;
    return reinterpret_cast<HDROP>(Drops().add(d));
}

namespace {

// Posts the drop to the window under the point, or its nearest ancestor, that accepts it.
bool PostDrop(POINT screen, const std::vector<std::string>& entries, UINT message,
              bool (*accepts)(const WmWindow&))
{
    HWND target = nullptr;
    POINT client{};
    bool inClient = false;
    {
        Lock lock = LockState();
        WmWindow* w = Find(WindowAtPoint(screen, nullptr));
        while (w && !accepts(*w))
            w = Find(w->parent);
        if (!w)
            return false;
        target = w->hwnd;
        POINT o = ClientOrigin(*w);
        client = POINT{screen.x - o.x, screen.y - o.y};
        // The right and bottom edges are exclusive: in a client area 100 wide, x 99 is inside and
        // x 100 is not. A drop on the frame is still delivered, only with inClient false.
        inClient = client.x >= 0 && client.y >= 0 && client.x < w->client.right - w->client.left &&
                   client.y < w->client.bottom - w->client.top;
    }
    HDROP drop = MakeDrop(entries, client, inClient);
    // When the post fails no receiver will ever release the handle, so it is released here.
    if (!PostMessage(target, message, reinterpret_cast<WPARAM>(drop), 0)) {
        DragFinish(drop);
        return false;
    }
    return true;
}

} // namespace

bool InjectDropFiles(POINT screen, const std::vector<std::string>& files)
{
    if (files.empty())
        return false;
    return PostDrop(screen, files, WM_DROPFILES,
                    [](const WmWindow& w) { return (ExStyleOf(w.hwnd) & WS_EX_ACCEPTFILES) != 0; });
}

bool InjectDropText(POINT screen, const std::string& text)
{
    return PostDrop(screen, {text}, WM_DROPTEXT, [](const WmWindow& w) { return w.acceptsText; });
}

} // namespace wm

void DragAcceptFiles(HWND hwnd, BOOL accept)
{
    DWORD ex = ExStyleOf(hwnd);
    SetWindowLong(hwnd, GWL_EXSTYLE, LONG(accept ? (ex | WS_EX_ACCEPTFILES) : (ex & ~WS_EX_ACCEPTFILES)));
}

void DragAcceptText(HWND hwnd, BOOL accept)
{
    Lock lock = LockState();
    if (WmWindow* w = Find(hwnd))
        w->acceptsText = accept != FALSE;
}

UINT DragQueryFile(HDROP drop, UINT index, LPSTR buffer, UINT size)
{
    auto d = Drops().find(reinterpret_cast<uintptr_t>(drop));
    if (!d)
        return 0;
    // This test must precede the range check, which would reject the value as an index.
    if (index == 0xFFFFFFFF)
        return UINT(d->files.size());
    if (index >= d->files.size())
        return 0;
    const std::string& name = d->files[index];
    if (!buffer)
        return UINT(name.size());
    // A size above INT_MAX would turn negative in the cast to int, hence the clamp.
    return UINT(CopyTextCut(name, buffer, int(std::min<UINT>(size, INT_MAX))));
}

// FALSE has two meanings: nothing to report, or a drop outside the client area, in which case the
// point is still written.
BOOL DragQueryPoint(HDROP drop, LPPOINT point)
{
    auto d = Drops().find(reinterpret_cast<uintptr_t>(drop));
    if (!d || !point)
        return FALSE;
    *point = d->point;
    return d->inClient ? TRUE : FALSE;
}

void DragFinish(HDROP drop)
{
    Drops().remove(reinterpret_cast<uintptr_t>(drop));
}

} // namespace win
