#pragma once
// A table on the bus with the trace captured: the leader's drops show up as traced lines. Helpers
// play a member's turn by its clicks (roll, dice, a cell).

#include "DiceTableBus.h"

#include "platform/base/Trace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

class DiceTableFixture : public ::testing::Test
{
protected:
    static constexpr int32_t kLeader = 11;

    void SetUp() override
    {
        win::trace::SetCallback([this](std::string_view line) { traces.emplace_back(line); });
    }
    void TearDown() override { win::trace::ResetToEnvironment(); }

    int Dropped() const
    {
        return int(std::count_if(traces.begin(), traces.end(), [](const std::string& line) {
            return line.find("dropped") != std::string::npos;
        }));
    }

    // Every member holds the leader's card. Only the leader knows which seats lost their member,
    // so the totals it empties for them at a new game reach the others with the game's end.
    void ExpectCardsEqual(const char* when)
    {
        const CDiceTable& leader = bus.Leader().table;
        for (DiceBusMember* member : bus.Members()) {
            if (member->table.Card() == leader.Card())
                continue;
            for (int seat = 0; seat < kDicePlayerSeats; ++seat) {
                DiceColumn column = member->table.Card().Column(seat);
                if (leader.SeatState(seat) == kDiceSeatFree && leader.SeatMember(seat) == 0) {
                    column[kDiceRowRunningTotal] = leader.Card().Column(seat)[kDiceRowRunningTotal];
                    column[kDiceRowBestGame] = leader.Card().Column(seat)[kDiceRowBestGame];
                }
                EXPECT_EQ(column, leader.Card().Column(seat))
                    << when << ", member " << member->id << " seat " << seat;
            }
        }
    }

    std::vector<int> EmptyRows(const DiceBusMember& member) const
    {
        std::vector<int> rows;
        for (int row = 0; row < kDiceRows; ++row)
            if (member.table.CanChoose(row))
                rows.push_back(row);
        return rows;
    }

    // One turn by clicks: one to three rolls with random holds between them, then a random empty
    // cell. Every click's messages are delivered before the next.
    void PlayTurn(DiceBusMember& member, std::mt19937& choice)
    {
        member.table.Roll();
        bus.Deliver();
        const int rolls = int(choice() % 3) + 1;
        for (int roll = 1; roll < rolls; ++roll) {
            for (int die = 0; die < kDiceCount; ++die)
                if (choice() % 2) {
                    member.table.ToggleHold(die);
                    bus.Deliver();
                }
            member.table.Roll();
            bus.Deliver();
        }
        const std::vector<int> rows = EmptyRows(member);
        ASSERT_FALSE(rows.empty());
        ASSERT_TRUE(member.table.ChooseCell(rows[choice() % rows.size()]));
        bus.Deliver();
    }

    // Plays turns of whoever has the turn until nobody has.
    int PlayUntilOver(std::mt19937& choice)
    {
        int turns = 0;
        for (; turns < 4 * kDiceRounds + 4; ++turns) {
            const auto members = bus.Members();
            const auto player = std::find_if(members.begin(), members.end(),
                                             [](DiceBusMember* m) { return m->table.IsOwnTurn(); });
            if (player == members.end())
                break;
            PlayTurn(**player, choice);
            if (HasFailure())
                break;
        }
        return turns;
    }

    // The sum of a column's chosen cells and its upper bonus, counted apart from the scorer.
    static int32_t ColumnTotal(const DiceColumn& column)
    {
        int32_t total = 0, upper = 0;
        for (int row = 0; row < kDiceRows; ++row) {
            if (!IsChoosableRow(row) || column[row] < 0)
                continue;
            total += column[row];
            if (row <= kDiceRowSixes)
                upper += column[row];
        }
        return total + (upper >= 63 ? 35 : 0);
    }

    DiceTableBus bus;
    std::vector<std::string> traces;
};
