#pragma once
// Classes the platform itself provides (the web-browser control): creation by CLSID finds them
// here before it looks at the registry, so a registered module can never stand in for one, and
// nothing is loaded from disk for them. A test may put a fake under a class's CLSID.

#include "platform/com/Com.h"

namespace win::com {

// Makes one object of the class and gives its riid interface to *object.
using BuiltInFactory = HRESULT (*)(REFIID riid, void** object);

// Puts factory under clsid, replacing what was there; null removes the entry.
void SetBuiltInClass(REFCLSID clsid, BuiltInFactory factory);
// The factory under clsid, or null.
BuiltInFactory FindBuiltInClass(REFCLSID clsid);

} // namespace win::com
