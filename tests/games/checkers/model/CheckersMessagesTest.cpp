/*
 * Fixes the byte layout of the checkers messages and the rules by which their readers accept or
 * refuse a payload. The writers' output is compared as hex text with hand-written bytes, so a
 * changed field order, width or byte order fails even if writer and reader change together. Some
 * of that output is then read back and must equal the original value. The last test feeds the
 * readers payloads that are too short, too long or out of range, built as lists of 32-bit words or
 * by altering single bytes of a written state.
 */
#include "games/checkers/model/CheckersMessages.h"
#include "games/checkers/model/CheckersMove.h"
#include "games/checkers/model/CCheckersRules.h"
#include "tests/games/checkers/model/CheckersTestBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace checkerstest;

// Fields are 32-bit words with the low byte first, flags included, so a seat takes 4 bytes, a draw
// answer 8, the three rules options 12 and a pick 16.
TEST(CheckersMessagesTest, PayloadsAreTheWordsOfTheTables)
{
    // The leader's pick of the man on row 2, column 1: seat 0, row 2, column 1, code 2.
    EXPECT_EQ(Hex(WriteCheckersPick({0, 2, 1, 2})), "00 00 00 00 02 00 00 00 01 00 00 00 02 00 00 00");
    EXPECT_EQ(Hex(WriteCheckersSeat(1)), "01 00 00 00");
    EXPECT_EQ(Hex(WriteCheckersDrawAnswer({1, true})), "01 00 00 00 01 00 00 00");
    EXPECT_EQ(Hex(WriteCheckersRules({false, true, true})), "00 00 00 00 01 00 00 00 01 00 00 00");
    // White's man from (5,2) jumps Black's king on (4,3) to (3,4); the sequence continues.
    const CheckersMove move{1, 5, 2, 3, 4, 1, kCheckersSequenceContinues, 2, 4, 3, 4};
    // The record is eleven words, 44 bytes, in the order of the struct's fields. The captured
    // piece comes last as row, column and code, here 4, 3 and 4 for the king.
    EXPECT_EQ(Hex(WriteCheckersMove(move)), "01 00 00 00 "                          // seat
                                            "05 00 00 00 02 00 00 00 "              // from row, column
                                            "03 00 00 00 04 00 00 00 "              // to row, column
                                            "01 00 00 00 "                          // piece
                                            "01 00 00 00 "                          // end: continues
                                            "02 00 00 00 "                          // kind: capture
                                            "04 00 00 00 03 00 00 00 04 00 00 00"); // captured
    EXPECT_EQ(ReadCheckersMove(WriteCheckersMove(move)), move);
}

TEST(CheckersMessagesTest, StateOfTheInitialPosition)
{
    CCheckersRules rules;
    rules.SetInitialPosition();
    // Seat 0 is to play, on the initial board, with all three options off.
    CheckersState state{0, rules.Board(), {}};
    const std::vector<uint8_t> bytes = WriteCheckersState(state);
    // A board row is eight words, one per column. Dark squares have an odd row + column sum, so
    // men stand on columns 1, 3, 5 and 7 of even rows, as here, and on columns 0, 2, 4 and 6 of
    // odd rows, as in the Odd strings. Each string ends in a space so that they can be joined.
    const std::string black = "00 00 00 00 02 00 00 00 00 00 00 00 02 00 00 00 "
                              "00 00 00 00 02 00 00 00 00 00 00 00 02 00 00 00 ";
    const std::string blackOdd = "02 00 00 00 00 00 00 00 02 00 00 00 00 00 00 00 "
                                 "02 00 00 00 00 00 00 00 02 00 00 00 00 00 00 00 ";
    const std::string white = "00 00 00 00 01 00 00 00 00 00 00 00 01 00 00 00 "
                              "00 00 00 00 01 00 00 00 00 00 00 00 01 00 00 00 ";
    const std::string whiteOdd = "01 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 "
                                 "01 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 ";
    std::string empty;
    // Eight empty cells of four bytes make the 32 zero bytes of one row.
    for (int i = 0; i < 32; ++i)
        empty += "00 ";
    // The seat comes first, then rows 0 to 7: black men on 0 to 2, two empty rows, white men on 5
    // to 7. The closing 15 zero bytes are the three options (12 bytes) and the three trailing
    // bytes.
    const std::string expected = "00 00 00 00 " + black + blackOdd + black + empty + empty + whiteOdd +
                                 white + whiteOdd + "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00";
    // 4 bytes of seat + 64 * 4 of board + 3 * 4 of options = 272, and 3 trailing bytes make 275.
    EXPECT_EQ(bytes.size(), 275u);
    EXPECT_EQ(Hex(bytes), expected);
    EXPECT_EQ(ReadCheckersState(bytes), state);
    // The three trailing bytes carry nothing: 272 are enough, 271 are not.
    EXPECT_EQ(ReadCheckersState(std::span(bytes).first(272)), state);
    EXPECT_FALSE(ReadCheckersState(std::span(bytes).first(271)));
}

TEST(CheckersMessagesTest, ReadersRefuseShortPayloadsAndFieldsOutOfRange)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> payload;
        // A plain function pointer lets one table hold readers with different result types. The
        // lambdas below convert to it only because they capture nothing, and each reduces its
        // reader's optional to whether it holds a value.
        bool (*read)(std::span<const uint8_t>);
        bool valid;
    };
    auto pick = [](std::span<const uint8_t> p) { return ReadCheckersPick(p).has_value(); };
    auto seat = [](std::span<const uint8_t> p) { return ReadCheckersSeat(p).has_value(); };
    auto answer = [](std::span<const uint8_t> p) { return ReadCheckersDrawAnswer(p).has_value(); };
    auto rules = [](std::span<const uint8_t> p) { return ReadCheckersRules(p).has_value(); };
    auto move = [](std::span<const uint8_t> p) { return ReadCheckersMove(p).has_value(); };
    // Refused payloads mostly differ from an accepted one in a single field or in length, so a
    // failure points at one check. Extra bytes at the end are accepted, missing ones are not. The
    // plain move, kind 1, passes with 99 in its captured fields, while a capture, kind 2, has its
    // captured square and code checked.
    const Case cases[] = {
        {"pick", Words({1, 5, 0, 1}), pick, true},
        {"longer pick read up to its record", Words({1, 5, 0, 1}, 9), pick, true},
        {"pick of 15 bytes", Shorter(Words({1, 5, 0, 1})), pick, false},
        {"pick on a light square", Words({1, 5, 1, 1}), pick, false},
        {"pick off the board", Words({1, 8, 1, 1}), pick, false},
        {"pick of a negative row", Words({1, -1, 0, 1}), pick, false},
        {"pick of code 0", Words({1, 5, 0, 0}), pick, false},
        {"pick of code 5", Words({1, 5, 0, 5}), pick, false},
        {"pick of a piece in hand", Words({1, 5, 0, -1}), pick, false},
        {"pick by seat 2", Words({2, 5, 0, 1}), pick, false},
        {"seat 1", Words({1}), seat, true},
        {"seat -1", Words({-1}), seat, false},
        {"seat of 3 bytes", {1, 0, 0}, seat, false},
        {"draw accepted", Words({0, 1}), answer, true},
        {"draw answer 2", Words({0, 2}), answer, false},
        {"draw answer of 4 bytes", Words({0}), answer, false},
        {"rules", Words({1, 1, 1}), rules, true},
        {"rules with a 2", Words({0, 2, 0}), rules, false},
        {"rules of 8 bytes", Words({0, 0}), rules, false},
        {"plain move", Words({0, 2, 1, 3, 2, 2, 0, 1, 99, 99, 99}), move, true},
        {"capture", Words({0, 2, 1, 4, 3, 2, 0, 2, 3, 2, 1}), move, true},
        {"longer move", Words({0, 2, 1, 3, 2, 2, 0, 1, 0, 0, 0}, 4), move, true},
        {"move of 40 bytes", Words({0, 2, 1, 3, 2, 2, 0, 1, 0, 0}), move, false},
        {"move from a light square", Words({0, 2, 2, 3, 2, 2, 0, 1, 0, 0, 0}), move, false},
        {"move off the board", Words({0, 2, 1, 8, 1, 2, 0, 1, 0, 0, 0}), move, false},
        {"move of code 0", Words({0, 2, 1, 3, 2, 0, 0, 1, 0, 0, 0}), move, false},
        {"move of a negative code", Words({0, 2, 1, 3, 2, -2, 0, 1, 0, 0, 0}), move, false},
        {"move end 3", Words({0, 2, 1, 3, 2, 2, 3, 1, 0, 0, 0}), move, false},
        {"move kind 0", Words({0, 2, 1, 3, 2, 2, 0, 0, 0, 0, 0}), move, false},
        {"capture of a light square", Words({0, 2, 1, 4, 3, 2, 0, 2, 3, 3, 1}), move, false},
        {"capture of code 7", Words({0, 2, 1, 4, 3, 2, 0, 2, 3, 2, 7}), move, false},
        {"move by seat 2", Words({2, 2, 1, 3, 2, 2, 0, 1, 0, 0, 0}), move, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.read(c.payload), c.valid) << c.name;

    CheckersState state;
    // Cell 1 is row 0, column 1, a dark square. A negative code is valid in a state, since a piece
    // may be in hand when it is written, whereas picks and moves refuse one.
    state.board[1] = -4;
    std::vector<uint8_t> bytes = WriteCheckersState(state);
    EXPECT_TRUE(ReadCheckersState(bytes)) << "a piece in hand";
    // Skips the 4-byte seat and one 4-byte cell to reach the low byte of cell 1. The cell held -4,
    // whose other bytes are FF, so the word becomes a large negative number rather than plain 5,
    // and is out of range either way.
    bytes[4 + 4 * 1] = 5;
    EXPECT_FALSE(ReadCheckersState(bytes)) << "cell code 5";
    // Written afresh before each change, so that the earlier bad byte cannot be what causes the
    // refusal.
    bytes = WriteCheckersState(state);
    bytes[0] = 2;
    EXPECT_FALSE(ReadCheckersState(bytes)) << "current seat 2";
    bytes = WriteCheckersState(state);
    // Past the seat and the 64 cells, offset 8 is the third option: byte 4 + 256 + 8 = 268.
    // Options accept only 0 or 1.
    bytes[4 + 4 * 64 + 8] = 2;
    EXPECT_FALSE(ReadCheckersState(bytes)) << "flying kings 2";
}

} // namespace
