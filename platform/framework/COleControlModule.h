#pragma once
// The module object of an in-process control server: it finds the module's own resources (the
// shared object that holds a given address) and makes them current while the module's code runs
// for a caller, restoring the caller's afterwards.
//
//     win::COleControlModule& TheModule()
//     {
//         static win::COleControlModule module(reinterpret_cast<const void*>(&TheModule));
//         return module;
//     }

#include "platform/base/WinTypes.h"

namespace win {

class COleControlModule
{
public:
    // addressInModule: any address of the module's own code or data.
    explicit COleControlModule(const void* addressInModule);
    COleControlModule(const COleControlModule&) = delete;
    COleControlModule& operator=(const COleControlModule&) = delete;

    // The module's resources, loaded at first use; null when the module cannot be found.
    HMODULE ResourceModule();

private:
    const void* m_address;
    HMODULE m_resources = nullptr;
    bool m_looked = false;
};

// Makes the module's resources current for the scope's life.
class ModuleResourceScope
{
public:
    explicit ModuleResourceScope(COleControlModule& module);
    ~ModuleResourceScope();
    ModuleResourceScope(const ModuleResourceScope&) = delete;
    ModuleResourceScope& operator=(const ModuleResourceScope&) = delete;

private:
    HMODULE m_before;
};

} // namespace win
