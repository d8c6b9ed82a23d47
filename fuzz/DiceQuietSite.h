#pragma once
// A five-dice table's site without host, service or board: what the table sends waits in a queue
// for the target to bring back, the clock is the target's and the dice follow a counter.

#include "games/dice/model/IDiceTableSite.h"

#include <cstdint>
#include <deque>
#include <vector>

class DiceQuietSite final : public IDiceTableSite
{
public:
    struct Sent
    {
        int32_t toId;
        uint32_t type;
        std::vector<uint8_t> payload;
    };

    void SendGameMessage(std::span<const uint8_t> payload, uint32_t type, int32_t toId) override
    {
        sent.push_back({toId, type, {payload.begin(), payload.end()}});
    }
    void RequestState() override {}
    void EnumerateMembers() override {}
    void ReportMemberJoined(uint32_t, int32_t) override {}
    void ReportGameStarted() override {}
    void ReportSessionEnd(uint32_t) override {}
    void ReportGameResult(const std::array<int32_t, kDicePlayerSeats>&) override {}
    bool IsServiceOpen() const override { return true; }
    void ShowNotice(const std::string&) override {}
    void KeepSavedGame(const DiceSavedGame&) override {}
    int64_t Now() const override { return now; }
    uint32_t NextDieRandom() override { return random++ * 2654435761u; }

    std::deque<Sent> sent;
    int64_t now = 0;
    uint32_t random = 1;
};
