// The members at the table: seats as the host reports them, the opponent taken when it asks for
// the state, the state record a late member receives, new games, and the service's texts.

#include "games/backgammon/board/CDoubletDlg.h"
#include "games/backgammon/board/CServiceTextDlg.h"
#include "games/backgammon/board/CTrelvGame.h"
#include "games/backgammon/model/LorvexStateRecord.h"
#include "games/framework/CBoardWnd.h"
#include "games/framework/CGameGroup.h"
#include "games/framework/GameMessages.h"
#include "platform/base/Trace.h"
#include "platform/resources/Resources.h"

#include <cstdlib>

namespace {

constexpr unsigned kOnlyLeaderRestartsString = 113;

} // namespace

// The fallback is used when the module has no string under that number.
std::string CTrelvGame::ModuleText(unsigned id, const char* fallback)
{
    const std::optional<std::string_view> text = win::LoadStringView(win::GetCurrentResourceModule(), id);
    return text ? std::string(*text) : std::string(fallback);
}

// Records who sits where, and finishes a state request that arrived before the seat was known:
// StateRequest parks its resume value, and the leader takes the member as opponent once it turns
// up at seat 2.
void CTrelvGame::NoteSeat(int32_t memberId, int32_t seat)
{
    // The seat indexes m_seatIds directly, so a number outside 1 to 6 is dropped.
    if (seat < 1 || seat > 6)
        return;
    m_seatIds[size_t(seat)] = memberId;
    // A state request that came before the member's seat was known.
    const auto waiting = m_unseatedRequests.find(memberId);
    if (waiting == m_unseatedRequests.end())
        return;
    // Copied out before the erase, which makes the iterator invalid.
    const uint32_t resumeValue = waiting->second;
    m_unseatedRequests.erase(waiting);
    if (m_leader && seat == 2)
        TakeOpponent(memberId, resumeValue);
}

void CTrelvGame::TakeOpponent(int32_t memberId, uint32_t resumeValue)
{
    SetResumeValue(resumeValue);
    m_opponentId = memberId;
    m_opponentPresent = true;
}

void CTrelvGame::MemberJoined(int32_t memberId, int32_t seat)
{
    NoteSeat(memberId, seat);
    // Viewers are only noted; avatars and the service's report are for the two players' seats.
    if (seat != 1 && seat != 2)
        return;
    if (Group() && Board()) {
        const win::POINT at = AvatarPlace(seat);
        Group()->FireDupAvatar(Board()->GetSafeHwnd(), seat);
        Group()->FireSetAvatarPos(seat, int16_t(at.x), int16_t(at.y), kSeatAvatarWidth, kSeatAvatarHeight);
    }
    if (m_leader && Group()) {
        GamePresence presence;
        Group()->FireGetPresenceInfo(memberId, presence);
        ServiceMemberJoined(uint32_t(seat), presence.nickname);
    }
}

// Members already at the table are only recorded, with no avatar placed and no join reported. The
// arguments come in the opposite order to NoteSeat's.
void CTrelvGame::OnMemberEnumerated(int32_t seat, int32_t memberId)
{
    NoteSeat(memberId, seat);
}

void CTrelvGame::MemberLeft(int32_t, int32_t memberId)
{
    for (int32_t& id : m_seatIds)
        if (id == memberId)
            id = -1;
    // Forget the parked request too, or a later seat report for this id would still use it.
    m_unseatedRequests.erase(memberId);
    const int32_t myId = Group() ? Group()->GetMembership().GetMyId() : 0;
    // The leader's own departure does not count as the opponent's. Clearing m_opponentPresent
    // below stops clicks on the board and the blinking light until an opponent is taken again.
    if (m_leader && memberId == m_opponentId && memberId != myId) {
        if (InGame())
            ServiceSessionEnd(2);
        m_opponentPresent = false;
        m_opponentId = 0;
    }
}

// Answers whoever asks with the current state, sent to that member alone. Only the member at seat
// 2 becomes the opponent; a sender without a known seat is parked for NoteSeat, and a repeated
// request replaces its earlier resume value.
void CTrelvGame::StateRequest(const StateRequestInfo& info)
{
    if (!m_boardReady)
        return;
    const int32_t sender = info.senderId;
    if (sender == IdAtSeat(2)) {
        TakeOpponent(sender, info.resumeValue);
    } else {
        bool seated = false;
        for (int seat = 1; seat <= 6; ++seat)
            seated = seated || IdAtSeat(seat) == sender;
        if (!seated)
            m_unseatedRequests[sender] = info.resumeValue;
    }
    const std::vector<uint8_t> state = WriteLorvexStateRecord(MakeStateRecord());
    if (Group())
        Group()->SendGameMessage(state.data(), uint32_t(state.size()), gamemsg::MSG_STATE_DISPATCH, sender);
}

// Uses the settled board, so that a request in the middle of an animated move is answered with a
// whole position.
LorvexStateRecord CTrelvGame::MakeStateRecord() const
{
    LorvexStateRecord state;
    const LorvexBoard& board = SettledBoard();
    state.sideToMove = m_sideToMove;
    state.position = PositionOf(board);
    // A selection is sent only if pieces still stand there on the settled board; otherwise the
    // record keeps its defaults.
    if (m_selected != kLorvexNoLocation && board.Count(m_selected) != 0) {
        state.selected = m_selected;
        state.selectedCount = board.Count(m_selected);
        state.selectedTop = board.TopIdentity(m_selected);
    }
    const LorvexDice& dice = m_model.Dice();
    state.die1 = dice.Die1();
    state.die2 = dice.Die2();
    state.uses1 = dice.Uses1();
    state.uses2 = dice.Uses2();
    state.doubletState = m_model.DoubletState();
    return state;
}

void CTrelvGame::StateDispatch(const uint8_t* payload, uint32_t length)
{
    // The leader holds the state that others ask for and does not take one from outside.
    if (!m_boardReady || m_leader)
        return;
    const std::optional<LorvexStateRecord> state = ReadLorvexStateRecord(std::span(payload, length));
    if (!state) {
        win::trace::Write("Lorvex: state record dropped: not a game's state");
        return;
    }
    // The running chain and the selection belong to the old board. DeselectPoint looks up the top
    // piece there, so both are finished before the position changes.
    FastForward();
    DeselectPoint(true, false);
    // The position first: whether the own turn can start depends on it.
    ApplyPosition(state->position);
    SetTurn(state->sideToMove);
    if (state->selected != kLorvexNoLocation)
        SelectPoint(state->selected, true, false);
    if (m_seat == 2)
        SetResumeValue(uint32_t(state->resumeValue));
    // The doublet and dice follow SetTurn on purpose: starting the own turn clears the dice, can
    // reset the doublet, and hides the dice pictures, which would wipe out what the record
    // brought.
    m_model.SetDoubletState(state->doubletState);
    ApplyDice(state->die1, state->die2, state->uses1, state->uses2);
    m_model.RecomputeAllHome();
    m_acceptMessages = true;
}

// The board is set without reporting single pieces, and ShowBoard then redraws them all at once.
// Any move chain from the former position no longer counts.
void CTrelvGame::ApplyPosition(const LorvexStacks& position)
{
    SetBoardTo(m_model.Board(), position, nullptr);
    m_moveChainActive = false;
    ShowBoard();
}

void CTrelvGame::ApplyDice(int32_t die1, int32_t die2, int32_t uses1, int32_t uses2)
{
    m_model.Dice().Set(die1, die2, uses1, uses2);
    // One remaining use keeps the roll alive: uses of 0 and 1 still show both dice and let the
    // player pick a piece, while 0 and 0 hide both and leave the turn unrolled.
    const bool live = uses1 > 0 || uses2 > 0;
    m_rolled = live;
    m_shownDice = {die1, die2};
    // Shown at once and silently: they were rolled before this member saw the game.
    SetDie(0, die1, live);
    SetDie(1, die2, live);
}

void CTrelvGame::OnNewGame()
{
    if (m_leader && Group())
        NewGameRequest(Group()->GetMembership().GetMyId());
    else
        NewGameReject();
}

void CTrelvGame::NewGameRequest(int32_t senderId)
{
    // The leader restarts for itself and for the players; a viewer's request is only traced.
    if (!m_leader || !Group())
        return;
    if (senderId != Group()->GetMembership().GetMyId() && senderId != IdAtSeat(2)) {
        win::trace::Write("Lorvex: new game request from " + std::to_string(senderId) + " dropped");
        return;
    }
    // Nothing is reset here; the restart itself is done by NewGameDispatch.
    Group()->SendGameMessage(nullptr, 0, gamemsg::MSG_NEW_GAME_DISPATCH, Group()->GetMembership().GetGroupId());
}

void CTrelvGame::NewGameReject()
{
    ShowNotice(ModuleText(kOnlyLeaderRestartsString, "Only the game's leader is allowed to restart a game"));
}

void CTrelvGame::NewGameDispatch(const uint8_t*, uint32_t)
{
    if (!m_boardReady)
        return;
    // Flipped before StartPosition, where the leader reads it to decide which side begins.
    m_startingToggle = m_startingToggle == 0 ? 1 : 0;
    Trace("a new game");
    if (m_doubletDlg)
        m_doubletDlg->Dismiss();
    StopAnimations();
    m_moveChainActive = false;
    StartPosition();
    // The leader has settled the first turn within StartPosition; the others begin with side 0
    // unless a turn dispatch says otherwise.
    if (!m_leader)
        SetTurn(0);
    // For a player at a table this also zeroes the dice uses and the doublet state, not just the
    // file.
    RemoveSavedGame();
}

void CTrelvGame::ShowText(const std::string& text)
{
    CloseServiceText();
    // The callback clears the pointer when the dialog closes, so CloseServiceText does not dismiss
    // one that is gone.
    m_serviceText = CServiceTextDlg::Open(Board(), text, [this] { m_serviceText = nullptr; });
}

void CTrelvGame::CloseServiceText()
{
    if (m_serviceText)
        m_serviceText->Dismiss();
    m_serviceText = nullptr;
}
