/*
 * Loads a module's resources on first use and swaps them in for a scope, whose end puts back what
 * was current before.
 */
#include "platform/framework/COleControlModule.h"

#include "platform/com/Registration.h"
#include "platform/resources/Resources.h"

namespace win {

COleControlModule::COleControlModule(const void* addressInModule) : m_address(addressInModule) {}

HMODULE COleControlModule::ResourceModule()
{
    if (!m_looked) {
        // Set before the lookup, so a failed one is not repeated and later calls return null at
        // once.
        m_looked = true;
        const std::string path = com::ModulePathOf(m_address);
        if (!path.empty())
            m_resources = LoadModuleFile(path);
    }
    return m_resources;
}

ModuleResourceScope::ModuleResourceScope(COleControlModule& module) : m_before(GetCurrentResourceModule())
{
    if (HMODULE own = module.ResourceModule())
        SetCurrentResourceModule(own);
}

ModuleResourceScope::~ModuleResourceScope()
{
    SetCurrentResourceModule(m_before);
}

} // namespace win
