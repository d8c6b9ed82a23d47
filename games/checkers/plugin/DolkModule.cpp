// The checkers plug-in's module: its classes (the control and its property page over the game
// framework) and its registration under the games key.

#include "games/checkers/board/CDolkGame.h"
#include "games/checkers/plugin/DolkIds.h"
#include "games/framework/GameServer.h"

namespace dolk {
namespace {

const GameControlIds kIds{CLSID_DolkCtrl,   CLSID_DolkPropPage, LIBID_DolkLib,        DIID_DDolk,
                          DIID_DDolkEvents, "DOLK.DolkCtrl.1",  "DOLK.DolkPropPage.1"};
const GameServerNames kNames{"Checkers Control", "Checkers Property Page", "Checkers Control (own context)"};

} // namespace
} // namespace dolk

ZX_GAME_SERVER_WITH_OWN_CONTEXT(dolk::kIds, dolk::kNames, SharedContextFor<CDolkGame>, dolk::CLSID_DolkOwnContext,
                                OwnContextFor<CDolkGame>)
