#pragma once
// What a member's table logic asks of the plug-in around it: the group's sender, the host's
// member list and the game service, the leader's saved game, the clock and the dice generator,
// and the board, which shows what changed. The board's calls have empty defaults so that a
// site without a board (tests, fuzzing) overrides only what it watches.

#include "games/dice/model/DiceCodes.h"
#include "games/dice/model/DiceScoring.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

struct DiceSavedGame;

class IDiceTableSite
{
public:
    virtual ~IDiceTableSite() = default;

    // ---- the framework ----
    // The group's five-dice sender: header, then the payload, to a member or the group id.
    virtual void SendGameMessage(std::span<const uint8_t> payload, uint32_t type, int32_t toId) = 0;
    // 1009 with the version word to the leader.
    virtual void RequestState() = 0;
    // The host calls OnMemberEnumerated for every member of the table.
    virtual void EnumerateMembers() = 0;
    // The game service's reports: the member's nickname comes from the host's presence information.
    virtual void ReportMemberJoined(uint32_t seatNumber, int32_t memberId) = 0;
    virtual void ReportGameStarted() = 0;
    virtual void ReportSessionEnd(uint32_t value) = 0;
    virtual void ReportGameResult(const std::array<int32_t, kDicePlayerSeats>& results) = 0;
    virtual bool IsServiceOpen() const = 0;
    // A modeless notice to the user.
    virtual void ShowNotice(const std::string& text) = 0;

    // ---- the leader's saved game ----
    virtual void KeepSavedGame(const DiceSavedGame& game) = 0;

    // ---- time and chance ----
    // Calendar time in seconds, for the idle reminders.
    virtual int64_t Now() const = 0;
    // The dice generator's next value; a die is this modulo 6 plus 1.
    virtual uint32_t NextDieRandom() = 0;

    // ---- the board ----
    // New faces for the dice; fresh marks the dice this roll gave a new face (they animate).
    virtual void ShowRoll(const DiceValues&, const std::array<bool, kDiceCount>&) {}
    virtual void ShowHold(int /*die*/, int32_t /*value*/) {}
    // The dice as they are, without animation (blank at a turn's start, from a state).
    virtual void ShowDice(const DiceValues&) {}
    // A roll outside the own turn or after the third.
    virtual void RefuseRoll() {}
    virtual void ShowColumn(int /*seat*/) {}
    // The highlight moves from one seat's column to another's (-1: none).
    virtual void ShowTurn(int32_t /*previous*/, int32_t /*current*/) {}
    virtual void ShowSeatWaiting(int /*seat*/) {}
    virtual void ShowGameNumber(int32_t) {}
    virtual void CelebrateScore(const DiceScoreEvents&) {}
    virtual void CelebrateNewBest() {}
    virtual void ShowReminder(int /*stage*/) {}
};
