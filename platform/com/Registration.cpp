/*
 * Writes, reads and removes class records and game entries in the registry, and finds the file a
 * piece of loaded code came from. ClassKey and GuidToString supply the key and value text, and
 * small helpers set, read or delete keys by path. The functions that take names check them before
 * the first registry call. RegisterInprocServer and UnregisterInprocServer flush once at the end,
 * after everything has succeeded.
 */
#include "platform/com/Registration.h"

#include "platform/profile/Profile.h"

#include <cstdlib>
#include <dlfcn.h>
#include <vector>

namespace win::com {

namespace {

std::string ClassKey(REFCLSID clsid)
{
    return "CLSID\\" + GuidToString(clsid);
}

// A name is one element of a key path: a backslash would reach into another key, an empty name
// would add none, and a zero would cut the text at c_str().
bool IsKeyName(std::string_view name)
{
    return !name.empty() && name.find('\\') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

bool IsText(std::string_view text)
{
    return text.find('\0') == std::string_view::npos;
}

HRESULT SetDefault(const std::string& subKey, const std::string& text)
{
    // The size counts the closing zero. ERROR_SUCCESS is 0, which HRESULT_FROM_WIN32 turns into
    // S_OK.
    return HRESULT_FROM_WIN32(static_cast<DWORD>(RegSetValue(
        HKEY_CLASSES_ROOT, subKey.c_str(), REG_SZ, text.c_str(), static_cast<DWORD>(text.size() + 1))));
}

std::optional<std::string> GetDefault(const std::string& subKey)
{
    LONG size = 0;
    if (RegQueryValue(HKEY_CLASSES_ROOT, subKey.c_str(), nullptr, &size) != ERROR_SUCCESS || size <= 0)
        return std::nullopt;
    // The first call only asked for the size. The buffer is one byte longer and filled with zeros,
    // so the text ends even if the stored data has no zero.
    std::vector<char> buffer(size_t(size) + 1, '\0');
    if (RegQueryValue(HKEY_CLASSES_ROOT, subKey.c_str(), buffer.data(), &size) != ERROR_SUCCESS)
        return std::nullopt;
    return std::string(buffer.data());
}

// Deletes the key with everything below it; a missing key is no failure.
LONG DeleteTree(HKEY parent, const std::string& subKey)
{
    HKEY key = nullptr;
    LONG error = RegOpenKey(parent, subKey.c_str(), &key);
    if (error == ERROR_FILE_NOT_FOUND)
        return ERROR_SUCCESS;
    if (error != ERROR_SUCCESS)
        return error;
    char name[256];
    // Index 0 is asked for each time, because deleting a subkey moves the next one into its place.
    // Only ERROR_NO_MORE_ITEMS means the key is empty; another error, also one from a deeper
    // level, leaves this key in place and is returned.
    while ((error = RegEnumKey(key, 0, name, sizeof name)) == ERROR_SUCCESS) {
        if ((error = DeleteTree(key, name)) != ERROR_SUCCESS)
            break;
    }
    RegCloseKey(key);
    if (error != ERROR_NO_MORE_ITEMS)
        return error;
    error = RegDeleteKey(parent, subKey.c_str());
    return error == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : error;
}

} // namespace

HRESULT RegisterInprocServer(REFCLSID clsid, std::string_view typeName, std::string_view progId,
                             std::string_view modulePath)
{
    if (!IsText(typeName) || !IsText(modulePath) || modulePath.empty() ||
        (!progId.empty() && !IsKeyName(progId)))
        return E_INVALIDARG;
    const std::string key = ClassKey(clsid);
    const std::string clsidText = GuidToString(clsid);
    // hr carries the first failure to the end: each later step runs only while those before it
    // succeeded.
    HRESULT hr = SetDefault(key, std::string(typeName));
    if (SUCCEEDED(hr))
        hr = SetDefault(key + "\\InprocServer32", std::string(modulePath));
    if (SUCCEEDED(hr)) {
        HKEY server = nullptr;
        // SetDefault has just created this key, so opening it is enough.
        LONG error = RegOpenKey(HKEY_CLASSES_ROOT, (key + "\\InprocServer32").c_str(), &server);
        if (error == ERROR_SUCCESS) {
            error = RegSetValueEx(server, "ThreadingModel", 0, REG_SZ,
                                  reinterpret_cast<const BYTE*>(kThreadingModel), sizeof kThreadingModel);
            RegCloseKey(server);
        }
        hr = HRESULT_FROM_WIN32(static_cast<DWORD>(error));
    }
    if (SUCCEEDED(hr) && !progId.empty()) {
        const std::string prog(progId);
        hr = SetDefault(key + "\\ProgID", prog);
        if (SUCCEEDED(hr))
            hr = SetDefault(prog, std::string(typeName));
        if (SUCCEEDED(hr))
            hr = SetDefault(prog + "\\CLSID", clsidText);
    }
    if (SUCCEEDED(hr))
        RegFlushKey(HKEY_CLASSES_ROOT);
    return hr;
}

HRESULT UnregisterInprocServer(REFCLSID clsid, std::string_view progId)
{
    if (!progId.empty() && !IsKeyName(progId))
        return E_INVALIDARG;
    if (!progId.empty()) {
        // A program id that another class has taken over since stays with it.
        const std::string prog(progId);
        const std::optional<std::string> owner = GetDefault(prog + "\\CLSID");
        // The stored text is compared in the form GuidToString writes, with capitals and braces. A
        // program id with no owner recorded is deleted as well.
        if (!owner || owner->empty() || *owner == GuidToString(clsid)) {
            if (LONG error = DeleteTree(HKEY_CLASSES_ROOT, prog))
                return HRESULT_FROM_WIN32(static_cast<DWORD>(error));
        }
    }
    // The class record goes after the program id, so a failure above leaves it whole.
    if (LONG error = DeleteTree(HKEY_CLASSES_ROOT, ClassKey(clsid)))
        return HRESULT_FROM_WIN32(static_cast<DWORD>(error));
    RegFlushKey(HKEY_CLASSES_ROOT);
    return S_OK;
}

std::optional<std::string> InprocServerPath(REFCLSID clsid)
{
    std::optional<std::string> path = GetDefault(ClassKey(clsid) + "\\InprocServer32");
    if (path && path->empty())
        return std::nullopt;
    return path;
}

HRESULT WriteGameEntry(std::string_view gameName, REFCLSID clsid)
{
    if (!IsKeyName(gameName))
        return E_INVALIDARG;
    const std::string path = std::string(kGamesKey) + "\\" + std::string(gameName);
    HKEY key = nullptr;
    LONG error = RegCreateKey(HKEY_CLASSES_ROOT, path.c_str(), &key);
    if (error != ERROR_SUCCESS)
        return HRESULT_FROM_WIN32(static_cast<DWORD>(error));
    const std::string text = GuidToString(clsid);
    // A null subkey sets the default value of the opened key itself.
    error = RegSetValue(key, nullptr, REG_SZ, text.c_str(), static_cast<DWORD>(text.size() + 1));
    if (error == ERROR_SUCCESS)
        error = RegFlushKey(key);
    RegCloseKey(key);
    return HRESULT_FROM_WIN32(static_cast<DWORD>(error));
}

HRESULT RemoveGameEntry(std::string_view gameName)
{
    if (!IsKeyName(gameName))
        return E_INVALIDARG;
    const std::string path = std::string(kGamesKey) + "\\" + std::string(gameName);
    LONG error = RegDeleteKey(HKEY_CLASSES_ROOT, path.c_str());
    if (error == ERROR_FILE_NOT_FOUND)
        error = ERROR_SUCCESS;
    return HRESULT_FROM_WIN32(static_cast<DWORD>(error));
}

std::string ModulePathOf(const void* address)
{
    // dladdr finds the loaded module whose memory holds the address. The name it gives may be
    // relative, so realpath makes it absolute.
    Dl_info info{};
    if (!::dladdr(address, &info) || !info.dli_fname || !*info.dli_fname)
        return "";
    char* real = ::realpath(info.dli_fname, nullptr);
    if (!real)
        return "";
    std::string out = real;
    std::free(real);
    return out;
}

} // namespace win::com
