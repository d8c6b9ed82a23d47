// The saved game at a table: the players write it after every roll, move and change of turn, the
// leader takes it up when its control starts, and it goes with a new game, the end of a game and
// a file that fails its checks. A viewer neither writes nor removes it: the file it holds is its
// own game's. The folder is named by path; the current directory never changes.

#include "games/backgammon/board/CTrelvGame.h"
#include "games/backgammon/model/LorvexSavedGame.h"
#include "platform/base/Paths.h"
#include "platform/base/Trace.h"

#include <cstdio>
#include <sys/stat.h>

namespace {

constexpr unsigned kRestoreFailedString = 110;
constexpr char kGamesFolder[] = "games";

} // namespace

std::string LorvexGamesFolder()
{
    const std::string folder = win::paths::HomeFolder() + "/" + kGamesFolder;
    ::mkdir(folder.c_str(), 0700);
    return folder;
}

std::string CTrelvGame::SavedGamePath() const
{
    return m_savedGameFolder() + "/" + kLorvexSavedGameName;
}

void CTrelvGame::SaveGame()
{
    // A game that is over is not kept: the dispatch of the winning move can come back after the
    // end of the game removed the file.
    if (!AtTable() || !m_player || m_gameOver)
        return;
    m_saved = true;
    LorvexSavedGame game;
    game.sideToMove = m_sideToMove;
    game.position = PositionOf(SettledBoard());
    const LorvexDice& dice = m_model.Dice();
    game.die1 = dice.Die1();
    game.die2 = dice.Die2();
    game.uses1 = dice.Uses1();
    game.uses2 = dice.Uses2();
    game.doubletState = m_model.DoubletState();
    // The file is always the view of a side-0 owner.
    if (OwnSide() != 0)
        game = MirroredSavedGame(game);
    if (!StoreLorvexSavedGame(SavedGamePath(), game))
        win::trace::Write("Lorvex: the saved game could not be written");
}

void CTrelvGame::LoadSavedGame()
{
    if (!AtTable() || !m_leader)
        return;
    LorvexSavedGame game;
    switch (LoadLorvexSavedGame(SavedGamePath(), game)) {
    case LorvexSavedGameLoad::None:
        return;
    case LorvexSavedGameLoad::Refused:
        OnRestoreFailed();
        return;
    case LorvexSavedGameLoad::Loaded:
        break;
    }
    DeselectPoint(true, false);
    ApplyPosition(game.position);
    m_model.SetDoubletState(game.doubletState);
    ApplyDice(game.die1, game.die2, game.uses1, game.uses2);
    m_model.RecomputeAllHome();
    m_gameStartedReported = true;
    // The leader's own turn starts afresh (its dice cleared); the opponent's keeps its dice.
    SetTurn(game.sideToMove);
}

void CTrelvGame::OnRestoreFailed()
{
    ShowNotice(ModuleText(kRestoreFailedString, "Sorry, saved game cannot be restored"));
    RemoveSavedGame();
}

void CTrelvGame::RemoveSavedGame()
{
    if (!AtTable() || !m_player)
        return;
    m_model.Dice().SetUses(0, 0);
    m_model.SetDoubletState(kLorvexNoDoublet);
    std::remove(SavedGamePath().c_str());
    m_saved = false;
}
