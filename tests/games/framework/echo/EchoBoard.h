#pragma once
// The echo game's board: its table picture, an Echo button and a label, in a board of the width
// asked (the games' boards are 420, 460 or 500 wide, all 320 high).

#include "games/framework/CBoardPiece.h"
#include "games/framework/CBoardWnd.h"

#include <memory>
#include <string>
#include <vector>

namespace echogame {

inline constexpr int kBoardBackground = 500;
inline constexpr int kBoardHeight = 320;
inline constexpr int kEchoCommand = 1;
inline constexpr int kTitleLabel = 1;

// The faces the board's button shows belong to the caller, who keeps them past the board.
CBoardWnd* MakeEchoBoard(CGame& game, win::CWnd* parent, int width, const std::string& title,
                         std::vector<std::unique_ptr<CBoardPiece>>& faces);

} // namespace echogame
