/*
 * Keeps two sorts of tables from handles to framework objects: one process-wide map of permanent
 * windows behind a mutex, and per-thread maps of temporary objects, which need no lock. The
 * permanent map refers to windows that others own, while the temporary maps own their objects. A
 * temporary object is made when its handle is first asked for and handed out again until the
 * thread clears its maps or drops it, so such a pointer must not be kept beyond that.
 */
#include "platform/framework/HandleMaps.h"

#include "platform/framework/CDC.h"
#include "platform/framework/CGdiObject.h"
#include "platform/framework/CMenu.h"
#include "platform/framework/CWnd.h"

#include <map>
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>
#include <utility>

namespace win::detail {
namespace {

struct PermanentWindows
{
    std::mutex mutex;
    std::unordered_map<HWND, CWnd*> map;
};

PermanentWindows& permanent()
{
    // Never deleted, so a window destroyed while the process exits can still unmap itself.
    static PermanentWindows* p = new PermanentWindows;
    return *p;
}

// The calling thread's temporary objects. Each is detached before it is deleted, so freeing it
// leaves its handle alone.
struct TempMaps
{
    std::unordered_map<HWND, std::unique_ptr<CWnd>> windows;
    std::unordered_map<HDC, std::unique_ptr<CDC>> dcs;
    std::unordered_map<HMENU, std::unique_ptr<CMenu>> menus;
    std::map<std::pair<HGDIOBJ, std::type_index>, std::unique_ptr<CGdiObject>> objects;

    void clear()
    {
        // Moved out first: a destructor must not find a half-cleared map.
        auto w = std::move(windows);
        auto d = std::move(dcs);
        auto o = std::move(objects);
        auto m = std::move(menus);
        for (auto& [h, menu] : m)
            menu->Detach();
        for (auto& [h, wnd] : w)
            wnd->m_hWnd = nullptr;
        for (auto& [h, dc] : d)
            dc->Detach();
        for (auto& [key, obj] : o)
            obj->Detach();
    }
    ~TempMaps() { clear(); }
};

TempMaps& temps()
{
    thread_local TempMaps t;
    return t;
}

} // namespace

bool MapPermanentWindow(HWND hWnd, CWnd* wnd)
{
    PermanentWindows& p = permanent();
    std::lock_guard lock(p.mutex);
    // An existing entry is left alone: the first object keeps the handle and the second caller
    // gets false.
    return p.map.emplace(hWnd, wnd).second;
}

void UnmapPermanentWindow(HWND hWnd, const CWnd* wnd)
{
    PermanentWindows& p = permanent();
    std::lock_guard lock(p.mutex);
    auto it = p.map.find(hWnd);
    // The object is compared too, so a window that lost the handle to another cannot remove the
    // other's entry.
    if (it != p.map.end() && it->second == wnd)
        p.map.erase(it);
}

CWnd* LookupPermanentWindow(HWND hWnd)
{
    if (!hWnd)
        return nullptr;
    PermanentWindows& p = permanent();
    std::lock_guard lock(p.mutex);
    auto it = p.map.find(hWnd);
    return it == p.map.end() ? nullptr : it->second;
}

CWnd* TemporaryWindow(HWND hWnd)
{
    if (!hWnd)
        return nullptr;
    auto& slot = temps().windows[hWnd];
    if (!slot) {
        slot = std::make_unique<CWnd>();
        // Set directly, because Attach would make the window permanent.
        slot->m_hWnd = hWnd;
    }
    return slot.get();
}

CDC* TemporaryDC(HDC hDC)
{
    if (!hDC)
        return nullptr;
    auto& slot = temps().dcs[hDC];
    if (!slot) {
        slot = std::make_unique<CDC>();
        slot->Attach(hDC);
    }
    return slot.get();
}

bool HasTemporaryDC(HDC hDC)
{
    return temps().dcs.contains(hDC);
}

void DropTemporaryDC(HDC hDC)
{
    auto& dcs = temps().dcs;
    auto it = dcs.find(hDC);
    if (it == dcs.end())
        return;
    // Taken out before the erase, which would otherwise delete the object with its handle still
    // attached.
    std::unique_ptr<CDC> dc = std::move(it->second);
    dcs.erase(it);
    dc->Detach();
}

CMenu* TemporaryMenu(HMENU hMenu)
{
    if (!hMenu)
        return nullptr;
    auto& slot = temps().menus[hMenu];
    if (!slot) {
        slot = std::make_unique<CMenu>();
        slot->Attach(hMenu);
    }
    return slot.get();
}

CGdiObject* TemporaryGdiObject(HGDIOBJ hObject, const std::type_info& type, CGdiObject* (*make)())
{
    if (!hObject)
        return nullptr;
    // The class is part of the key: one handle asked for as two classes gets two objects, each of
    // the class its caller named.
    auto& slot = temps().objects[{hObject, std::type_index(type)}];
    if (!slot) {
        slot.reset(make());
        slot->Attach(hObject);
    }
    return slot.get();
}

void DeleteTempMaps()
{
    temps().clear();
}

} // namespace win::detail
