// The clipboard: opened by one window at a time, holding global memory blocks by format. Text
// crosses to and from the display's clipboard through the presenter.

#include "platform/user/wm/WmInternal.h"

#include <cstring>
#include <map>

namespace win {

using namespace wm;

namespace {

// Holds the clipboard as a map from format to global memory block, along with the thread that
// opened it and the window that owns it. Setting, emptying and fetching data need OpenClipboard
// first, on the same thread. CloseClipboard passes changed contents on to the presenter as text,
// while TakeDisplayText works the other way and replaces the contents when the display holds
// different text. This state is used under the shared lock, which is released before messages and
// change notices go out.
struct ClipboardState
{
    bool open = false;
    DWORD openThread = 0;
    HWND openedBy = nullptr;
    HWND owner = nullptr;
    // The map owns its blocks and frees them when they are emptied, replaced or superseded by
    // display text. A null handle can be stored, so the frees test for it.
    std::map<UINT, HANDLE> data;
    bool changed = false;
    std::map<std::string, UINT> registered;
    UINT nextFormat = 0xC000;
};

ClipboardState& Clip()
{
    static auto* c = new ClipboardState;
    return *c;
}

bool OpenedHere()
{
    ClipboardState& c = Clip();
    // Goes by thread and not by window, so a clipboard opened with a null window counts too. The
    // caller holds the lock.
    return c.open && c.openThread == GetCurrentThreadId();
}

std::string TextOf(HANDLE h)
{
    auto* p = static_cast<const char*>(GlobalLock(h));
    if (!p)
        return std::string();
    size_t n = GlobalSize(h);
    // The block size bounds the search for the terminator: a 16-byte block with "abc" and a zero
    // gives 3 characters, and one without a zero gives all 16.
    std::string s(p, strnlen(p, n));
    GlobalUnlock(h);
    return s;
}

HANDLE BlockOf(const std::string& text)
{
    // One byte more than the text for the terminator, so 5 characters take 6 bytes.
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, text.size() + 1);
    if (!h)
        return nullptr;
    std::memcpy(GlobalLock(h), text.c_str(), text.size() + 1);
    GlobalUnlock(h);
    return h;
}

// Takes text that another program put on the display's clipboard (locked).
void TakeDisplayText()
{
    std::string text;
    if (!PresenterClipboardText(text))
        return;
    ClipboardState& c = Clip();
    auto it = c.data.find(CF_TEXT);
    // Equal text leaves everything as it is; replacing it would drop the other formats and the
    // owner.
    if (it != c.data.end() && TextOf(it->second) == text)
        return;
    for (auto& [f, h] : c.data)
        if (h)
            GlobalFree(h);
    c.data.clear();
    c.data[CF_TEXT] = BlockOf(text);
    c.owner = nullptr;
}

} // namespace

namespace wm {

void ClipboardWindowGone(HWND hwnd)
{
    Lock lock = LockState();
    ClipboardState& c = Clip();
    // Only the reference to the window goes; the clipboard stays open for its thread.
    if (c.openedBy == hwnd && c.open)
        c.openedBy = nullptr;
    if (c.owner == hwnd)
        c.owner = nullptr;
}

} // namespace wm

BOOL OpenClipboard(HWND owner)
{
    Lock lock = LockState();
    ClipboardState& c = Clip();
    // The thread that has it open may open it again, which just replaces openedBy. Opens are not
    // counted, so a single CloseClipboard ends them all.
    if (c.open && c.openThread != GetCurrentThreadId()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    c.open = true;
    c.openThread = GetCurrentThreadId();
    c.openedBy = owner;
    return TRUE;
}

BOOL CloseClipboard()
{
    std::string text;
    bool tell = false;
    {
        Lock lock = LockState();
        ClipboardState& c = Clip();
        if (!OpenedHere())
            return FALSE;
        c.open = false;
        c.openedBy = nullptr;
        // The notice goes out even when no text is stored, for instance after EmptyClipboard
        // alone, and then carries an empty string.
        if (c.changed) {
            c.changed = false;
            auto it = c.data.find(CF_TEXT);
            tell = true;
            if (it != c.data.end() && it->second)
                text = TextOf(it->second);
        }
    }
    if (tell)
        NotifyClipboardChanged(text);
    return TRUE;
}

BOOL EmptyClipboard()
{
    HWND oldOwner, newOwner;
    {
        Lock lock = LockState();
        ClipboardState& c = Clip();
        if (!OpenedHere()) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        oldOwner = c.owner;
        newOwner = c.openedBy;
    }
    // Sent without the lock and before the blocks are freed, so the old owner hears of it while
    // its data is still there.
    if (oldOwner && oldOwner != newOwner && IsWindow(oldOwner))
        SendMessage(oldOwner, WM_DESTROYCLIPBOARD, 0, 0);
    Lock lock = LockState();
    ClipboardState& c = Clip();
    for (auto& [f, h] : c.data)
        if (h)
            GlobalFree(h);
    c.data.clear();
    // This is the window given to OpenClipboard; if that was null, the clipboard has no owner.
    c.owner = newOwner;
    c.changed = true;
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data)
{
    Lock lock = LockState();
    ClipboardState& c = Clip();
    if (!OpenedHere()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    auto it = c.data.find(format);
    // Storing the same handle again must not free it, or the map would keep a dead block.
    if (it != c.data.end() && it->second && it->second != data)
        GlobalFree(it->second);
    c.data[format] = data;
    c.changed = true;
    return data;
}

HANDLE GetClipboardData(UINT format)
{
    Lock lock = LockState();
    ClipboardState& c = Clip();
    if (!OpenedHere()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    if (format == CF_TEXT || format == CF_OEMTEXT)
        TakeDisplayText();
    // CF_OEMTEXT is answered with the CF_TEXT block as it is, without conversion. The block still
    // belongs to the clipboard, so the caller must not free it.
    auto it = c.data.find(format == CF_OEMTEXT ? CF_TEXT : format);
    return it == c.data.end() ? nullptr : it->second;
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    Lock lock = LockState();
    if (format == CF_TEXT || format == CF_OEMTEXT)
        TakeDisplayText();
    ClipboardState& c = Clip();
    return c.data.count(format == CF_OEMTEXT ? CF_TEXT : format) ? TRUE : FALSE;
}

int CountClipboardFormats()
{
    Lock lock = LockState();
    TakeDisplayText();
    return int(Clip().data.size());
}

UINT EnumClipboardFormats(UINT format)
{
    Lock lock = LockState();
    ClipboardState& c = Clip();
    if (!OpenedHere())
        return 0;
    // Finds the first format above the given one: with 1 and 8 stored, 0 gives 1, 1 gives 8, and 8
    // gives 0, which ends the walk.
    auto it = c.data.upper_bound(format);
    return it == c.data.end() ? 0 : it->first;
}

HWND GetClipboardOwner()
{
    Lock lock = LockState();
    return Clip().owner;
}

HWND GetOpenClipboardWindow()
{
    Lock lock = LockState();
    return Clip().open ? Clip().openedBy : nullptr;
}

UINT RegisterClipboardFormat(LPCSTR name)
{
    if (!name || !*name)
        return 0;
    Lock lock = LockState();
    ClipboardState& c = Clip();
    // A name registered before gets the same number again, so separate callers can agree on a
    // format by name.
    auto it = c.registered.find(name);
    if (it != c.registered.end())
        return it->second;
    if (c.nextFormat == 0)
        return 0;
    // The first new name gets 0xC000, the next 0xC001.
    UINT f = c.nextFormat++;
    c.registered[name] = f;
    return f;
}

} // namespace win
