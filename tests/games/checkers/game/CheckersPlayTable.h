#pragma once
// A checkers table without hosts: each member's play with a view and a link that note what they
// are told, and a relay that delivers the sends in order as the host's group does (a send to the
// group id reaches every member, the sender too; the framework's types go to the framework's
// operations, 1004 and 1010 only from the leader, 1009 only at the leader).

#include "games/checkers/game/CCheckersPlay.h"
#include "games/checkers/model/CheckersTurns.h"
#include "games/framework/GameMessages.h"
#include "platform/base/Trace.h"
#include "tests/games/checkers/model/CheckersTestBytes.h"

#include <deque>
#include <memory>
#include <random>
#include <stdexcept>
#include <utility>
#include <algorithm>
#include <string>
#include <vector>

namespace checkerstest {

class NotingView final : public ICheckersPlayView
{
public:
    void PlaySound(const char* name) override { log.push_back(std::string("sound ") + name); }
    void StopSound() override {}
    void ShowDialog(int id) override { log.push_back("dialog " + std::to_string(id)); }
    void CloseDialog(int) override {}
    void ShowRulesDialog(const CheckersOptions& o, bool editable) override
    {
        log.push_back("rules " + std::to_string(o.menStepBackwards) + std::to_string(o.menCaptureBackwards) +
                      std::to_string(o.flyingKings) + (editable ? " editable" : " read-only"));
    }
    void ShowNotice(const std::string& text) override { log.push_back("notice " + text); }
    void BoardReset() override {}
    void SquareChanged(int, int) override {}
    void MoveShown(const CheckersMove& move, bool received) override
    {
        log.push_back("move " + std::to_string(move.end) + (received ? " received" : " own"));
    }
    void TurnChanged() override {}
    void DrawAndResignUsable(bool usable) override { log.push_back("usable " + std::to_string(usable)); }
    void GameEnded(bool fanfare) override { log.push_back(fanfare ? "ended with fanfare" : "ended"); }

    bool Saw(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
    std::vector<std::string> log;
};

// One message on its way, and as the test sees it afterwards.
struct Sent
{
    int32_t senderId;
    int32_t toId;
    uint32_t type;
    std::vector<uint8_t> payload;
};

class Table;

class Member final : public ICheckersPlayLink
{
public:
    Member(Table& table, int32_t id, int32_t hostSeat) : id(id), hostSeat(hostSeat), m_table(table) {}

    void SendGameMessage(int32_t toId, uint32_t type, std::span<const uint8_t> payload) override;
    void RequestState() override;
    void EnumerateMembers() override;
    void ServiceOpen() override { service.push_back("open"); }
    void ServiceMemberJoined(int32_t seat, int32_t memberId) override
    {
        service.push_back("joined " + std::to_string(seat) + " " + std::to_string(memberId));
    }
    void ServiceGameStarted() override { service.push_back("started"); }
    void ServiceSessionEnd(uint32_t reason) override { service.push_back("end " + std::to_string(reason)); }
    void ServiceGameResult(uint32_t black, uint32_t white) override
    {
        service.push_back("result " + std::to_string(black) + " " + std::to_string(white));
    }

    void Click(int row, int column) { play.OnSquareClick(row, column); }
    const CCheckersRules& Rules() const { return play.Rules(); }
    CheckersSide Side() const
    {
        return play.OwnSeat() == CheckersSeat::White ? CheckersSide::White : CheckersSide::Black;
    }

    int32_t id;
    int32_t hostSeat;
    NotingView view;
    std::vector<std::string> service;
    CCheckersPlay play{*this, view};

private:
    Table& m_table;
};

class Table
{
public:
    static constexpr int32_t kGroupId = 40;
    static constexpr int32_t kLeaderId = 11;
    static constexpr int32_t kWhiteId = 12;
    static constexpr int32_t kViewerId = 13;

    Table()
    {
        // The play's complaints (a message dropped and why); its notes of who sits where and of
        // each move applied are left out.
        win::trace::SetCallback([this](std::string_view line) {
            if (!line.starts_with("checkers member "))
                traces.emplace_back(line);
            else
                memberTraces.emplace_back(line);
        });
    }
    ~Table() { win::trace::SetNone(); }

    // A member takes a seat: the others see it join, then its play starts.
    Member& Seat(int32_t id, int32_t hostSeat)
    {
        m_members.push_back(std::make_unique<Member>(*this, id, hostSeat));
        Member& member = *m_members.back();
        for (auto& other : m_members)
            if (other.get() != &member)
                other->play.OnMemberJoined(id, hostSeat);
        member.play.StartTable({id, kLeaderId, kGroupId, hostSeat});
        return member;
    }
    // The leader, White and a viewer, with the state delivered.
    void SeatThree()
    {
        Seat(kLeaderId, 1);
        Seat(kWhiteId, 2);
        Seat(kViewerId, 3);
        Deliver();
    }
    void Leave(int32_t id)
    {
        std::erase_if(m_members, [id](const auto& m) { return m->id == id; });
        for (auto& other : m_members)
            other->play.OnMemberLeft(id);
    }
    Member& At(int32_t id)
    {
        for (auto& m : m_members)
            if (m->id == id)
                return *m;
        throw std::runtime_error("no member " + std::to_string(id));
    }
    Member& Leader() { return At(kLeaderId); }
    Member& White() { return At(kWhiteId); }
    Member& Viewer() { return At(kViewerId); }
    const std::vector<std::unique_ptr<Member>>& Members() const { return m_members; }

    void Queue(Sent sent)
    {
        m_sent.push_back(sent);
        m_queue.push_back(std::move(sent));
    }
    // Delivers in order until nothing is left; `afterEach` runs after each delivery.
    template <class F = void (*)()> void Deliver(F afterEach = [] {})
    {
        while (!m_queue.empty()) {
            const Sent sent = m_queue.front();
            m_queue.pop_front();
            for (auto& m : m_members)
                if (sent.toId == kGroupId || sent.toId == m->id)
                    DeliverTo(*m, sent);
            afterEach();
        }
    }
    // The messages sent since the last call.
    std::vector<Sent> TakeSent() { return std::exchange(m_sent, {}); }

    std::vector<std::string> traces;
    std::vector<std::string> memberTraces; // what each member played, for a test on a display

private:
    void DeliverTo(Member& m, const Sent& sent)
    {
        const bool fromLeader = sent.senderId == kLeaderId;
        switch (sent.type) {
        case gamemsg::MSG_NEW_GAME_DISPATCH:
            if (fromLeader)
                m.play.OnNewGameDispatch();
            return;
        case gamemsg::MSG_STATE_REQUEST:
            if (m.id == kLeaderId)
                m.play.OnStateRequest(sent.senderId);
            return;
        case gamemsg::MSG_STATE_DISPATCH:
            if (fromLeader)
                m.play.OnStateDispatch(sent.payload);
            return;
        default:
            m.play.OnGameMessage(sent.type, sent.payload, sent.senderId);
        }
    }

    std::vector<std::unique_ptr<Member>> m_members;
    std::deque<Sent> m_queue;
    std::vector<Sent> m_sent;
};

inline void Member::SendGameMessage(int32_t toId, uint32_t type, std::span<const uint8_t> payload)
{
    m_table.Queue({id, toId, type, std::vector<uint8_t>(payload.begin(), payload.end())});
}

inline void Member::RequestState()
{
    m_table.Queue({id, Table::kLeaderId, gamemsg::MSG_STATE_REQUEST, {}});
}

inline void Member::EnumerateMembers()
{
    for (auto& other : m_table.Members())
        play.OnMemberEnumerated(other->hostSeat, other->id);
}

} // namespace checkerstest
