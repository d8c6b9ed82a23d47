#pragma once
// Positions as FEN text for perft and the reference engine: placement, side to move, castling
// rights (each side's flags) and the en-passant square; the move counters are not kept.

#include "games/chess/model/CChessModel.h"

#include <optional>
#include <string>
#include <string_view>

// Sets up the model from the text; the side to move, or nothing when the text is not a position
// (the model is then left as it was).
std::optional<ChessSide> LoadChessFen(CChessModel& model, std::string_view fen);
// The model's position with `toMove` to move, castling rights from its flags.
std::string ChessFenOf(const CChessModel& model, ChessSide toMove);
