#pragma once
// The registry of window classes. A class cannot be unregistered while windows of it exist,
// so each class counts its windows (a window takes a count when it is created and gives it
// back when it is destroyed).

#include "platform/user/core/WinUser.h"

#include <memory>
#include <string>
#include <vector>

namespace win::detail {

struct WindowClass
{
    ATOM atom = 0;
    std::string name;
    std::string menuName;
    bool hasMenuName = false;
    // lpszClassName and lpszMenuName point into name and menuName. The fields that
    // SetClassLongPtr may change are read and written under the registry's lock.
    mutable WNDCLASSEX info;
    mutable std::vector<BYTE> extra; // the class's extra bytes
    mutable int windowCount = 0;     // guarded by the registry's lock
};

class ClassRegistry
{
public:
    static ATOM add(const WNDCLASSEX& wc);
    static bool remove(LPCSTR className);
    // The class, or null; copies its description (names point into the registry).
    static std::shared_ptr<const WindowClass> find(LPCSTR className);
    // Finds the class and counts one more window of it, under one lock.
    static std::shared_ptr<const WindowClass> acquire(LPCSTR className);
    static void release(const WindowClass& cls);
    // True when className (a name or an atom) names this class.
    static bool matches(const WindowClass& cls, LPCSTR className);
    // A copy of the description, taken under the registry's lock.
    static WNDCLASSEX infoOf(const WindowClass& cls);
    // Reads or writes a class field by GCL_/GCLP_ index or extra-byte offset, under the
    // registry's lock; false for a bad index.
    static bool accessLong(const WindowClass& cls, int index, size_t width, const LONG_PTR* newValue,
                           LONG_PTR& oldValue);
};

} // namespace win::detail
