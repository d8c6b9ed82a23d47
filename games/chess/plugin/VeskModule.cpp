// The chess plug-in's module: the control's classes over the framework's shell, each holding the
// chess game object of its context, and the module's four exports.

#include "games/chess/game/CChessGame.h"
#include "games/chess/plugin/VeskIds.h"
#include "games/framework/GameServer.h"

namespace vesk {
namespace {

using namespace win;

COleControlModule& TheModule()
{
    static COleControlModule module(reinterpret_cast<const void*>(&TheModule));
    return module;
}

CGameModuleContext& DefaultContext()
{
    static CGameModuleContext context([] { return std::make_unique<CChessGame>(DefaultContext()); });
    return context;
}

const GameControlIds kIds{CLSID_VeskCtrl,   CLSID_VeskPropPage, LIBID_VeskLib,        DIID_DVesk,
                          DIID_DVeskEvents, "VESK.VeskCtrl.1",  "VESK.VeskPropPage.1"};

const auto kClasses = GameServerClasses<CSharedContextGameControl<TheModule, kIds, DefaultContext>,
                                        COwnContextGameControl<TheModule, kIds, OwnContextFor<CChessGame>>>(
    kIds, {"Vesk Control", "Vesk Property Page", "Vesk Control (own context)"}, CLSID_VeskOwnContext);

} // namespace
} // namespace vesk

ZX_GAME_SERVER_EXPORTS(vesk::TheModule(), vesk::kClasses, vesk::CLSID_VeskCtrl)
