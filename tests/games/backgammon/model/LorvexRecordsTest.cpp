// The records the members exchange and the saved game, pinned word by word from the message and
// file tables with the test's own writer; and every reader's refusal of what no control sends.
#include "games/backgammon/model/LorvexMessages.h"
#include "games/backgammon/model/LorvexMoveRecord.h"
#include "games/backgammon/model/LorvexSavedGame.h"
#include "games/backgammon/model/LorvexStateRecord.h"
#include "tests/games/backgammon/LorvexWire.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <string>
#include <vector>

namespace {

using lorvexwire::Payload;

// The span only points into the string and copies nothing. A temporary may be passed, as many
// checks here do, only because it lives until the end of the full expression; a stored span would
// dangle.
std::span<const uint8_t> Bytes(const std::string& s)
{
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// Turns a writer's bytes into the type Payload gives, so the two compare directly, zero bytes
// included.
std::string Text(const std::vector<uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// Every piece in its start tray, identities 0 to 14 bottom up.
LorvexStacks Trays()
{
    // Only the two trays are filled; the other 28 counts must start at 0, as TrayWords spells out.
    LorvexStacks s;
    s.counts[kLorvexStartTray0] = 15;
    s.counts[kLorvexStartTray1] = -15;
    for (int32_t i = 0; i < 15; ++i)
        s.stacks[kLorvexStartTray0][size_t(i)] = s.stacks[kLorvexStartTray1][size_t(i)] = i;
    return s;
}

// The 30 counts and then the identities of Trays(), as words.
std::vector<int32_t> TrayWords()
{
    // The positions are plain numbers and not the location constants, so a renumbered constant
    // shows up as a mismatch.
    std::vector<int32_t> words(30, 0);
    words[26] = 15;
    words[27] = -15;
    // Identities follow in the order of locations, and a location contributes as many words as it
    // has pieces. Here that gives 15 for tray 26, then 15 for tray 27, and nothing for the empty
    // ones.
    for (int side = 0; side < 2; ++side)
        for (int32_t i = 0; i < 15; ++i)
            words.push_back(i);
    return words;
}

// The first list is taken by value and extended, so the caller's own list stays unchanged.
std::vector<int32_t> Join(std::vector<int32_t> a, const std::vector<int32_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(LorvexRecords, AMessageCarriesTheKeyedSumOfItsBytes)
{
    // Written as literal bytes so that the test's own message helper is checked against something
    // it did not produce. The string is built from a range because the bytes contain zeros, where
    // a C string would end.
    const uint8_t turnToSideOne[] = {0xED, 0x80, 0x00, 0x00, 0xD9, 0x07, 0x00, 0x00,
                                     0x01, 0x00, 0x00, 0x00, 0x42, 0x05, 0x00, 0x00};
    EXPECT_EQ(lorvexwire::Message(kLorvexTurnDispatch, std::vector<int32_t>{1}),
              std::string(std::begin(turnToSideOne), std::end(turnToSideOne)));
    EXPECT_EQ(lorvexwire::KeyedSum(lorvexwire::Word(33005) + lorvexwire::Word(1009)), 0x334u);
}

TEST(LorvexRecords, TheStateRecordIsTheTablesWords)
{
    // Selection, dice and uses get different values where possible, so that two swapped fields do
    // not go unnoticed.
    LorvexStateRecord state;
    state.sideToMove = 1;
    state.position = Trays();
    state.selected = kLorvexStartTray1;
    state.selectedCount = -15;
    state.selectedTop = 14;
    state.die1 = 3;
    state.die2 = 5;
    state.uses1 = 1;
    state.uses2 = 0;
    state.doubletState = 0;
    const std::string expected =
        Payload(Join(Join({1}, TrayWords()), {kLorvexStartTray1, -15, 14, 3, 5, 1, 0, 1, 0, 0}));
    // 41 fixed words, namely the side, 30 counts and 10 closing words, make 164 bytes; the 30
    // identities add 4 each, 284 in all.
    ASSERT_EQ(expected.size(), 164u + 4 * 30);
    EXPECT_EQ(Text(WriteLorvexStateRecord(state)), expected);
    EXPECT_EQ(ReadLorvexStateRecord(Bytes(expected)), state);

    // The reserved word is read as 0; bytes beyond the record are not read.
    std::string reserved = expected;
    // Word 69 follows the side, the 60 words of the position and eight closing words. Setting its
    // lowest byte makes the word 7.
    reserved[4 * (1 + 60 + 8)] = 7;
    EXPECT_EQ(ReadLorvexStateRecord(Bytes(reserved + "xyz")), state);
}

// Word offsets of the state record of Trays(): 0 side, 1 to 30 counts, 31 to 60 identities, then
// 61 selection, 64 and 65 dice, 66 and 67 uses, 70 doublet state.
TEST(LorvexRecords, AStateNoGameReachesIsRefused)
{
    // Selection -1 with count and top 0 means that nothing is selected. This record must be
    // accepted first, or the refusals below would prove nothing.
    const std::vector<int32_t> good = Join(Join({0}, TrayWords()), {-1, 0, 0, 3, 5, 1, 1, 1, 0, 0});
    ASSERT_TRUE(ReadLorvexStateRecord(Bytes(Payload(good))));
    struct Case
    {
        const char* what;
        // A change gets the whole list and not one word, because some rows must also insert or
        // remove an identity.
        std::function<void(std::vector<int32_t>&)> change;
    };
    // Where a count changes, the identity list is usually adjusted too, so that the record keeps
    // its length and the refusal comes from the rule named. For 14 pieces the first identity, word
    // 31, is removed. For the wrong bar, word 26 is location 25, side 1's bar: side 0 still totals
    // 15 with distinct identities, and only the sign is wrong.
    const Case cases[] = {
        {"side to move 2", [](auto& w) { w[0] = 2; }},
        {"a count of 16", [](auto& w) { w[27] = 16; }},
        {"side 0 totals 14", [](auto& w) { w[27] = 14; w.erase(w.begin() + 31); }},
        {"31 pieces", [](auto& w) { w[1] = 1; w.insert(w.begin() + 31, 3); }},
        {"a duplicate identity", [](auto& w) { w[32] = 0; }},
        {"identity 15", [](auto& w) { w[32] = 15; }},
        {"identity -1", [](auto& w) { w[50] = -1; }},
        {"a bar of the other side's sign", [](auto& w) { w[27] = 14; w[26] = 1; }},
        {"die 7", [](auto& w) { w[64] = 7; }},
        {"uses 3", [](auto& w) { w[67] = 3; }},
        {"doublet state 3", [](auto& w) { w[70] = 3; }},
        {"selection 30", [](auto& w) { w[61] = 30; }},
        {"selection of an empty point", [](auto& w) { w[61] = 4; }},
        {"one word short", [](auto& w) { w.pop_back(); }},
    };
    for (const Case& c : cases) {
        // Each row starts from a new copy, so one change cannot hide behind an earlier one.
        std::vector<int32_t> words = good;
        c.change(words);
        EXPECT_FALSE(ReadLorvexStateRecord(Bytes(Payload(words)))) << c.what;
    }
}

// Feeds one payload to three readers that give the same words different meanings. Word 0 is
// checked as a side by all of them; the selection reads word 1 as a location, while the roll reads
// words 1 and 2 as dice and word 3 as the doublet state.
TEST(LorvexRecords, TheSmallRecordsTakeOnlyWhatAControlSends)
{
    struct Case
    {
        const char* what;
        std::vector<int32_t> words;
        bool selection;
        bool roll;
        bool turn;
    };
    // A value can suit one reader and not another: 7 in word 1 is a valid point but no die. Dice
    // of 0 pass, and words beyond those a reader needs do no harm, so the turn accepts four words
    // as well as one.
    const Case cases[] = {
        {"side 1, location 6, dice 6 and 6, doublet state 2", {1, 6, 6, 2}, true, true, true},
        {"side 0 and location 0", {0, 0, 0, 0}, true, true, true},
        {"side 2", {2, 3, 3, 0}, false, false, false},
        {"location 30", {0, 30, 3, 0}, false, false, true},
        {"location -1 and die -1", {0, -1, 4, 0}, false, false, true},
        {"die 7", {0, 7, 3, 0}, true, false, true},
        {"doublet state 3", {0, 3, 3, 3}, true, false, true},
        {"one word", {1}, false, false, true},
        {"nothing", {}, false, false, false},
    };
    for (const Case& c : cases) {
        const std::string bytes = Payload(c.words);
        EXPECT_EQ(ReadLorvexSelection(Bytes(bytes)).has_value(), c.selection) << c.what;
        EXPECT_EQ(ReadLorvexRoll(Bytes(bytes)).has_value(), c.roll) << c.what;
        EXPECT_EQ(ReadLorvexTurn(Bytes(bytes)).has_value(), c.turn) << c.what;
    }
    EXPECT_EQ(Text(WriteLorvexWords({0, 3, 5, 0})), Payload({0, 3, 5, 0}));
}

TEST(LorvexRecords, AMoveRecordOutsideTheTableIsRefused)
{
    // A plain entry of side 1 from its tray to point 21 with a 3; the turn goes on.
    const std::vector<int32_t> good{1, 27, 21, -15, -1, 1, 24, 1, 14, 0, 1, 0, 0, 1, 0};
    // The unchanged record has to pass, so that each refusal below can be put down to the one
    // changed word.
    ASSERT_TRUE(ReadLorvexMoveRecord(Bytes(Payload(good))));
    // Pairs of word offset and bad value: the side, the end of the turn above and below its range,
    // the uses of both dice, the doublet state and the kind.
    const std::pair<size_t, int32_t> changes[] = {{0, 2}, {11, 5}, {11, -1}, {12, 3}, {13, -1}, {14, 3}, {10, 3}};
    for (const auto& [word, value] : changes) {
        std::vector<int32_t> words = good;
        words[word] = value;
        EXPECT_FALSE(ReadLorvexMoveRecord(Bytes(Payload(words)))) << "word " << word << " = " << value;
    }
}

TEST(LorvexSavedGameFile, TheFileIsTheTablesWords)
{
    // The doublet state is not set here, so the closing 0 of the expected words also pins its
    // default.
    LorvexSavedGame game;
    game.sideToMove = 1;
    game.position = Trays();
    game.die1 = 2;
    game.die2 = 6;
    game.uses1 = 0;
    game.uses2 = 1;
    // The leading 1 is the format and the second 1 the side to move. With the 60 position words
    // and five closing ones the file has 67 words.
    const std::string expected = Payload(Join(Join({1, 1}, TrayWords()), {2, 6, 0, 1, 0}));
    EXPECT_EQ(Text(WriteLorvexSavedGame(game)), expected);
    EXPECT_EQ(ReadLorvexSavedGame(Bytes(expected)), game);
    // Format 0 is read as well.
    std::string format0 = expected;
    // Clears the lowest byte of the first word, which turns format 1 into 0. The game read back is
    // equal, so the format leaves no trace in it.
    format0[0] = 0;
    EXPECT_EQ(ReadLorvexSavedGame(Bytes(format0)), game);
}

// Seat 2 writes its game as side 0 would see it: its former point 23 is point 0, its bar 24, its
// start tray 26 and its borne-off tray 28, and the side to move is flipped.
TEST(LorvexSavedGameFile, SeatTwoWritesItsGameMirrored)
{
    // Only some stacks get identities; the start tray and point 5 have counts alone. That is
    // enough because this game goes through the mirroring and never through a reader, which would
    // check the identities.
    LorvexSavedGame game;
    game.sideToMove = 1;
    game.position.counts[23] = -1;
    game.position.stacks[23][0] = 9;
    game.position.counts[kLorvexBar1] = -2;
    game.position.stacks[kLorvexBar1] = {3, 4};
    game.position.counts[kLorvexStartTray1] = -10;
    game.position.counts[kLorvexBorneOff1] = -2;
    game.position.stacks[kLorvexBorneOff1] = {0, 1};
    game.position.counts[5] = 15;
    game.die1 = 4;
    game.die2 = 4;
    game.uses1 = 2;
    game.uses2 = 1;
    const LorvexSavedGame mirrored = MirroredSavedGame(game);
    EXPECT_EQ(mirrored.sideToMove, 0);
    EXPECT_EQ(mirrored.position.counts[0], 1);
    EXPECT_EQ(mirrored.position.stacks[0][0], 9);
    // Point p becomes 23 - p and the count changes its sign: 15 pieces on 5 turn into -15 on 18.
    // Identities keep their order within a stack.
    EXPECT_EQ(mirrored.position.counts[18], -15);
    EXPECT_EQ(mirrored.position.counts[kLorvexBar0], 2);
    EXPECT_EQ(mirrored.position.stacks[kLorvexBar0][1], 4);
    EXPECT_EQ(mirrored.position.counts[kLorvexStartTray0], 10);
    EXPECT_EQ(mirrored.position.counts[kLorvexBorneOff0], 2);
    EXPECT_EQ(mirrored.position.counts[23], 0);
    EXPECT_EQ(mirrored.die1, 4);
    EXPECT_EQ(mirrored.uses2, 1);
    // Mirroring twice must restore the game: point 5 goes to 18 and back to 5, and signs and side
    // to move flip twice. One function therefore serves both directions.
    EXPECT_EQ(MirroredSavedGame(mirrored), game);
}

// Word offsets of the file of Trays(): 0 format, 1 side to move, 2 to 31 counts, 32 to 61
// identities, 62 and 63 dice, 64 and 65 uses, 66 doublet state.
TEST(LorvexSavedGameFile, AFileNoGameReachesIsRefused)
{
    // Both dice have a value and one use left, which lets the row with a die of 0 break just the
    // link between a die and its uses.
    const std::vector<int32_t> good = Join(Join({1, 0}, TrayWords()), {3, 5, 1, 1, 0});
    ASSERT_TRUE(ReadLorvexSavedGame(Bytes(Payload(good))));
    struct Case
    {
        const char* what;
        std::function<void(std::vector<int32_t>&)> change;
    };
    // Offsets are one higher than in the state record, as the format comes first. The wrongly
    // signed tray moves one side-0 piece to location 29, side 1's borne-off tray. Tray 26 then
    // takes identities 0 to 13, tray 27 takes 14 and 0 to 13, and location 29 the last 14, so
    // totals and identities still hold and only the sign is wrong. The cut to 40 words ends after
    // eight identities.
    const Case cases[] = {
        {"count 16", [](auto& w) { w[28] = 16; }},
        {"identity 15", [](auto& w) { w[40] = 15; }},
        {"identity -1", [](auto& w) { w[55] = -1; }},
        {"format 2", [](auto& w) { w[0] = 2; }},
        {"uses on a die of value 0", [](auto& w) { w[62] = 0; }},
        {"side to move 2", [](auto& w) { w[1] = 2; }},
        {"a truncated file", [](auto& w) { w.resize(40); }},
        {"side totals not 15", [](auto& w) { w[28] = 14; w.erase(w.begin() + 32); }},
        {"a duplicate identity", [](auto& w) { w[33] = 0; }},
        {"a wrongly signed tray", [](auto& w) { w[28] = 14; w[31] = 1; }},
        {"uses 3", [](auto& w) { w[64] = 3; }},
        {"doublet state 3", [](auto& w) { w[66] = 3; }},
        {"die 7", [](auto& w) { w[63] = 7; }},
    };
    for (const Case& c : cases) {
        std::vector<int32_t> words = good;
        c.change(words);
        // The payload is a temporary that outlives the reader's call, and the returned optional is
        // only tested for being empty.
        EXPECT_FALSE(ReadLorvexSavedGame(Bytes(Payload(words)))) << c.what;
    }
}

} // namespace
