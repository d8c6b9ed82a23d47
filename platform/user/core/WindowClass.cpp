/*
 * Keeps the process-wide registry of window classes, reachable by case-insensitive name or by
 * atom, and implements the class functions on top of it. One mutex guards both maps, the window
 * counts and the class fields that can change. Creating a window takes a count through acquire and
 * retiring it gives the count back through release; remove refuses while the count is above zero.
 * Class longs are addressed through a window but change the class record that its other windows
 * share. Since a window copies the procedure when it is created, a new class procedure reaches
 * only windows created later.
 */
#include "platform/user/core/WindowClass.h"

#include "platform/base/StrCase.h"
#include "platform/base/Utf8.h"
#include "platform/user/core/LongAccess.h"
#include "platform/user/core/Window.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace win::detail {

namespace {

// Atoms run from 0xC000 to 0xFFFF, which is 0x4000 or 16384 values, the same number freeAtom tries
// before it gives up.
constexpr ATOM kFirstAtom = 0xC000;
constexpr int kMaxExtraBytes = 4096;

// A class name parameter can carry an atom in place of a pointer; values up to 0xFFFF are taken as
// atoms. Null passes this test too, so callers that treat null differently check it first.
bool isAtom(LPCSTR name)
{
    return reinterpret_cast<uintptr_t>(name) <= 0xFFFF;
}

struct Registry
{
    std::mutex mutex;
    // The two maps share one record per class and must change together under the lock.
    std::map<std::string, std::shared_ptr<WindowClass>, LessNoCase> byName;
    std::map<ATOM, std::shared_ptr<WindowClass>> byAtom;
    ATOM nextAtom = kFirstAtom;

    // Caller holds the lock.
    std::shared_ptr<WindowClass> lookup(LPCSTR className)
    {
        if (!className)
            return nullptr;
        if (isAtom(className)) {
            auto it = byAtom.find(ATOM(reinterpret_cast<uintptr_t>(className)));
            return it == byAtom.end() ? nullptr : it->second;
        }
        auto it = byName.find(std::string_view(className));
        return it == byName.end() ? nullptr : it->second;
    }

    // Caller holds the lock. Atoms are not reused while their class is registered.
    ATOM freeAtom()
    {
        for (unsigned tries = 0; tries < 0x4000; ++tries) {
            ATOM a = nextAtom;
            // The counter moves on with each try, so an atom given back by an unregistered class
            // is not handed out again until the counter comes round. After 0xFFFF it returns to
            // 0xC000, since adding one would overflow to 0, the value that means failure.
            nextAtom = nextAtom == 0xFFFF ? kFirstAtom : ATOM(nextAtom + 1);
            if (!byAtom.count(a))
                return a;
        }
        return 0;
    }
};

// Never destroyed: windows may outlive static destruction on threads that end late.
Registry& registry()
{
    static Registry* r = new Registry;
    return *r;
}

} // namespace

ATOM ClassRegistry::add(const WNDCLASSEX& wc)
{
    // The atom test must come before the first character is read, because a small integer is not a
    // readable address. The size limits let the casts to size_t here and in CreateWindowEx work on
    // values from 0 to 4096.
    if (!wc.lpszClassName || isAtom(wc.lpszClassName) || !*wc.lpszClassName || !wc.lpfnWndProc ||
        wc.cbWndExtra < 0 || wc.cbClsExtra < 0 || wc.cbWndExtra > kMaxExtraBytes ||
        wc.cbClsExtra > kMaxExtraBytes) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    auto cls = std::make_shared<WindowClass>();
    cls->name = wc.lpszClassName;
    cls->info = wc;
    cls->info.cbSize = sizeof(WNDCLASSEX);
    if (wc.lpszMenuName && !isAtom(wc.lpszMenuName)) {
        cls->menuName = wc.lpszMenuName;
        cls->hasMenuName = true;
    }
    cls->extra.assign(size_t(wc.cbClsExtra), 0);
    // The caller's strings may go away after registration, so the description is pointed at the
    // record's own copies. This has to follow the assignments above, and the record must not be
    // copied or moved afterwards, or the pointers would still refer to the old strings. A menu
    // name that is an atom stays as given.
    cls->info.lpszClassName = cls->name.c_str();
    if (cls->hasMenuName)
        cls->info.lpszMenuName = cls->menuName.c_str();

    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // The comparison ignores case, so "Edit" blocks a later "EDIT". Testing before freeAtom keeps
    // a refused name from using up an atom.
    if (r.byName.count(cls->name)) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    cls->atom = r.freeAtom();
    if (!cls->atom) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    r.byAtom[cls->atom] = cls;
    r.byName[cls->name] = cls;
    return cls->atom;
}

bool ClassRegistry::remove(LPCSTR className)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // This shared pointer keeps the record alive through both erases. Without it the name used as
    // the second key could be freed too early, and className itself may point into that name.
    auto cls = r.lookup(className);
    if (!cls) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return false;
    }
    if (cls->windowCount > 0) {
        SetLastError(ERROR_CLASS_HAS_WINDOWS);
        return false;
    }
    r.byAtom.erase(cls->atom);
    r.byName.erase(cls->name);
    return true;
}

std::shared_ptr<const WindowClass> ClassRegistry::find(LPCSTR className)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    return r.lookup(className);
}

std::shared_ptr<const WindowClass> ClassRegistry::acquire(LPCSTR className)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto cls = r.lookup(className);
    // Counting under the same lock as the look-up leaves no gap in which remove could see a count
    // of zero and drop the class.
    if (cls)
        ++cls->windowCount;
    return cls;
}

// Must be called once for each successful acquire. An extra call would let the class go while
// windows still use it; a missing one would block remove for good.
void ClassRegistry::release(const WindowClass& cls)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    --cls.windowCount;
}

bool ClassRegistry::accessLong(const WindowClass& cls, int index, size_t width, const LONG_PTR* newValue,
                               LONG_PTR& oldValue)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    LongAccess access{newValue, oldValue};
    switch (index) {
    case GCLP_HBRBACKGROUND: return access.field(cls.info.hbrBackground);
    case GCLP_HCURSOR: return access.field(cls.info.hCursor);
    case GCLP_HICON: return access.field(cls.info.hIcon);
    case GCLP_HICONSM: return access.field(cls.info.hIconSm);
    case GCLP_HMODULE: return access.field(cls.info.hInstance);
    case GCLP_WNDPROC: return access.field(cls.info.lpfnWndProc);
    case GCL_STYLE: return access.field(cls.info.style);
    // The menu name's storage belongs to the class.
    case GCLP_MENUNAME: return access.readOnly(reinterpret_cast<LONG_PTR>(cls.info.lpszMenuName));
    // Both sizes are read-only because they describe storage already allocated: the class bytes in
    // add, the window bytes at each window's creation.
    case GCL_CBWNDEXTRA: return access.readOnly(cls.info.cbWndExtra);
    case GCL_CBCLSEXTRA: return access.readOnly(cls.info.cbClsExtra);
    case GCW_ATOM: return access.readOnly(cls.atom);
    default: return access.extraBytes(cls.extra, index, width);
    }
}

WNDCLASSEX ClassRegistry::infoOf(const WindowClass& cls)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    return cls.info;
}

bool ClassRegistry::matches(const WindowClass& cls, LPCSTR className)
{
    // No lock is needed, as atom and name do not change after registration. A null name becomes
    // atom 0, which no registered class has.
    if (isAtom(className))
        return ATOM(reinterpret_cast<uintptr_t>(className)) == cls.atom;
    return EqualsNoCase(cls.name, className);
}

} // namespace win::detail

namespace win {

using detail::ClassRegistry;

ATOM RegisterClass(const WNDCLASS* wc)
{
    if (!wc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // cbSize is left out here because add stamps it.
    WNDCLASSEX ex;
    ex.style = wc->style;
    ex.lpfnWndProc = wc->lpfnWndProc;
    ex.cbClsExtra = wc->cbClsExtra;
    ex.cbWndExtra = wc->cbWndExtra;
    ex.hInstance = wc->hInstance;
    ex.hIcon = wc->hIcon;
    ex.hCursor = wc->hCursor;
    ex.hbrBackground = wc->hbrBackground;
    ex.lpszMenuName = wc->lpszMenuName;
    ex.lpszClassName = wc->lpszClassName;
    return ClassRegistry::add(ex);
}

ATOM RegisterClassEx(const WNDCLASSEX* wc)
{
    if (!wc || wc->cbSize != sizeof(WNDCLASSEX)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return ClassRegistry::add(*wc);
}

// The instance is ignored: names are unique across the process, whichever module registered them.
BOOL UnregisterClass(LPCSTR className, HINSTANCE)
{
    return ClassRegistry::remove(className) ? TRUE : FALSE;
}

BOOL GetClassInfoEx(HINSTANCE, LPCSTR className, WNDCLASSEX* out)
{
    auto cls = ClassRegistry::find(className);
    if (!cls) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    // The shared pointer from find keeps the record valid if the class is unregistered between the
    // two calls. The names copied to the caller point into that record, so they last only as long
    // as it does. A null out turns the call into a test for existence.
    if (out)
        *out = ClassRegistry::infoOf(*cls);
    return TRUE;
}

namespace {

bool accessClassLong(HWND hwnd, int index, size_t width, const LONG_PTR* newValue, LONG_PTR& oldValue)
{
    std::shared_ptr<detail::Window> w = detail::Window::find(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    if (!ClassRegistry::accessLong(*w->cls, index, width, newValue, oldValue)) {
        SetLastError(ERROR_INVALID_INDEX);
        return false;
    }
    return true;
}

} // namespace

ULONG_PTR GetClassLongPtr(HWND hwnd, int index)
{
    // Zero means either a failure or a stored zero; the last error is set only for the failure.
    LONG_PTR old = 0;
    return accessClassLong(hwnd, index, sizeof(LONG_PTR), nullptr, old) ? ULONG_PTR(old) : 0;
}

ULONG_PTR SetClassLongPtr(HWND hwnd, int index, LONG_PTR value)
{
    LONG_PTR old = 0;
    return accessClassLong(hwnd, index, sizeof(LONG_PTR), &value, old) ? ULONG_PTR(old) : 0;
}

DWORD GetClassLong(HWND hwnd, int index)
{
    LONG_PTR old = 0;
    // The narrow width affects extra bytes only. A pointer-sized field is read whole and then cut
    // to its low 32 bits.
    return accessClassLong(hwnd, index, sizeof(LONG), nullptr, old) ? DWORD(old) : 0;
}

DWORD SetClassLong(HWND hwnd, int index, LONG value)
{
    LONG_PTR old = 0;
    // The accessor reads a full LONG_PTR through the pointer, so the value is widened first, sign
    // included: -1 stays -1.
    LONG_PTR v = value;
    return accessClassLong(hwnd, index, sizeof(LONG), &v, old) ? DWORD(old) : 0;
}

int GetClassName(HWND hwnd, LPSTR buffer, int size)
{
    std::shared_ptr<detail::Window> w = detail::Window::find(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    return CopyTextCut(w->cls->name, buffer, size);
}

BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS* out)
{
    WNDCLASSEX ex;
    if (!GetClassInfoEx(instance, className, &ex))
        return FALSE;
    if (out) {
        out->style = ex.style;
        out->lpfnWndProc = ex.lpfnWndProc;
        out->cbClsExtra = ex.cbClsExtra;
        out->cbWndExtra = ex.cbWndExtra;
        out->hInstance = ex.hInstance;
        out->hIcon = ex.hIcon;
        out->hCursor = ex.hCursor;
        out->hbrBackground = ex.hbrBackground;
        out->lpszMenuName = ex.lpszMenuName;
        out->lpszClassName = ex.lpszClassName;
    }
    return TRUE;
}

} // namespace win
