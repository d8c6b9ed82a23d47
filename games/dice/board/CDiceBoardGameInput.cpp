// The five-dice board's input: pointer moves (start-over picture, keep tip, the score card's
// cursor and preview), clicks on dice and cells, the buttons' options and the popup menu.
#include "games/dice/board/CDiceBoardGame.h"

#include "games/dice/board/DiceBoardLayout.h"
#include "games/dice/model/DiceCardGeometry.h"
#include "games/framework/CBoardButton.h"
#include "games/framework/CGameAboutDlg.h"
#include "games/framework/CGameGroup.h"
#include "games/framework/CToggleButton.h"
#include "platform/resources/Resources.h"

#include <cstdio>

using namespace diceboard;

namespace {

// The right and bottom edges count as inside, as in DieAt. Were they left out, a pointer at x =
// 258 would be on die 0 for one test and off it for the other.
bool Inside(const win::RECT& r, win::POINT p)
{
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

} // namespace

void CDiceBoardGame::OnMouseMove(int x, int y)
{
    CDiceBoardWnd* board = DiceBoard();
    if (!board)
        return;
    // The place is stored before any early return, because OnTipTimer later tests it to see
    // whether the pointer is still on the die.
    m_lastPointer = {x, y};
    // The picture is set only when the pointer crosses the area's edge, not on each move. The flag
    // also tells OnLButtonDown that a click asks for a new game.
    if (const bool over = InStartOverArea(x, y); over != m_startOverShown) {
        m_startOverShown = over;
        m_startOver->SetState(over ? 0 : 1);
    }
    if (!Table().IsOwnTurn() || Table().RollCount() < 1)
        return;

    if (m_tipArmed) {
        if (board->IsTipShown() && m_tipDie >= 0 && !Inside(DieRect(m_tipDie), m_lastPointer))
            board->HideTip();
        // While no tip is shown, each move over a die sets the same timer again and so restarts
        // its 500 ms wait; the tip comes once the pointer rests. With the tip up on the same die
        // nothing is set.
        if (const std::optional<int> die = DieAt(x, y); die && (*die != m_tipDie || !board->IsTipShown())) {
            m_tipDie = *die;
            board->SetTimer(CDiceBoardWnd::kTipTimer, CDiceBoardWnd::kTipDelayMs, nullptr);
        }
    }

    const std::optional<int> row = CardRowAt(x, y, Table().OwnSeat());
    const bool overEmptyCell = row && Table().CanChoose(*row);
    if (overEmptyCell) {
        board->SetCursorByIndex(1);
        m_overCell = true;
        // Moves within one cell keep the preview. On another row the old cell gets its own text
        // back before the new value is shown.
        if (m_helpScore && m_previewRow != row) {
            RemovePreview();
            if (const std::optional<int32_t> value = Table().PreviewCell(*row)) {
                m_previewRow = row;
                ShowCellText(Table().OwnSeat(), *row, *value);
            }
        }
    } else if (m_overCell) {
        // The flag makes the cursor and the preview go back once, on the first move off an open
        // cell.
        m_overCell = false;
        board->SetCursorByIndex(0);
        RemovePreview();
    }
}

void CDiceBoardGame::OnTipTimer()
{
    CDiceBoardWnd* board = DiceBoard();
    if (!board)
        return;
    // A window timer repeats until killed, and this one is meant to fire once per wait. Leaving
    // the die does not kill it, hence the pointer test below.
    board->KillTimer(CDiceBoardWnd::kTipTimer);
    if (m_tipArmed && m_tipDie >= 0 && Inside(DieRect(m_tipDie), m_lastPointer))
        board->ShowTip(m_lastPointer);
}

// The cell is rewritten with the value the card holds. The row is forgotten even when the own seat
// is not a player's, in which case there is no column to read.
void CDiceBoardGame::RemovePreview()
{
    if (!m_previewRow)
        return;
    const int row = *m_previewRow;
    m_previewRow.reset();
    const int32_t seat = Table().OwnSeat();
    if (IsDicePlayerSeat(seat))
        ShowCellText(seat, row, Table().Card().Column(seat)[size_t(row)]);
}

void CDiceBoardGame::OnLButtonDown(int x, int y)
{
    if (!Board())
        return;
    // The click goes on to the tests below, but the start-over area ends at y = 21 and the highest
    // die begins at y = 22.
    if (m_startOverShown)
        Table().RequestNewGame();
    if (const std::optional<int> die = DieAt(x, y)) {
        // The first click on a die disarms the tip and also cancels a wait in progress, so no tip
        // appears after the click.
        if (m_tipArmed) {
            m_tipArmed = false;
            DiceBoard()->KillTimer(CDiceBoardWnd::kTipTimer);
            DiceBoard()->HideTip();
        }
        Table().ToggleHold(*die);
        return;
    }
    if (const std::optional<int> row = CardRowAt(x, y, Table().OwnSeat()); row && Table().CanChoose(*row)) {
        // The preview is cleared first, so no preview row is still recorded when the table takes
        // the cell.
        RemovePreview();
        Table().ChooseCell(*row);
    }
}

// ---- options ----

void CDiceBoardGame::ToggleOption(int option)
{
    // A preview is worked out from the current dice, so a roll would leave it stale. With its row
    // forgotten, the next move over the cell computes it again.
    RemovePreview();
    switch (option) {
    case kRollButton:
        Table().Roll();
        break;
    case kMusicButton:
        m_music = !m_music;
        // The option is flipped before StartIndicators, which reads it. With effects off the music
        // plays without its indicator.
        if (m_music) {
            m_musicPlayer.Play(kMusicName);
            StartIndicators();
        } else {
            m_musicPlayer.Close();
            StopIndicators(false, true);
        }
        break;
    case kSoundButton:
        m_sound = !m_sound;
        if (m_sound) {
            m_sounds->Unmute();
            StartIndicators();
        } else {
            m_sounds->Mute();
            StopIndicators(true, false);
        }
        break;
    case kEffectsButton:
        m_effects = !m_effects;
        // Switching effects off ends only the indicators; a roll or celebration already running
        // plays to its end.
        if (m_effects)
            StartIndicators();
        else
            StopIndicators(true, true);
        break;
    default:
        break;
    }
}

void CDiceBoardGame::ToggleHelpScore()
{
    RemovePreview();
    m_helpScore = !m_helpScore;
}

// ---- the popup menu ----

void CDiceBoardGame::PrepareMenu(win::HMENU popup) const
{
    win::EnableMenuItem(popup, ID_ROLL, win::MF_BYCOMMAND | (Table().CanRoll() ? win::MF_ENABLED : win::MF_GRAYED));
    const auto check = [popup](unsigned id, bool on) {
        win::CheckMenuItem(popup, id, win::MF_BYCOMMAND | (on ? win::MF_CHECKED : win::MF_UNCHECKED));
    };
    check(ID_MUSIC, m_music);
    check(ID_SOUND, m_sound);
    check(ID_EFFECTS, m_effects);
    check(ID_HELP_SCORE, m_helpScore);
}

void CDiceBoardGame::OnPopupMenu(int x, int y)
{
    // TPM_RETURNCMD makes the menu return the chosen id, with 0 when it is dismissed, so the
    // command is run from here.
    const std::optional<int> chosen =
        ShowPopupMenu({kPopupMenu, win::TPM_LEFTALIGN | win::TPM_RIGHTBUTTON | win::TPM_RETURNCMD}, x, y,
                      [this](win::HMENU popup) { PrepareMenu(popup); });
    if (chosen && *chosen)
        OnMenuCommand(unsigned(*chosen));
}

void CDiceBoardGame::OnMenuCommand(unsigned command)
{
    // A menu choice does not go through the board's button, so the button is advanced here to keep
    // its picture in step with the option. Rolling has no such state and calls ToggleOption
    // directly.
    const auto toggle = [this](int option) {
        ToggleOption(option);
        if (CToggleButton* button = Board() ? Board()->FindButton(option) : nullptr)
            button->Advance();
    };
    switch (command) {
    case ID_NEW_GAME:
        Table().RequestNewGame();
        break;
    case ID_ROLL:
        ToggleOption(kRollButton);
        break;
    case ID_MUSIC:
        toggle(kMusicButton);
        break;
    case ID_SOUND:
        toggle(kSoundButton);
        break;
    case ID_EFFECTS:
        toggle(kEffectsButton);
        break;
    case ID_HELP_SCORE:
        ToggleHelpScore();
        break;
    case ID_EXIT:
        if (Group())
            Group()->FireLeaveGroup();
        break;
    case ID_ABOUT:
        if (Board() && CGameAboutDlg::Open(*this, Board()) && AboutBox()) {
            // The resource string is the format for the build number, with "Build %d" used when it
            // cannot be loaded. It is copied to a std::string because a view need not end in a
            // null.
            const std::optional<std::string_view> format = win::LoadStringView(win::GetCurrentResourceModule(), kBuildString);
            char text[64];
            std::snprintf(text, sizeof text, std::string(format.value_or("Build %d")).c_str(), int(kDiceBuild));
            AboutBox()->SetDlgItemText(kBuildControl, text);
        }
        break;
    default:
        break;
    }
}
