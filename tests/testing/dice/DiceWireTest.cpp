/*
 * Checks the dice messages and the score arithmetic. One test compares built messages with bytes
 * written out by hand, then reads messages back, good and bad. The other hands the same dice to
 * dicewire and to the game's own scoring and demands equal results, first for single rolls, then
 * for columns filled row by row.
 */
#include "testing/dice/DiceWire.h"

#include "games/dice/model/DiceScoreCard.h"
#include "games/dice/model/DiceScoring.h"

#include <gtest/gtest.h>

#include <random>

namespace {

TEST(DiceWireTest, MessagesAreHeaderAndWords)
{
    // Values go out low byte first: 2000 is 0x07D0, so D0 07 00 00, and -2 is FE FF FF FF. The
    // length is passed because the literal holds zero bytes: 8 for the header and 6 words of 4
    // make 32.
    EXPECT_EQ(dicewire::Message(2000, {2, 1, -2, 3, 4, 6}),
              std::string("\xEA\x80\x00\x00\xD0\x07\x00\x00\x02\x00\x00\x00\x01\x00\x00\x00\xFE\xFF\xFF\xFF"
                          "\x03\x00\x00\x00\x04\x00\x00\x00\x06\x00\x00\x00",
                          32));
    EXPECT_EQ(dicewire::Message(1009, {1}),
              std::string("\xEA\x80\x00\x00\xF1\x03\x00\x00\x01\x00\x00\x00", 12));

    const auto heard = dicewire::Read(dicewire::Message(2009, {3, -1}));
    ASSERT_TRUE(heard);
    EXPECT_EQ(heard->type, 2009);
    EXPECT_EQ(heard->words, (std::vector<int32_t>{3, -1}));
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    const Case refused[] = {
        {"short", std::string("\xEA\x80\x00\x00\xD0\x07\x00", 7)},
        {"another game", std::string("\xEB\x80\x00\x00\xD0\x07\x00\x00", 8)},
        {"a partial word", dicewire::Message(2007, {1}) + "x"},
    };
    for (const Case& c : refused)
        EXPECT_FALSE(dicewire::Read(c.bytes)) << c.what;
}

// Two scorers written apart agree on every roll and on random cards, bonuses included.
TEST(DiceWireTest, ScorerAgreesWithTheGame)
{
    // The code's five base-6 digits are the dice, so 6^5 = 7776 codes cover each roll once. Code 7
    // gives 2, 2, 1, 1, 1.
    for (int code = 0; code < 7776; ++code) {
        dicewire::Faces faces{};
        DiceValues dice{};
        for (int die = 0, rest = code; die < kDiceCount; ++die, rest /= 6)
            dice[die] = faces[die] = rest % 6 + 1;
        for (int row = 0; row < kDiceRows; ++row) {
            if (IsChoosableRow(row)) {
                ASSERT_EQ(dicewire::RowValue(row, faces), RuleValue(row, dice)) << code << " row " << row;
            }
        }
    }
    std::mt19937 random(5);
    for (int card = 0; card < 2000; ++card) {
        dicewire::Column test;
        DiceColumn game = DiceScoreCard().Column(0);
        bool bonus = false;
        std::vector<int> rows{0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13};
        std::shuffle(rows.begin(), rows.end(), random);
        for (int row : rows) {
            dicewire::Faces faces{};
            DiceValues dice{};
            // Often five of a kind, so the extra bonus comes up.
            const bool same = random() % 3 == 0;
            for (int die = 0; die < kDiceCount; ++die)
                dice[die] = faces[die] = same && die > 0 ? faces[0] : int(random() % 6 + 1);
            test.Choose(row, faces);
            CommitScore(game, row, dice, bonus);
            // Comparing after each choice shows the first row where the columns part.
            ASSERT_EQ(std::vector<int32_t>(test.cells.begin(), test.cells.end()),
                      std::vector<int32_t>(game.begin(), game.end()))
                << "card " << card << " row " << row;
        }
    }
}

} // namespace
