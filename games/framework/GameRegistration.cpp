/*
 * Registers and unregisters a plug-in's COM classes together with an entry for the game, keyed by
 * a name read from the module's strings. Both directions read the same string, so removal finds
 * the entry only while that name is unchanged.
 */
#include "games/framework/GameRegistration.h"

#include "games/framework/GameMessages.h"
#include "platform/framework/COleControlModule.h"
#include "platform/resources/Resources.h"

using namespace win;

namespace {

std::string GameName(COleControlModule& module)
{
    const std::optional<std::string_view> name =
        LoadStringView(module.ResourceModule(), gamemsg::kGameNameString);
    return name ? std::string(*name) : std::string();
}

} // namespace

HRESULT RegisterGameServer(COleControlModule& module, std::span<const com::ServerClass> classes,
                           REFCLSID gameClass)
{
    // The classes go first; if they fail, no game entry is written.
    if (FAILED(com::ServerRegister(classes)))
        return SELFREG_E_CLASS;
    const std::string name = GameName(module);
    if (name.empty())
        return S_OK;
    return FAILED(com::WriteGameEntry(name, gameClass)) ? SELFREG_E_CLASS : S_OK;
}

HRESULT UnregisterGameServer(COleControlModule& module, std::span<const com::ServerClass> classes)
{
    const std::string name = GameName(module);
    // Only a failure to remove the class records changes the result.
    if (!name.empty())
        com::RemoveGameEntry(name);
    return FAILED(com::ServerUnregister(classes)) ? SELFREG_E_CLASS : S_OK;
}
