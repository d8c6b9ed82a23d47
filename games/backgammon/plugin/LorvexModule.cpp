// The Lorvex plug-in: the control class over the backgammon variant's game object, its property
// page, and the four entry points of an in-process server.

#include "games/backgammon/board/CTrelvGame.h"
#include "games/backgammon/plugin/LorvexIds.h"
#include "games/framework/GameServer.h"

namespace lorvex {
namespace {

CGameModuleContext& DefaultContext()
{
    // The game is made at first use, when the context is complete.
    static CGameModuleContext context(
        [] { return std::make_unique<CTrelvGame>(DefaultContext().SoundChannel()); });
    return context;
}

const GameControlIds kIds{CLSID_LorvexCtrl,   CLSID_LorvexPropPage,  LIBID_LorvexLib,          DIID_DLorvex,
                          DIID_DLorvexEvents, "LORVEX.LorvexCtrl.1", "LORVEX.LorvexPropPage.1"};
const GameServerNames kNames{"Lorvex Control", "Lorvex Property Page", nullptr};

} // namespace
} // namespace lorvex

ZX_GAME_SERVER(lorvex::kIds, lorvex::kNames, lorvex::DefaultContext)
