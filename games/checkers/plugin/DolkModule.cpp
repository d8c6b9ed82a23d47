// The checkers plug-in's module: its classes (the control and its property page over the game
// framework) and its registration under the games key.

#include "games/checkers/plugin/CDolkGame.h"
#include "games/checkers/plugin/DolkIds.h"
#include "games/framework/GameServer.h"

namespace dolk {
namespace {

using namespace win;

COleControlModule& TheModule()
{
    static COleControlModule module(reinterpret_cast<const void*>(&TheModule));
    return module;
}

CGameModuleContext& DefaultContext()
{
    static CGameModuleContext context([] { return std::make_unique<CDolkGame>(DefaultContext()); });
    return context;
}

const GameControlIds kIds{CLSID_DolkCtrl,   CLSID_DolkPropPage, LIBID_DolkLib,        DIID_DDolk,
                          DIID_DDolkEvents, "DOLK.DolkCtrl.1",  "DOLK.DolkPropPage.1"};

const auto kClasses = GameServerClasses<CSharedContextGameControl<TheModule, kIds, DefaultContext>,
                                        COwnContextGameControl<TheModule, kIds, OwnContextFor<CDolkGame>>>(
    kIds, {"Checkers Control", "Checkers Property Page", "Checkers Control (own context)"},
    CLSID_DolkOwnContext);

} // namespace
} // namespace dolk

ZX_GAME_SERVER_EXPORTS(dolk::TheModule(), dolk::kClasses, dolk::CLSID_DolkCtrl)
