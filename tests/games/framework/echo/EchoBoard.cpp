/*
 * Builds the board the echo game shows: the board window goes to the game first, then gets a
 * button with four pictures and a title label. The pictures stay in the caller's vector, while the
 * button works with plain pointers to them.
 */
#include "tests/games/framework/echo/EchoBoard.h"

#include "games/framework/CBoardLabel.h"
#include "games/framework/CGame.h"
#include "games/framework/CToggleButton.h"

namespace echogame {

CBoardWnd* MakeEchoBoard(CGame& game, win::CWnd* parent, int width, const std::string& title,
                         std::vector<std::unique_ptr<CBoardPiece>>& faces)
{
    auto* board = new CBoardWnd(&game, parent, win::RECT{0, 0, width, kBoardHeight}, kBoardBackground,
                                /*resizable=*/true, /*popup=*/true);
    game.SetBoard(board);
    auto* button = new CToggleButton(kEchoCommand, 194, 260, 266, 284, board, /*twoState=*/false);
    for (int i = 0; i < 4; ++i) {
        // Loads ECHO_BUTTON0 to ECHO_BUTTON3 in turn; the vector may grow freely, since the pieces
        // themselves do not move.
        faces.emplace_back(game.CreatePieceOfType(("ECHO_BUTTON" + std::to_string(i)).c_str(), "DIB"));
        button->AddImage(faces.back().get());
    }
    board->AddButton(button);
    button->SetState(CToggleButton::kNormal);
    auto* label = new CBoardLabel(kTitleLabel, 160, 40, 300, 60, /*style=*/1);
    label->SetText(title);
    label->SetColors(win::RGB(0, 0, 0), win::RGB(255, 255, 255));
    board->AddLabel(label);
    return board;
}

} // namespace echogame
