#pragma once
// DllRegisterServer and DllUnregisterServer of a game plug-in: the class records of its classes
// and the game's entry under the games key, named by the module's string 101.

#include "platform/com/ServerExports.h"

#include <span>

namespace win {
class COleControlModule;
}

// SELFREG_E_CLASS when a class record or the games key cannot be written. An empty or missing
// string 101 registers the classes without a games key.
win::HRESULT RegisterGameServer(win::COleControlModule& module,
                                std::span<const win::com::ServerClass> classes, win::REFCLSID gameClass);
// Deletes only the game's subkey of the games key, and the class records.
win::HRESULT UnregisterGameServer(win::COleControlModule& module,
                                  std::span<const win::com::ServerClass> classes);
