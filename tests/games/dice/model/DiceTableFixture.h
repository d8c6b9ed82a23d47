#pragma once
// A table on the bus with the trace captured: the leader's drops show up as traced lines. Helpers
// play a member's turn by its clicks (roll, dice, a cell).

#include "DiceCardsAgree.h"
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

    // Every member holds the leader's card.
    void ExpectCardsEqual(const char* when)
    {
        for (DiceBusMember* member : bus.Members())
            EXPECT_TRUE(CardsAgree(member->table, bus.Leader().table)) << when << ", member " << member->id;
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
