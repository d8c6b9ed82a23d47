/*
 * Loads plug-in modules, shares them through one table and drops the idle ones. Get passes a name
 * through ResolvePluginModule and looks its real path up in the table; when it is not there, it
 * opens the file, fetches the two required exports and adds an entry. Later calls go through the
 * stored function pointers. FreeUnused takes out the entries whose server reports itself idle. The
 * mutex guards the map, and a module object lives on while a caller still holds its shared_ptr.
 */
#include "platform/com/ServerModule.h"

#include "platform/com/PluginFolder.h"

#include "platform/base/Trace.h"

#include <dlfcn.h>
#include <map>
#include <mutex>
#include <vector>

namespace win::com {

namespace {

struct Table
{
    std::mutex mutex;
    // std::less<> lets IsLoaded search by string_view without building a string.
    std::map<std::string, std::shared_ptr<ServerModule>, std::less<>> modules;
};

Table& TheTable()
{
    // Never destroyed: modules stay mapped until the process ends.
    static Table* table = new Table;
    return *table;
}

void Trace(const std::string& text)
{
    if (trace::Enabled())
        trace::Write("com: " + text);
}

template <typename Fn> Fn Export(void* handle, const char* name)
{
    return reinterpret_cast<Fn>(::dlsym(handle, name));
}

} // namespace

ServerModule::ServerModule(std::string path, void* handle, LPFNGETCLASSOBJECT getClassObject,
                           LPFNCANUNLOADNOW canUnloadNow)
    : m_path(std::move(path)), m_handle(handle), m_getClassObject(getClassObject),
      m_canUnloadNow(canUnloadNow)
{
}

// Gives back the one dlopen reference taken in Get; copying is barred, so it is not given back
// twice.
ServerModule::~ServerModule()
{
    if (m_handle)
        ::dlclose(m_handle);
}

HRESULT ServerModule::Get(std::string_view name, std::shared_ptr<ServerModule>& module)
{
    module.reset();
    const PluginModule resolved = ResolvePluginModule(name);
    switch (resolved.check) {
    case PluginCheck::Inside:
        break;
    case PluginCheck::Missing:
        Trace("no module \"" + std::string(name) + "\"");
        return CO_E_DLLNOTFOUND;
    case PluginCheck::Outside:
    case PluginCheck::NotAFile:
        Trace("refused module outside the plug-in folder: \"" + std::string(name) + "\"");
        return E_ACCESSDENIED;
    }

    Table& table = TheTable();
    // The lock stays held from the search to the insertion, so two threads asking for the same
    // file cannot both load it. The key is the real path, so a symbolic link and its target share
    // one entry.
    std::lock_guard lock(table.mutex);
    if (auto found = table.modules.find(resolved.path); found != table.modules.end()) {
        module = found->second;
        return S_OK;
    }
    // Unloading only forgets a module, its code stays mapped: its static state, a thread or a
    // callback it left behind may outlive its last object.
    void* handle = ::dlopen(resolved.path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle) {
        const char* error = ::dlerror();
        Trace("cannot load \"" + resolved.path + "\": " + (error ? error : "?"));
        return CO_E_DLLNOTFOUND;
    }
    const auto getClassObject = Export<LPFNGETCLASSOBJECT>(handle, "DllGetClassObject");
    const auto canUnloadNow = Export<LPFNCANUNLOADNOW>(handle, "DllCanUnloadNow");
    if (!getClassObject || !canUnloadNow) {
        Trace("\"" + resolved.path + "\" lacks DllGetClassObject or DllCanUnloadNow");
        ::dlclose(handle);
        return CO_E_ERRORINDLL;
    }
    // The constructor is private, so std::make_shared could not reach it.
    module.reset(new ServerModule(resolved.path, handle, getClassObject, canUnloadNow));
    table.modules.emplace(resolved.path, module);
    return S_OK;
}

void ServerModule::FreeUnused()
{
    Table& table = TheTable();
    std::vector<std::shared_ptr<ServerModule>> loaded;
    {
        std::lock_guard lock(table.mutex);
        for (const auto& [path, module] : table.modules)
            loaded.push_back(module);
    }
    // The servers are asked outside the lock: their answer may create or release objects.
    std::vector<std::shared_ptr<ServerModule>> idle;
    for (const auto& module : loaded) {
        if (module->CanUnloadNow() == S_OK)
            idle.push_back(module);
    }
    // These copies go before the lock is taken, since one may be the last reference if another
    // thread has dropped the module meanwhile.
    loaded.clear();
    {
        std::lock_guard lock(table.mutex);
        for (const auto& module : idle)
            table.modules.erase(module->path());
    }
    // The last references go with idle, outside the lock: dlclose runs the modules' destructors.
}

bool ServerModule::IsLoaded(std::string_view realPath)
{
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    return table.modules.find(realPath) != table.modules.end();
}

HRESULT ServerModule::GetClassObject(REFCLSID clsid, REFIID riid, void** object) const
{
    return m_getClassObject(clsid, riid, object);
}

HRESULT ServerModule::CanUnloadNow() const
{
    return m_canUnloadNow();
}

HRESULT ServerModule::CallExport(const char* name) const
{
    // Looked up on each call, because Get does not require the registration exports and a module
    // may load without them.
    const auto call = Export<LPFNREGISTERSERVER>(m_handle, name);
    if (!call)
        return CO_E_ERRORINDLL;
    return call();
}

HRESULT ServerModule::Register() const
{
    return CallExport("DllRegisterServer");
}

HRESULT ServerModule::Unregister() const
{
    return CallExport("DllUnregisterServer");
}

HRESULT RegisterServerModule(std::string_view name, bool unregister, std::string* realPath)
{
    std::shared_ptr<ServerModule> module;
    if (HRESULT hr = ServerModule::Get(name, module); FAILED(hr))
        return hr;
    // Set before the export runs, so the caller has the path even when that call fails; it is
    // untouched when Get fails.
    if (realPath)
        *realPath = module->path();
    return unregister ? module->Unregister() : module->Register();
}

} // namespace win::com
