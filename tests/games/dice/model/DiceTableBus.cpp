/*
 * Connects several dice tables in one process through a message queue, in place of a network.
 * Members post messages with a game id and type in front, and nothing is handed over until Deliver
 * runs; it then passes each message to its receivers, along with whatever they post in reply. The
 * first member seated is the leader, and Dispatch uses that to decide which framework messages a
 * table may see. Joining and leaving bypass the queue and reach the other tables at once.
 */
#include "DiceTableBus.h"

#include "games/dice/model/DiceRecords.h"
#include "games/framework/GameMessages.h"

#include <cstring>

// The type is the second header word, after the game id. Bytes too short for both give 0.
uint32_t DiceBusMessage::Type() const
{
    uint32_t type = 0;
    if (bytes.size() >= 8)
        std::memcpy(&type, bytes.data() + 4, 4);
    return type;
}

DiceBusMember::DiceBusMember(DiceTableBus& bus, int32_t memberId, int32_t seat, uint32_t seed)
    : id(memberId), hostSeat(seat), dice(seed), m_bus(bus)
{
}

void DiceBusMember::SendGameMessage(std::span<const uint8_t> payload, uint32_t type, int32_t toId)
{
    DiceBusMessage message{id, toId, {}};
    const int32_t header[] = {int32_t(kDiceGameId), int32_t(type)};
    message.bytes = WriteWords(header);
    message.bytes.insert(message.bytes.end(), payload.begin(), payload.end());
    m_bus.Post(message);
}

// The request is only queued, so the answer comes during a later Deliver. The version word makes
// the payload non-empty, which Dispatch turns into the 1 it passes to StateRequest.
void DiceBusMember::RequestState()
{
    const int32_t version[] = {1};
    SendGameMessage(WriteWords(version), gamemsg::MSG_STATE_REQUEST, m_bus.m_leaderId);
}

void DiceBusMember::EnumerateMembers()
{
    for (DiceBusMember* other : m_bus.Members())
        table.OnMemberEnumerated(other->hostSeat, other->id);
}

void DiceBusMember::ReportMemberJoined(uint32_t seatNumber, int32_t memberId)
{
    service.push_back("joined " + std::to_string(seatNumber) + " " + std::to_string(memberId));
}

void DiceBusMember::ReportGameResult(const std::array<int32_t, kDicePlayerSeats>& results)
{
    std::string text = "result";
    for (int32_t value : results)
        text += " " + std::to_string(value);
    service.push_back(text);
}

int64_t DiceBusMember::Now() const
{
    return m_bus.now;
}

DiceBusMember& DiceTableBus::Seat(int32_t id, int32_t hostSeat, uint32_t seed)
{
    if (m_members.empty())
        m_leaderId = id;
    auto member = std::make_unique<DiceBusMember>(*this, id, hostSeat, seed);
    DiceBusMember& added = *member;
    // With joins deferred, the others learn of the newcomer only when the test calls TellJoined.
    const bool deferred = m_joinsDeferred;
    if (!deferred)
        for (DiceBusMember* other : Members())
            other->table.MemberJoined(id, hostSeat);
    // Added after the others are told, so the newcomer gets no notice of its own joining, and
    // before Open, so that enumerating members from there includes it.
    m_members[id] = std::move(member);
    // A nonzero override changes only the leader this table is told of; Dispatch still goes by
    // m_leaderId.
    added.table.Open({id, leaderIdOverride ? leaderIdOverride : m_leaderId, kGroupId, hostSeat});
    return added;
}

void DiceTableBus::TellJoined(int32_t id)
{
    DiceBusMember& joined = Member(id);
    for (DiceBusMember* other : Members())
        if (other != &joined)
            other->table.MemberJoined(id, joined.hostSeat);
}

void DiceTableBus::Leave(int32_t id)
{
    auto leaving = m_members.find(id);
    // The table closes while its member still exists; the others hear of it once it has gone from
    // the list.
    leaving->second->table.Close();
    m_members.erase(leaving);
    for (DiceBusMember* other : Members())
        other->table.MemberLeft(id);
}

std::vector<DiceBusMember*> DiceTableBus::Members()
{
    std::vector<DiceBusMember*> members;
    for (auto& [id, member] : m_members)
        members.push_back(member.get());
    return members;
}

void DiceTableBus::Post(const DiceBusMessage& message)
{
    // m_sent keeps every message, while m_queue is emptied by delivery.
    m_sent.push_back(message);
    m_queue.push_back(message);
}

void DiceTableBus::Deliver()
{
    while (!m_queue.empty()) {
        // Copied and removed before dispatch, because handlers may post to the queue meanwhile.
        // Messages to the group also go back to their sender.
        const DiceBusMessage message = m_queue.front();
        m_queue.pop_front();
        for (DiceBusMember* member : Members())
            if (message.toId == kGroupId || message.toId == member->id)
                Dispatch(*member, message);
    }
    // Runs once the queue is empty, when no message is still on its way.
    if (m_check)
        m_check();
}

void DiceTableBus::Dispatch(DiceBusMember& member, const DiceBusMessage& message)
{
    using namespace gamemsg;
    if (message.bytes.size() < kHeaderSize)
        return;
    uint32_t gameId = 0;
    std::memcpy(&gameId, message.bytes.data(), 4);
    if (gameId != kDiceGameId)
        return;
    const std::span<const uint8_t> payload = std::span(message.bytes).subspan(kHeaderSize);
    const bool fromLeader = message.senderId == m_leaderId;
    const bool isLeader = member.id == m_leaderId;
    CDiceTable& table = member.table;
    // Requests reach only the leader's table, and dispatches and rejects count only when the
    // leader sent them. Other types pass without that check, with the sender's id for the table to
    // judge.
    switch (message.Type()) {
    case MSG_NEW_GAME_REQUEST:
        if (isLeader)
            table.NewGameRequest(message.senderId);
        return;
    case MSG_NEW_GAME_DISPATCH:
        if (fromLeader)
            table.NewGameDispatch(payload);
        return;
    case MSG_NEW_GAME_REJECT:
        if (fromLeader)
            table.NewGameReject();
        return;
    case MSG_STATE_REQUEST:
        if (isLeader)
            table.StateRequest(message.senderId, "member" + std::to_string(message.senderId),
                               payload.empty() ? 0 : 1);
        return;
    case MSG_STATE_DISPATCH:
        if (fromLeader)
            table.StateDispatch(payload);
        return;
    default:
        table.OnGameMessage(payload, message.Type(), message.senderId);
    }
}
