/*
 * Connects the checkers play and its board to the game framework and the surrounding group.
 * StartGame builds the board in the group's parent window before the base starts the play, and
 * EndGame takes it down before the base ends. Clicks become squares for the play, while buttons,
 * the popup menu and framework commands all meet in RunCommand. The timer steps the sprites, and a
 * finished sprite comes back through OnAnimationDone to move the board's show on.
 */
#include "games/checkers/board/CDolkGame.h"

#include "games/checkers/game/CheckersPlayIds.h"
#include "games/framework/CBoardWnd.h"
#include "games/framework/CGameAboutDlg.h"
#include "games/framework/CGameGroup.h"
#include "games/framework/CToggleButton.h"
#include "games/framework/GameModuleContext.h"
#include "platform/framework/FrameworkMessages.h"
#include "platform/resources/Resources.h"

namespace {

// OnCmdMsg handles just these commands itself and leaves others to the base, so a new case in
// RunCommand needs an entry here to be reached that way.
constexpr int kOwnCommands[] = {CCheckersBoard::kDrawCommand,  CCheckersBoard::kResignCommand,
                                CCheckersBoard::kSoundCommand, CCheckersBoard::kVisualCommand,
                                CDolkGame::kNewGameCommand,    CDolkGame::kExitCommand,
                                CDolkGame::kRulesCommand,      CDolkGame::kAboutCommand};

bool IsOwnCommand(int command)
{
    for (int own : kOwnCommands)
        if (own == command)
            return true;
    return false;
}

} // namespace

// The play keeps a reference to the board, which is made right after the base.
CDolkGame::CDolkGame(CGameModuleContext& context)
    : CCheckersGame(m_board),
      m_board(*this, context.SoundChannel(), [&context] { return context.Random().NextRandom(); })
{
    m_board.Attach(Play());
}

void CDolkGame::StartGame(CGameGroup* group, bool isLeader)
{
    // Without a parent window no board is made, and the play starts all the same. The board is
    // built first so that what the base's start shows already finds a window.
    if (const win::HWND parent = group->FireGetParentWnd()) {
        m_board.Build(win::CWnd::FromHandle(parent), /*whiteView=*/group->GetMembership().GetSeat() == 2);
        group->FireSetGameWnd(m_board.Window()->GetSafeHwnd());
        Sprites().List().Start(m_board.Window()->GetSafeHwnd(), this);
    }
    CCheckersGame::StartGame(group, isLeader);
    if (m_board.Window()) {
        for (int32_t seat : {1, 2})
            group->FireDupAvatar(m_board.Window()->GetSafeHwnd(), seat);
        PlaceAvatars();
    }
}

void CDolkGame::MemberJoined(int32_t memberId, int32_t seat)
{
    CCheckersGame::MemberJoined(memberId, seat);
    CGameGroup* group = Group();
    // Only seats 1 and 2 have an avatar on the board; a member in another seat changes nothing
    // here.
    if ((seat == 1 || seat == 2) && group && m_board.Window()) {
        group->FireDupAvatar(m_board.Window()->GetSafeHwnd(), seat);
        PlaceAvatars();
    }
}

void CDolkGame::EndGame()
{
    // The board goes first, so anything the base still shows while ending finds no window and no
    // running animation.
    m_board.Destroy();
    CCheckersGame::EndGame();
}

void CDolkGame::OnLButtonDown(int x, int y)
{
    // There is no square while a move is being animated, and such a click is dropped.
    if (const std::optional<CheckersSquare> square = m_board.SquareAt(x, y))
        Play().OnSquareClick(square->row, square->column);
}

void CDolkGame::OnBoardCommand(int command)
{
    RunCommand(command, /*fromButton=*/true);
}

void CDolkGame::RunCommand(int command, bool fromButton)
{
    switch (command) {
    case kNewGameCommand:
        OnNewGame();
        break;
    case CCheckersBoard::kDrawCommand:
        Play().OfferDraw();
        break;
    case CCheckersBoard::kResignCommand:
        Play().Resign();
        break;
    case kExitCommand:
        if (CGameGroup* group = Group())
            group->FireLeaveGroup();
        break;
    case CCheckersBoard::kSoundCommand:
    case CCheckersBoard::kVisualCommand:
        if (command == CCheckersBoard::kSoundCommand)
            m_board.ToggleSound();
        else
            m_board.ToggleVisualEffects();
        // A command from the menu has to advance the button's face here to keep it in step with
        // the option. For a command from the button itself the face is left alone, or it would
        // turn twice.
        if (!fromButton && Board())
            if (CToggleButton* button = Board()->FindButton(command))
                button->Advance();
        break;
    case kRulesCommand:
        Play().OpenRulesDialog();
        break;
    case kAboutCommand:
        CGameAboutDlg::Open(*this, Board());
        break;
    default:
        break;
    }
}

void CDolkGame::OnPopupMenu(int x, int y)
{
    const std::optional<int> command = ShowPopupMenu({kMenu, win::TPM_RETURNCMD | win::TPM_RIGHTBUTTON}, x, y);
    // With TPM_RETURNCMD a menu closed without a choice gives 0, which is no command.
    if (command && *command)
        RunCommand(*command, /*fromButton=*/false);
}

win::BOOL CDolkGame::OnCmdMsg(win::UINT id, int code, void* extra, win::AFX_CMDHANDLERINFO* info)
{
    if (code != win::CN_COMMAND || !IsOwnCommand(int(id)))
        return CCheckersGame::OnCmdMsg(id, code, extra, info);
    // A non-null info means that the framework is only asking whether a handler exists, so the
    // answer is TRUE and nothing is run.
    if (!info)
        RunCommand(int(id), /*fromButton=*/false);
    return TRUE;
}

void CDolkGame::OnTimer()
{
    Sprites().List().StepAll();
}

void CDolkGame::OnTick()
{
    m_board.Tick();
}

void CDolkGame::OnSize()
{
    PlaceAvatars();
}

void CDolkGame::OnAnimationDone(int tag, const uint8_t*, uint32_t)
{
    // Only the sprites of the board's move show carry this tag; the ends of others must not
    // advance its steps.
    if (tag == CCheckersBoard::kShowTag)
        m_board.OnSpriteDone();
}

void CDolkGame::OnDialogResult(int id, int result)
{
    // Result 1 accepts the draw; any other result, however the dialog ended, counts as a refusal.
    if (id == checkers::kDrawProposalDialog)
        Play().AnswerDraw(result == 1);
}

void CDolkGame::PlaceAvatars()
{
    CGameGroup* group = Group();
    CBoardWnd* board = Board();
    if (!group || !board)
        return;
    // Positions are the board's origin plus the seat's offset, so they are sent again whenever the
    // size changes: origin (10, 5) with offset (300, 40) gives (310, 45). The sums must fit in 16
    // bits.
    const win::CPoint origin = board->GetOrigin();
    for (int32_t seat : {1, 2}) {
        const CheckersPoint offset = m_board.Geometry().AvatarOffset(seat);
        group->FireSetAvatarPos(seat, int16_t(origin.x + offset.x), int16_t(origin.y + offset.y),
                                kSeatAvatarWidth, kSeatAvatarHeight);
    }
}
