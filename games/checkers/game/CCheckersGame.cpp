/*
 * Joins the group framework to the checkers play in both directions. Framework callbacks are
 * handed to m_play, and what the play wants sent or reported comes back through Link, which looks
 * up the current group at each call that needs it. Start runs the base class first and then the
 * play; ending a game and member changes run the play first and then the base.
 */
#include "games/checkers/game/CCheckersGame.h"

#include "games/checkers/model/CheckersMessages.h"
#include "games/framework/CGameGroup.h"

// The play gets a reference to m_link, so m_link has to stay declared before m_play: members are
// built in declaration order and destroyed in reverse.
CCheckersGame::CCheckersGame(ICheckersPlayView& view)
    : CGame(GameOptions{kCheckersGameId, GroupForm::Plain, 0, false}), m_play(m_link, view)
{
}

void CCheckersGame::StartGame(CGameGroup* group, bool isLeader)
{
    CGame::StartGame(group, isLeader);
    const CGroupMembership& membership = group->GetMembership();
    // The values fill CheckersSeating by position: own id, leader id, group id, host seat. All are
    // 32-bit integers, so a swapped pair would still compile.
    m_play.StartTable(
        {membership.GetMyId(), membership.GetLeaderId(), membership.GetGroupId(), membership.GetSeat()});
}

void CCheckersGame::EndGame()
{
    // The play closes its table while the base game has not yet ended, the reverse of the order in
    // StartGame.
    m_play.EndTable();
    CGame::EndGame();
}

void CCheckersGame::OnGameMessage(const uint8_t* payload, uint32_t length, uint32_t type, int32_t senderId)
{
    m_play.OnGameMessage(type, std::span(payload, length), senderId);
}

void CCheckersGame::OnNewGame()
{
    m_play.RequestNewGame();
}

void CCheckersGame::NewGameDispatch(const uint8_t*, uint32_t)
{
    // The payload is ignored; the message's arrival alone starts the new game.
    m_play.OnNewGameDispatch();
}

void CCheckersGame::StateRequest(const StateRequestInfo& info)
{
    m_play.OnStateRequest(info.senderId);
}

void CCheckersGame::StateDispatch(const uint8_t* payload, uint32_t length)
{
    m_play.OnStateDispatch(std::span(payload, length));
}

void CCheckersGame::MemberLeft(int32_t leaderId, int32_t memberId)
{
    m_play.OnMemberLeft(memberId);
    CGame::MemberLeft(leaderId, memberId);
}

void CCheckersGame::MemberJoined(int32_t memberId, int32_t seat)
{
    m_play.OnMemberJoined(memberId, seat);
    CGame::MemberJoined(memberId, seat);
}

void CCheckersGame::OnMemberEnumerated(int32_t seat, int32_t memberId)
{
    m_play.OnMemberEnumerated(seat, memberId);
    CGame::OnMemberEnumerated(seat, memberId);
}

void CCheckersGame::Link::SendGameMessage(int32_t toId, uint32_t type, std::span<const uint8_t> payload)
{
    // Without a group the message is dropped silently, and the play gets no sign of it.
    if (CGameGroup* group = m_game.Group())
        group->SendGameMessage(payload.data(), uint32_t(payload.size()), type, toId);
}

void CCheckersGame::Link::RequestState()
{
    m_game.RequestState();
}

void CCheckersGame::Link::EnumerateMembers()
{
    if (CGameGroup* group = m_game.Group())
        group->FireEnumMembers(group->GetMembership().GetGroupId(), 1);
}

void CCheckersGame::Link::ServiceOpen()
{
    if (CGameGroup* group = m_game.Group())
        m_game.ServiceOpen(kCheckersGameId, group->GetHostText());
}

void CCheckersGame::Link::ServiceMemberJoined(int32_t hostSeat, int32_t memberId)
{
    CGameGroup* group = m_game.Group();
    if (!group)
        return;
    GamePresence presence;
    group->FireGetPresenceInfo(memberId, presence);
    // The service is told the nickname from the member's presence, not the member id, so the
    // presence has to be fetched first.
    m_game.ServiceMemberJoined(uint32_t(hostSeat), presence.nickname);
}

void CCheckersGame::Link::ServiceGameStarted()
{
    m_game.ServiceGameStarted();
}

void CCheckersGame::Link::ServiceSessionEnd(uint32_t reason)
{
    m_game.ServiceSessionEnd(reason);
}

void CCheckersGame::Link::ServiceGameResult(uint32_t black, uint32_t white)
{
    // Black's value comes first, as seat 0, and White's second; the 2 passed below is the number
    // of entries and must match this array.
    const uint32_t values[] = {black, white};
    m_game.ServiceGameResult(2, values);
}
