#pragma once
// A game table of CDiceTable members in one process, wired as the host and the five-dice group
// wire them: messages carry the 8-byte header, a message to the group id reaches every member
// (the sender too), one to a member id that member; deliveries are queued in send order and made
// by Deliver, never inside the sending call. Delivery routes the framework's types with the
// group's leader checks, as CGameGroup's five-dice form does. Each member's dice come from its
// own seeded generator and its clock is the bus's virtual clock.

#include "games/dice/model/CDiceTable.h"
#include "games/dice/model/DiceSavedGame.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

struct DiceBusMessage
{
    int32_t senderId;
    int32_t toId;
    std::vector<uint8_t> bytes; // header and payload
    uint32_t Type() const;
};

class DiceBusMember : public IDiceTableSite
{
public:
    DiceBusMember(class DiceTableBus& bus, int32_t id, int32_t hostSeat, uint32_t seed);

    CDiceTable table{*this};
    int32_t id;
    int32_t hostSeat;

    // What the site was told.
    std::vector<std::string> notices;
    std::vector<std::string> service;
    std::vector<DiceSavedGame> saves;
    int rollsShown = 0;
    int holdsShown = 0;
    int refusedRolls = 0;
    int newBests = 0;
    std::vector<int> waitingStrips;
    std::vector<DiceScoreEvents> celebrations;

    void SendGameMessage(std::span<const uint8_t> payload, uint32_t type, int32_t toId) override;
    void RequestState() override;
    void EnumerateMembers() override;
    void ReportMemberJoined(uint32_t seatNumber, int32_t memberId) override;
    void ReportGameStarted() override { service.push_back("started"); }
    void ReportSessionEnd(uint32_t value) override { service.push_back("end " + std::to_string(value)); }
    void ReportGameResult(const std::array<int32_t, kDicePlayerSeats>& results) override;
    bool IsServiceOpen() const override { return true; }
    void ShowNotice(const std::string& text) override { notices.push_back(text); }
    void KeepSavedGame(const DiceSavedGame& game) override { saves.push_back(game); }
    int64_t Now() const override;
    uint32_t NextDieRandom() override { return dice(); }
    void ShowRoll(const DiceValues&, const std::array<bool, kDiceCount>&) override { ++rollsShown; }
    void ShowHold(int, int32_t) override { ++holdsShown; }
    void RefuseRoll() override { ++refusedRolls; }
    void ShowSeatWaiting(int seat) override { waitingStrips.push_back(seat); }
    void CelebrateScore(const DiceScoreEvents& events) override { celebrations.push_back(events); }
    void CelebrateNewBest() override { ++newBests; }

    std::mt19937 dice;

private:
    DiceTableBus& m_bus;
};

class DiceTableBus
{
public:
    static constexpr int32_t kGroupId = 40;

    // The first member seated leads, at host seat 1.
    DiceBusMember& Seat(int32_t id, int32_t hostSeat, uint32_t seed = 1);
    // The member leaves: the others see MemberLeft, its table closes.
    void Leave(int32_t id);
    // Delivers the queued messages in order, and those they bring, until none is left; then the
    // check runs.
    void Deliver();
    DiceBusMember& Member(int32_t id) { return *m_members.at(id); }
    DiceBusMember& Leader() { return Member(m_leaderId); }
    std::vector<DiceBusMember*> Members();

    // Everything sent, in order.
    const std::vector<DiceBusMessage>& Sent() const { return m_sent; }
    void ClearSent() { m_sent.clear(); }
    void Post(const DiceBusMessage& message);
    // Seating without telling the others (their JoinGroup comes by TellJoined).
    void SetJoinsDeferred(bool deferred) { m_joinsDeferred = deferred; }
    void TellJoined(int32_t id);
    void SetCheck(std::function<void()> check) { m_check = std::move(check); }

    int64_t now = 1000;
    int32_t leaderIdOverride = 0;

private:
    friend class DiceBusMember;
    void Dispatch(DiceBusMember& member, const DiceBusMessage& message);

    std::map<int32_t, std::unique_ptr<DiceBusMember>> m_members;
    int32_t m_leaderId = 0;
    std::deque<DiceBusMessage> m_queue;
    std::vector<DiceBusMessage> m_sent;
    bool m_joinsDeferred = false;
    std::function<void()> m_check;
};
