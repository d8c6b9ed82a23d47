// CChessGame: the popup menu (129) with its enabling by role and phase, and its commands.

#include "games/chess/board/CChessGame.h"

#include "games/framework/CBoardWnd.h"
#include "games/framework/CGameAboutDlg.h"
#include "games/framework/CGameGroup.h"
#include "games/framework/CToggleButton.h"
#include "platform/framework/FrameworkMessages.h"
#include "platform/resources/Resources.h"

namespace {

constexpr int kMenu = 129;

} // namespace

// Keep this list in step with the switch in RunMenuCommand. OnCmdMsg claims the ids listed here,
// so one without a case there would be swallowed without effect, and one missing here would go to
// the base class.
bool CChessGame::IsMenuCommand(int command)
{
    switch (command) {
    case kNewGameMenu:
    case kDrawMenu:
    case kResignMenu:
    case kExitMenu:
    case kSoundMenu:
    case kVisualMenu:
    case kClockMenu:
    case kAboutMenu:
        return true;
    default:
        return false;
    }
}

void CChessGame::OnPopupMenu(int x, int y)
{
    // TPM_RETURNCMD makes the menu hand back the chosen id instead of posting a command message,
    // so the choice is run below. The lambda sets check marks and greying from the current state
    // at each opening.
    const std::optional<int> command = ShowPopupMenu(
        {kMenu, win::TPM_RETURNCMD | win::TPM_RIGHTBUTTON, /*holdCursor=*/true}, x, y, [this](win::HMENU popup) {
            auto check = [&](int command, bool on) {
                win::CheckMenuItem(popup, win::UINT(command),
                                   win::MF_BYCOMMAND | (on ? win::MF_CHECKED : win::MF_UNCHECKED));
            };
            auto enable = [&](int command, bool on) {
                win::EnableMenuItem(popup, win::UINT(command),
                                    win::MF_BYCOMMAND | (on ? win::MF_ENABLED : win::MF_GRAYED));
            };
            check(kVisualMenu, m_visualEffects);
            check(kSoundMenu, m_soundEffects);
            enable(kNewGameMenu, m_leader);
            // Draw and resignation need both a running game and a seat as player, so observers see
            // them greyed. The greying concerns the popup only; RunMenuCommand itself looks at
            // neither role nor phase.
            enable(kDrawMenu, m_inProgress && m_playerFlag);
            enable(kResignMenu, m_inProgress && m_playerFlag);
        });
    if (!command)
        return;
    // A result of zero still clears the hover flag but runs no command; an empty result leaves the
    // flag as it was.
    m_hover = false;
    if (*command)
        RunMenuCommand(*command);
}

void CChessGame::RunMenuCommand(int command)
{
    switch (command) {
    case kNewGameMenu:
        OnNewGame();
        break;
    case kDrawMenu:
        OfferDraw();
        break;
    case kResignMenu:
        Resign();
        break;
    case kExitMenu:
        if (CGameGroup* group = Group())
            group->FireLeaveGroup();
        break;
    case kSoundMenu:
    case kVisualMenu: {
        // The board's toggles carry their own ids, so 32782 becomes 0 and 32783 becomes 1. The
        // same id then serves both OnBoardCommand and the button lookup.
        const int boardCommand = command == kSoundMenu ? kSoundCommand : kVisualCommand;
        OnBoardCommand(boardCommand);
        // The toggle on the board follows the menu's choice.
        if (Board())
            if (CToggleButton* button = Board()->FindButton(boardCommand))
                button->Advance();
        break;
    }
    case kClockMenu:
        OnClock();
        break;
    case kAboutMenu:
        CGameAboutDlg::Open(*this, Board());
        break;
    default:
        break;
    }
}

win::BOOL CChessGame::OnCmdMsg(win::UINT id, int code, void* extra, win::AFX_CMDHANDLERINFO* info)
{
    if (code != win::CN_COMMAND || !IsMenuCommand(int(id)))
        return CGame::OnCmdMsg(id, code, extra, info);
    // With info given, the framework is only asking whether a handler exists. TRUE answers that
    // without running the command, which keeps a mere query from resigning or leaving the game.
    if (!info)
        RunMenuCommand(int(id));
    return TRUE;
}
