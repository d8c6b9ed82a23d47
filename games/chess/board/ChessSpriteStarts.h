#pragma once
// The start records of the board's two animations: a taken piece breaking up on its square, and
// the losing king falling there and rocking on. The records carry no data; the game points them
// at the record it keeps for the end hook.

#include "games/chess/board/ChessBoardGeometry.h"
#include "games/chess/model/CChessModel.h"
#include "games/framework/CSprite.h"

// Strip 500 + kind + colour + size - 1 over the capture square's object, played once.
SpriteStart ChessCaptureStart(const ChessCapture& capture, bool whiteSide);
// Strip 600 (black's king) or 604 (white's) + size - 1, 54 wide over the king's square, played
// on forever from its loop frame.
SpriteStart ChessKingFallStart(ChessSquare king, bool blackFalls, bool whiteSide);
