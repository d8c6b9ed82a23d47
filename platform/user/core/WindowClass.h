#pragma once
// The registry of window classes. A class cannot be unregistered while windows of it exist,
// so each class counts its windows (a window takes a count when it is created and gives it
// back when it is destroyed).

#include "platform/user/core/WinUser.h"

#include <memory>
#include <string>

namespace win::detail {

struct WindowClass
{
    ATOM atom = 0;
    std::string name;
    std::string menuName;
    bool hasMenuName = false;
    WNDCLASSEX info;             // lpszClassName and lpszMenuName point into name and menuName
    mutable int windowCount = 0; // guarded by the registry's lock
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
};

} // namespace win::detail
