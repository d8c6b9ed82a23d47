// Creation by CLSID: the platform's own classes first; else the class record names the module
// and the plug-in folder decides whether it may be loaded at all.

#include "platform/com/Com.h"

#include "platform/com/ComObject.h"

#include "platform/com/BuiltInClasses.h"
#include "platform/com/Registration.h"
#include "platform/com/ServerModule.h"

namespace win {

namespace {

// The factory of a built-in class: it makes the class's objects through the table's function.
class BuiltInClassFactory final : public com::ComObject<IClassFactory>
{
public:
    explicit BuiltInClassFactory(com::BuiltInFactory make) : m_make(make) {}

    HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        return m_make(riid, object);
    }

    HRESULT LockServer(BOOL) override { return S_OK; } // the platform is never unloaded

private:
    com::BuiltInFactory m_make;
};

} // namespace

HRESULT CoGetClassObject(REFCLSID clsid, DWORD clsctx, void*, REFIID riid, void** object)
{
    if (!object)
        return E_INVALIDARG;
    *object = nullptr;
    if (!(clsctx & CLSCTX_INPROC_SERVER))
        return REGDB_E_CLASSNOTREG;
    if (com::BuiltInFactory make = com::FindBuiltInClass(clsid))
        return com::CreateComObject<BuiltInClassFactory>(riid, object, make);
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
