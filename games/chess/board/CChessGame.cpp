// CChessGame: start and end of a table, the roles, the seats and avatars, the board commands and
// the end of a game.

#include "games/chess/board/CChessGame.h"

#include "games/framework/CBoardPiece.h"
#include "games/framework/CBoardWnd.h"
#include "games/framework/CGameGroup.h"
#include "games/framework/CSprite.h"
#include "games/framework/GameModuleContext.h"
#include "picture/CPaletteDib.h"
#include "platform/resources/Resources.h"

#include <cstdint>

namespace {

// Where the avatars of the local side's seat and of the other seat stand on the board.
constexpr ChessPoint kNearAvatar{419, 226};
constexpr ChessPoint kFarAvatar{15, 34};

} // namespace

CChessGame::CChessGame(CGameModuleContext& context)
    : CGame(GameOptions{kGameId, GroupForm::Plain, 0, false}), m_context(context), m_model(this, true)
{
}

CChessGame::~CChessGame() = default;

// Puts the table's state back to its defaults first, then builds the board, then fills the seats,
// because placing an avatar needs both the board's window and an occupied seat.
void CChessGame::StartGame(CGameGroup* group, bool isLeader)
{
    CGame::StartGame(group, isLeader);
    m_whiteSide = true;
    m_boardReady = false;
    m_opponent = false;
    m_inProgress = false;
    m_seats = {};
    m_opponentId = 0;
    m_unseatedRequests.clear();
    m_ownPromotion = m_opponentPromotion = kChessNoSquare;
    m_clock = Clock{};
    // Created at the first start and kept by EndGame, so later tables reuse the same object.
    if (!m_sounds)
        m_sounds.emplace(m_context.SoundChannel());
    CPaletteDib::Application().Load(kPaletteResource);
    SetUpBoard();
    ResetBoard();
    const CGroupMembership& me = group->GetMembership();
    // The leader takes seat 1 directly. Everyone else asks the group for its members, and
    // OnMemberEnumerated records the seats it reports.
    if (m_leader)
        OccupySeat(1, me.GetMyId());
    else
        group->FireEnumMembers(me.GetGroupId(), 1);
    for (int seat = 1; seat <= 2; ++seat)
        if (m_seats[seat - 1].occupied) {
            group->FireDupAvatar(Board()->GetSafeHwnd(), seat);
            PlaceAvatar(seat);
        }
    if (m_leader)
        ServiceOpen(kGameId, group->GetHostText());
}

void CChessGame::EndGame()
{
    // Reported before the teardown, while InGame still describes the running table.
    if (m_leader && InGame())
        ServiceSessionEnd(1);
    m_boardReady = false;
    m_dialogs.CloseAll();
    // The sprites draw on the board: they go first, without their end hooks.
    if (m_captureSprite)
        m_captureSprite->Stop(false, false);
    if (m_kingFallSprite)
        m_kingFallSprite->Stop(false, false);
    m_captureSprite.reset();
    m_kingFallSprite.reset();
    // Freed after both sprites are gone and before the board they drew on is destroyed.
    Sprites().FreeSpriteBitmapCache();
    DestroyBoard();
    m_squares = {};
    m_strips = {};
    m_ownMarker = m_opponentMarker = nullptr;
    m_checkFlash = Flash{};
    m_moveFlash = Flash{};
    m_pictures.clear();
    CGame::EndGame();
}

// Derives the local role from the seat: m_player is 0 for white, 1 for black and 2 for a viewer.
// Seat 1 sets nothing else in the switch; its m_playerFlag comes from the leader test that
// follows.
void CChessGame::AssignRole()
{
    CGameGroup* group = Group();
    group->SetGameId(kGameId);
    const CGroupMembership& me = group->GetMembership();
    switch (me.GetSeat()) {
    case 1:
        if (me.GetLeaderId() == 0)
            ShowNotice("Error : Leader ID is NULL !");
        m_player = 0;
        break;
    case 2:
        m_player = 1;
        m_playerFlag = true;
        m_whiteSide = false;
        m_opponent = true;
        break;
    default:
        m_player = 2;
        m_playerFlag = false;
        m_whiteSide = true;
        break;
    }
    // Stands after the switch because the default case clears m_playerFlag, which a leader must
    // have set whatever his seat.
    if (me.IsLeader()) {
        m_leader = true;
        m_playerFlag = true;
    }
    // The model is told last, once the switch has settled which side is in front.
    m_model.SetWhiteSide(m_whiteSide);
}

void CChessGame::ResetBoard()
{
    m_input = false;
    m_hover = false;
    if (Board())
        Board()->SetCursorByIndex(0);
    // A viewer sets up no pieces and relies on the requested state alone. A player who is not the
    // leader does both: he starts from the initial position and also requests the state.
    if (m_playerFlag) {
        m_model.SetInitialPosition();
        SetTurn(0);
    }
    if (!m_leader)
        RequestState();
    m_blink = 0;
}

// Stores whose turn it is as a player number but shows it from the local side: 0 for one's own
// turn, 1 for the other player's, 2 for a viewer. With m_player 1, SetTurn(0) calls ShowTurn(1).
void CChessGame::SetTurn(int player)
{
    m_turn = player;
    if (m_player == 2)
        ShowTurn(2);
    else
        ShowTurn(m_turn == m_player ? 0 : 1);
}

void CChessGame::OnBoardCommand(int command)
{
    switch (command) {
    case kSoundCommand:
        m_soundEffects = !m_soundEffects;
        if (m_sounds) {
            if (m_soundEffects)
                m_sounds->Unmute();
            else
                m_sounds->Mute();
        }
        break;
    case kVisualCommand:
        m_visualEffects = !m_visualEffects;
        break;
    case kDrawCommand:
        OfferDraw();
        break;
    case kResignCommand:
        Resign();
        break;
    default:
        break;
    }
}

// Winner is 0 for white and 1 for black; for a draw it has no effect. Input and clock stop first,
// so no move or time runs on while the result is reported and the king falls.
void CChessGame::GameOver(int winner, bool draw)
{
    Trace(draw ? "game over, drawn" : winner == 0 ? "game over, white wins" : "game over, black wins");
    m_input = false;
    m_inProgress = false;
    m_clock.running = false;
    if (CBoardWnd* board = Board()) {
        board->DisableButton(kDrawCommand);
        board->DisableButton(kResignCommand);
    }
    if (m_leader) {
        // One value for each player, 1 for the winner: a white win gives {1, 0}, a black win {0,
        // 1} and a draw {0, 0}.
        const uint32_t values[2] = {!draw && winner == 0 ? 1u : 0u, !draw && winner == 1 ? 1u : 0u};
        ServiceGameResult(2, values);
    }
    if (draw)
        return;
    // The king of the side that lost: white falls when player 1 won.
    const bool blackFalls = winner == 0;
    StartKingFall(m_model.KingSquare(blackFalls ? ChessSide::Black : ChessSide::White), blackFalls);
}

// Seats count from 1 and the array from 0. A number outside the array is ignored, so callers may
// pass a viewer's seat without testing it.
void CChessGame::OccupySeat(int32_t seat, int32_t memberId)
{
    if (seat >= 1 && seat <= int32_t(m_seats.size()))
        m_seats[seat - 1] = Seat{true, memberId};
}

void CChessGame::MemberJoined(int32_t memberId, int32_t seat)
{
    OccupySeat(seat, memberId);
    TakeWaitingOpponent(memberId, seat);
    // Without a board the seat is still recorded above, but the avatar and the leader's report to
    // the service are both skipped.
    if ((seat == 1 || seat == 2) && Board()) {
        Group()->FireDupAvatar(Board()->GetSafeHwnd(), seat);
        PlaceAvatar(seat);
        if (m_leader) {
            GamePresence presence;
            Group()->FireGetPresenceInfo(memberId, presence);
            ServiceMemberJoined(uint32_t(seat), presence.nickname);
        }
    }
    CGame::MemberJoined(memberId, seat);
}

// Records a member as MemberJoined does but places no avatar; StartGame does that in one loop over
// the occupied seats.
void CChessGame::OnMemberEnumerated(int32_t seat, int32_t memberId)
{
    OccupySeat(seat, memberId);
    TakeWaitingOpponent(memberId, seat);
}

void CChessGame::PlaceAvatar(int seat)
{
    // Seat 1 plays white: it stands at the near place in white's view, at the far one in black's.
    const bool near = (seat == 1) == m_whiteSide;
    // Seat 2 in black's view also gets the near place, since both sides of the comparison are then
    // false. Each view thus has its own side's avatar near and the other far.
    const ChessPoint place = near ? kNearAvatar : kFarAvatar;
    const win::CPoint origin = Board()->GetOrigin();
    // The places are relative to the board, so its origin is added: with the origin at (100, 50)
    // the far avatar stands at (115, 84).
    Group()->FireSetAvatarPos(seat, int16_t(place.x + origin.x), int16_t(place.y + origin.y), kSeatAvatarWidth,
                              kSeatAvatarHeight);
}

// Avatar positions include the board's origin and go stale when it moves, so the occupied seats
// are placed again. The guard covers a size notice that arrives while there is no board or group.
void CChessGame::OnSize()
{
    if (!Board() || !Group())
        return;
    for (int seat = 1; seat <= 2; ++seat)
        if (m_seats[seat - 1].occupied)
            PlaceAvatar(seat);
}

void CChessGame::OnTimer()
{
    // The list's pass ends with OnTick; the board's flashes and blink run at twice its rate.
    Sprites().List().StepAll();
    // The king lies once its fall has played; it rocks there until the next game.
    if (!m_kingFallTraced && m_kingFallSprite && m_kingFallSprite->IsActive() &&
        m_kingFallSprite->HasShownEveryFrame()) {
        // Set at the first tick that finds the fall complete, so the ticks that follow do not
        // trace it again.
        m_kingFallTraced = true;
        Trace("king fallen");
    }
    OnTick();
}
