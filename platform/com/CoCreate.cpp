// Creation by CLSID: the class record names the module, the plug-in folder decides whether it
// may be loaded at all.

#include "platform/com/Com.h"

#include "platform/com/Registration.h"
#include "platform/com/ServerModule.h"

namespace win {

HRESULT CoGetClassObject(REFCLSID clsid, DWORD clsctx, void*, REFIID riid, void** object)
{
    if (!object)
        return E_INVALIDARG;
    *object = nullptr;
    if (!(clsctx & CLSCTX_INPROC_SERVER))
        return REGDB_E_CLASSNOTREG;
    const std::optional<std::string> path = com::InprocServerPath(clsid);
    if (!path)
        return REGDB_E_CLASSNOTREG;
    std::shared_ptr<com::ServerModule> module;
    if (HRESULT hr = com::ServerModule::Get(*path, module); FAILED(hr))
        return hr;
    return module->GetClassObject(clsid, riid, object);
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD clsctx, REFIID riid, void** object)
{
    if (!object)
        return E_INVALIDARG;
    *object = nullptr;
    IClassFactory* factory = nullptr;
    HRESULT hr =
        CoGetClassObject(clsid, clsctx, nullptr, IID_IClassFactory, reinterpret_cast<void**>(&factory));
    if (FAILED(hr))
        return hr;
    hr = factory->CreateInstance(outer, riid, object);
    factory->Release();
    return hr;
}

void CoFreeUnusedLibraries()
{
    com::ServerModule::FreeUnused();
}

} // namespace win
