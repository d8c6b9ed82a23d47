// The chess plug-in's module: the control's classes over the framework's shell, each holding the
// chess game object of its context, and the module's four exports.

#include "games/chess/board/CChessGame.h"
#include "games/chess/plugin/VeskIds.h"
#include "games/framework/GameServer.h"

namespace vesk {
namespace {

const GameControlIds kIds{CLSID_VeskCtrl,   CLSID_VeskPropPage, LIBID_VeskLib,        DIID_DVesk,
                          DIID_DVeskEvents, "VESK.VeskCtrl.1",  "VESK.VeskPropPage.1"};
const GameServerNames kNames{"Vesk Control", "Vesk Property Page", "Vesk Control (own context)"};

} // namespace
} // namespace vesk

ZX_GAME_SERVER_WITH_OWN_CONTEXT(vesk::kIds, vesk::kNames, SharedContextFor<CChessGame>, vesk::CLSID_VeskOwnContext,
                                OwnContextFor<CChessGame>)
