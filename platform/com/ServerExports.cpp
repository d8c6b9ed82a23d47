/*
 * Carries out three of a server module's exports over its table of classes. ServerGetClassObject
 * hands the request to the first entry with the class id, while ServerRegister and
 * ServerUnregister go through the entries and write or remove their registry records.
 */
#include "platform/com/ServerExports.h"

namespace win::com {

HRESULT ServerGetClassObject(std::span<const ServerClass> classes, REFCLSID clsid, REFIID riid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    for (const ServerClass& c : classes) {
        if (c.clsid == clsid)
            return c.getClassObject(riid, object);
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT ServerRegister(std::span<const ServerClass> classes)
{
    if (classes.empty())
        return S_OK;
    // The table's own address leads ModulePathOf to the file of the module that holds it.
    const std::string module = ModulePathOf(classes.data());
    if (module.empty())
        return SELFREG_E_CLASS;
    for (const ServerClass& c : classes) {
        // A null typeName or progId becomes "", as a string_view cannot be built from null.
        if (FAILED(RegisterInprocServer(c.clsid, c.typeName ? c.typeName : "", c.progId ? c.progId : "",
                                        module)))
            return SELFREG_E_CLASS;
    }
    return S_OK;
}

HRESULT ServerUnregister(std::span<const ServerClass> classes)
{
    // A failure is remembered while the remaining classes are still removed; ServerRegister stops
    // at the first one.
    HRESULT result = S_OK;
    for (const ServerClass& c : classes) {
        if (FAILED(UnregisterInprocServer(c.clsid, c.progId ? c.progId : "")))
            result = SELFREG_E_CLASS;
    }
    return result;
}

} // namespace win::com
