#pragma once
// Records of in-process servers in the registry of the home in use, and the games key.
//
// Class record, under HKEY_CLASSES_ROOT:
//     CLSID\{clsid}                  default: the type name
//     CLSID\{clsid}\InprocServer32   default: the module's path; "ThreadingModel" = "Apartment"
//     CLSID\{clsid}\ProgID           default: the program id (when there is one)
//     <progid>                       default: the type name
//     <progid>\CLSID                 default: {clsid}
// Games key: HKEY_CLASSES_ROOT "Software\Vezivazod\ZxGames32\<game name>", default: {clsid}.
//
// Registry failures come back as HRESULT_FROM_WIN32 of the registry's error.

#include "platform/com/Com.h"

#include <optional>
#include <string>
#include <string_view>

namespace win::com {

inline constexpr char kGamesKey[] = "Software\\Vezivazod\\ZxGames32";
inline constexpr char kThreadingModel[] = "Apartment";

// Writes (or rewrites) the class record. progId may be empty; a program id or type name that
// would name another key ("\" in it) is refused with E_INVALIDARG.
HRESULT RegisterInprocServer(REFCLSID clsid, std::string_view typeName, std::string_view progId,
                             std::string_view modulePath);
// Removes the class record, and the program id's key when it still names this class. A record
// that is not there is no failure.
HRESULT UnregisterInprocServer(REFCLSID clsid, std::string_view progId);
// The module the class record names; nothing when the class has no record or an empty one.
std::optional<std::string> InprocServerPath(REFCLSID clsid);

// Writes the game's subkey of the games key with the class text as its default value, and
// flushes it. An empty name, or one with "\", is refused with E_INVALIDARG.
HRESULT WriteGameEntry(std::string_view gameName, REFCLSID clsid);
// Deletes only the game's subkey; the games key stays. A missing subkey is no failure.
HRESULT RemoveGameEntry(std::string_view gameName);

// The real path of the loaded module (shared library or executable) that holds address;
// "" when there is none.
std::string ModulePathOf(const void* address);

} // namespace win::com
