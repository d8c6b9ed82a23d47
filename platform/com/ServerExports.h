#pragma once
// What an in-process server module needs for its four exports. The module lists its classes and
// defines the exports with these helpers:
//
//     static const win::com::ServerClass kClasses[] = {
//         {CLSID_Sample, "Sample Object", "Sample.Object.1", &win::com::GetFactoryOf<CSample>},
//     };
//     ZX_COM_EXPORT win::HRESULT DllGetClassObject(win::REFCLSID clsid, win::REFIID riid, void** object)
//     {
//         return win::com::ServerGetClassObject(kClasses, clsid, riid, object);
//     }
//     ZX_COM_EXPORT win::HRESULT DllCanUnloadNow() { return win::com::ServerCanUnloadNow(); }
//     ZX_COM_EXPORT win::HRESULT DllRegisterServer() { return win::com::ServerRegister(kClasses); }
//     ZX_COM_EXPORT win::HRESULT DllUnregisterServer() { return win::com::ServerUnregister(kClasses); }
//
// The module is built with hidden visibility (ComServer.cmake), so these four are all it shows.

#include "platform/com/ClassFactory.h"
#include "platform/com/Registration.h"

#include <span>

#define ZX_COM_EXPORT extern "C" __attribute__((visibility("default")))

ZX_COM_EXPORT win::HRESULT DllGetClassObject(win::REFCLSID clsid, win::REFIID riid, void** object);
ZX_COM_EXPORT win::HRESULT DllCanUnloadNow();
ZX_COM_EXPORT win::HRESULT DllRegisterServer();
ZX_COM_EXPORT win::HRESULT DllUnregisterServer();

namespace win::com {

struct ServerClass
{
    const CLSID& clsid;
    const char* typeName;
    const char* progId; // nullptr or "" when the class has none
    HRESULT (*getClassObject)(REFIID riid, void** object);
};

// The factory of the class; CLASS_E_CLASSNOTAVAILABLE for a class the module does not serve.
HRESULT ServerGetClassObject(std::span<const ServerClass> classes, REFCLSID clsid, REFIID riid,
                             void** object);

// S_OK when no object of this module is alive and no server lock is held, else S_FALSE.
[[gnu::visibility("hidden")]] inline HRESULT ServerCanUnloadNow()
{
    return ModuleIsIdle() ? S_OK : S_FALSE;
}

// Writes the class record of every class, naming the module that holds the classes table (so
// the table must be the module's own). SELFREG_E_CLASS when a record cannot be written.
HRESULT ServerRegister(std::span<const ServerClass> classes);
// Removes them again; SELFREG_E_CLASS when one cannot be removed.
HRESULT ServerUnregister(std::span<const ServerClass> classes);

} // namespace win::com
