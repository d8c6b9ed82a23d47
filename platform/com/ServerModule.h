#pragma once
// The in-process servers loaded into this process, one entry per module (by real path). A
// module is loaded only when its real path lies in the plug-in folder (PluginFolder.h), with its
// own symbols kept to itself (RTLD_LOCAL), and stays in the table until FreeUnused finds it idle.
// A module once loaded stays mapped (RTLD_NODELETE): whatever it left behind (static state, a
// thread, a callback) never points into unmapped code; loading it again finds it as it was.

#include "platform/com/Com.h"

#include <memory>
#include <string>
#include <string_view>

namespace win::com {

class ServerModule
{
public:
    ~ServerModule();
    ServerModule(const ServerModule&) = delete;
    ServerModule& operator=(const ServerModule&) = delete;

    // The loaded server the name (a registry record or a command line) stands for, loading it
    // when needed. E_ACCESSDENIED, with nothing loaded, when it lies outside the plug-in folder
    // or is not a regular file; CO_E_DLLNOTFOUND when it does not exist or cannot be loaded;
    // CO_E_ERRORINDLL when it lacks DllGetClassObject or DllCanUnloadNow.
    static HRESULT Get(std::string_view name, std::shared_ptr<ServerModule>& module);
    // Unloads every loaded server whose DllCanUnloadNow answers S_OK.
    static void FreeUnused();
    // True while the module of this real path is loaded.
    static bool IsLoaded(std::string_view realPath);

    const std::string& path() const { return m_path; }
    HRESULT GetClassObject(REFCLSID clsid, REFIID riid, void** object) const;
    HRESULT CanUnloadNow() const;
    // DllRegisterServer / DllUnregisterServer; CO_E_ERRORINDLL when the module lacks it.
    HRESULT Register() const;
    HRESULT Unregister() const;

private:
    ServerModule(std::string path, void* handle, LPFNGETCLASSOBJECT getClassObject,
                 LPFNCANUNLOADNOW canUnloadNow);
    HRESULT CallExport(const char* name) const;

    std::string m_path;
    void* m_handle;
    LPFNGETCLASSOBJECT m_getClassObject;
    LPFNCANUNLOADNOW m_canUnloadNow;
};

// What the registration tool does: loads the module the name stands for (a file in the plug-in
// folder) and calls its DllRegisterServer, or DllUnregisterServer when unregister is set.
// realPath, when given, receives the module's real path once it is known.
HRESULT RegisterServerModule(std::string_view name, bool unregister, std::string* realPath = nullptr);

} // namespace win::com
