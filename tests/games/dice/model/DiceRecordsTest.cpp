/*
 * Pins the byte layout of the dice game's messages, table state and saved game, and the limits
 * their readers enforce. Writers are compared with hand-written hex, so a reader and writer that
 * changed together would still fail here. Readers are fed payloads with one wrong length or value
 * at a time. The saved game is also taken through a real file in a temporary folder, which each
 * test creates and removes.
 */
#include "games/dice/model/DiceRecords.h"
#include "games/dice/model/DiceSavedGame.h"
#include "games/dice/model/DiceTableState.h"

#include "DiceWords.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace {

// Gives each row its own value, so a swapped or shifted cell shows up in the bytes. Callers space
// the seats by 100 or 1000, more than the 17 rows, so no two cells of a card are equal.
DiceColumn CountingColumn(int32_t base)
{
    DiceColumn column{};
    for (int row = 0; row < kDiceRows; ++row)
        column[row] = base + row;
    return column;
}

TEST(DiceRecordsTest, PayloadsAreTheWireTablesWords)
{
    // The two arrays differ by 100 so that their interleaving is visible: the expected words run
    // 101, 201, 102, 202 and so on, one pair per seat.
    DiceGameOverRecord over{{101, 102, 103, 104}, {201, 202, 203, 204}};
    struct Case
    {
        const char* what;
        std::vector<uint8_t> written;
        std::string expected;
    };
    // Words are 32-bit little-endian in two's complement, so the held die -2 is written as
    // FEFFFFFF.
    const Case cases[] = {
        {"2000/2001", WriteRoll({0, {1, -2, 3, 4, 6}}),
         "00000000 01000000 FEFFFFFF 03000000 04000000 06000000"},
        {"2004/2005", WriteHold({2, 4, -5}), "02000000 04000000 FBFFFFFF"},
        {"2006", WriteGameOver(over),
         "65000000 C9000000 66000000 CA000000 67000000 CB000000 68000000 CC000000"},
        {"2007 and 1004", WriteWord(3), "03000000"},
        {"2009", WriteSeatLeft({1, -1}), "01000000 FFFFFFFF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.written, Hex(c.expected)) << c.what;

    // The same three values go into both messages, but the final 2, the next player, appears only
    // in the score. The request ends with the last cell, row 16, which holds -1 + 16 = 15, or 0F.
    const std::vector<uint8_t> request = WriteScoreRequest({3, CountingColumn(-1), 2});
    ASSERT_EQ(request.size(), kDiceScoreRequestSize);
    EXPECT_EQ(std::vector<uint8_t>(request.begin(), request.begin() + 12), Hex("03000000 FFFFFFFF 00000000"));
    EXPECT_EQ(std::vector<uint8_t>(request.end() - 4, request.end()), Hex("0F000000"));
    const std::vector<uint8_t> score = WriteScore({3, CountingColumn(-1), 2});
    ASSERT_EQ(score.size(), kDiceScoreSize);
    EXPECT_EQ(std::vector<uint8_t>(score.end() - 8, score.end()), Hex("0F000000 02000000"));
}

TEST(DiceRecordsTest, ReadersCheckLengthsAndRanges)
{
    using Reader = std::function<bool(std::span<const uint8_t>)>;
    // Each reader returns its own optional type; the lambdas reduce them to accepted or refused so
    // that one table can hold them all.
    const Reader roll = [](auto p) { return ReadRoll(p).has_value(); };
    const Reader hold = [](auto p) { return ReadHold(p).has_value(); };
    const Reader request = [](auto p) { return ReadScoreRequest(p).has_value(); };
    const Reader score = [](auto p) { return ReadScore(p).has_value(); };
    const Reader over = [](auto p) { return ReadGameOver(p).has_value(); };
    const Reader seat = [](auto p) { return ReadSeat(p).has_value(); };
    const Reader left = [](auto p) { return ReadSeatLeft(p).has_value(); };
    const Reader number = [](auto p) { return ReadGameNumber(p).has_value(); };
    // Bytes of FF make every cell -1, so the column cannot be the reason a case is refused.
    std::vector<uint8_t> column17(kDiceRows * 4, 0xFF);
    // Builds seat, column and tail: 4 + 68 = 72 bytes with an empty tail, which is a whole score
    // request, and 76 with one more word, which is a whole score.
    auto withColumn = [&](int32_t seatValue, std::initializer_list<int32_t> tail) {
        std::vector<uint8_t> bytes = Words({seatValue});
        bytes.insert(bytes.end(), column17.begin(), column17.end());
        const std::vector<uint8_t> rest = Words(tail);
        bytes.insert(bytes.end(), rest.begin(), rest.end());
        return bytes;
    };
    struct Case
    {
        const char* what;
        Reader read;
        std::vector<uint8_t> payload;
        bool accepted;
    };
    // A die's sign marks it as held, so -6 passes where -7 fails. Surplus bytes after a roll are
    // ignored, while one byte too few refuses it. A next player may be -1, but the acting seat may
    // not. The game number has no range check, as -5 shows.
    const Case cases[] = {
        {"roll", roll, Words({3, 1, 2, 3, 4, -6}), true},
        {"roll longer, read up to its record", roll, Words({3, 1, 2, 3, 4, -6, 99}), true},
        {"roll 23 bytes", roll, std::vector<uint8_t>(23, 0), false},
        {"roll seat 4", roll, Words({4, 1, 2, 3, 4, 5}), false},
        {"roll seat -1", roll, Words({-1, 1, 2, 3, 4, 5}), false},
        {"roll value 7", roll, Words({0, 1, 2, 7, 4, 5}), false},
        {"roll value -7", roll, Words({0, 1, 2, -7, 4, 5}), false},
        {"hold", hold, Words({1, 4, -6}), true},
        {"hold die 5", hold, Words({1, 5, 3}), false},
        {"hold die -1", hold, Words({1, -1, 3}), false},
        {"hold value 7", hold, Words({1, 0, 7}), false},
        {"hold 8 bytes", hold, Words({1, 0}), false},
        {"score request", request, withColumn(2, {}), true},
        {"score request 71 bytes", request, std::vector<uint8_t>(71, 0), false},
        {"score request seat 4", request, withColumn(4, {}), false},
        {"score", score, withColumn(2, {-1}), true},
        {"score without its next player", score, withColumn(2, {}), false},
        {"score next player 4", score, withColumn(2, {4}), false},
        {"game over", over, std::vector<uint8_t>(32, 0), true},
        {"game over 31 bytes", over, std::vector<uint8_t>(31, 0), false},
        {"seat waiting", seat, Words({3}), true},
        {"seat waiting 4", seat, Words({4}), false},
        {"seat left", left, Words({3, -1}), true},
        {"seat left next 4", left, Words({3, 4}), false},
        {"seat left 4 bytes", left, Words({3}), false},
        {"game number", number, Words({-5}), true},
        {"game number 3 bytes", number, {1, 0, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.read(c.payload), c.accepted) << c.what;
}

DiceTableState SampleState()
{
    DiceTableState state;
    state.currentPlayer = 2;
    state.role = kDiceRoleWaiting;
    state.gameNumber = 7;
    state.dice = {1, -2, 3, -4, 5};
    state.seatStates = {3, 3, 2, 1};
    for (int seat = 0; seat < kDicePlayerSeats; ++seat)
        state.card.Column(seat) = CountingColumn(100 * seat);
    return state;
}

TEST(DiceTableStateTest, StateIsPinnedWordByWord)
{
    // The state is 81 words: player, role and game number, five dice, four seat states, 68 card
    // cells and one closing word, 324 bytes in all.
    const std::vector<uint8_t> bytes = WriteTableState(SampleState());
    ASSERT_EQ(bytes.size(), kDiceStateSize);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 48),
              Hex("02000000 02000000 07000000 01000000 FEFFFFFF 03000000 FCFFFFFF 05000000"
                  "03000000 03000000 02000000 01000000"));
    // Index 12 is seat 0 row 0, index 12 + 17 * 3 + 16 seat 3 row 16, index 80 carries nothing.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 48, bytes.begin() + 56), Hex("00000000 01000000"));
    // Word 79 is the last cell, 3 * 100 + 16 = 316, or 13C.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 4 * 79, bytes.end()), Hex("3C010000 00000000"));

    const auto read = ReadTableState(bytes);
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->fromOlderLeader);
    EXPECT_EQ(read->card, SampleState().card);
    EXPECT_EQ(read->dice, SampleState().dice);
    EXPECT_EQ(read->seatStates, SampleState().seatStates);
    EXPECT_EQ(read->gameNumber, 7);
}

TEST(DiceTableStateTest, LengthsAndRangesOfAState)
{
    // Each refused case changes one word of a state known to be accepted, so the refusal can only
    // come from that word.
    const std::vector<uint8_t> full = WriteTableState(SampleState());
    auto changed = [&](size_t word, int32_t value) { return WithWord(full, word, value); };
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
        bool accepted;
        bool older;
    };
    // The 320-byte form lacks just the closing word and is accepted with fromOlderLeader set. Word
    // 5 is the third die and word 9 the second seat state. Word 40 is seat 1 row 11, since 40 - 12
    // = 28 = 17 + 11, and card cells are not range-checked.
    const Case cases[] = {
        {"324 bytes", full, true, false},
        {"320 bytes from an older leader", std::vector<uint8_t>(full.begin(), full.begin() + 320), true,
         true},
        {"319 bytes", std::vector<uint8_t>(full.begin(), full.begin() + 319), false, false},
        {"current player 4", changed(0, 4), false, false},
        {"current player -1", changed(0, -1), true, false},
        {"role 3", changed(1, 3), false, false},
        {"die 7", changed(5, 7), false, false},
        {"seat state 0", changed(9, 0), false, false},
        {"cells as they come", changed(40, -123456), true, false},
    };
    for (const Case& c : cases) {
        const auto state = ReadTableState(c.bytes);
        EXPECT_EQ(state.has_value(), c.accepted) << c.what;
        // A refused state has no value, so the flag may be looked at only after this check.
        if (state) {
            EXPECT_EQ(state->fromOlderLeader, c.older) << c.what;
        }
    }
}

DiceSavedGame SampleSavedGame()
{
    // Neighbouring fields mostly differ, and the dice include a held one and a zero, which the
    // reader must take as well.
    DiceSavedGame game;
    game.seatStates = {3, 2, 1, 3};
    game.rollCount = 2;
    game.ownTurn = 1;
    game.upperBonus = 0;
    game.currentPlayer = 3;
    game.roundsCompleted = 5;
    game.serviceStarted = 1;
    game.dice = {6, -6, 1, 0, 2};
    for (int seat = 0; seat < kDicePlayerSeats; ++seat)
        game.card.Column(seat) = CountingColumn(1000 * seat);
    game.gameNumber = 4;
    return game;
}

TEST(DiceSavedGameTest, FileIsPinnedValueByValue)
{
    const std::vector<uint8_t> bytes = WriteSavedGame(SampleSavedGame());
    ASSERT_EQ(bytes.size(), kDiceSavedGameSize);
    // Word 0 is the format, 1 to 4 the seat states, 5 to 10 the turn and round values, 11 to 15
    // the dice. The card starts at word 16, whose first two cells are 0 and 1.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 72),
              Hex("01000000 03000000 02000000 01000000 03000000 02000000 01000000 00000000 03000000"
                  "05000000 01000000 06000000 FAFFFFFF 01000000 00000000 02000000 00000000 01000000"));
    // Seat 3's row 16, then the game number.
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 8, bytes.end()), Hex("C80B0000 04000000"));
    const auto read = ReadSavedGame(bytes);
    ASSERT_TRUE(read);
    // Writing the result again compares every stored value at once, without listing the fields.
    EXPECT_EQ(WriteSavedGame(*read), bytes);
}

// Gives each test an empty folder and the path of the saved game in it; the file itself does not
// exist until a test writes it.
class DiceSavedGameFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test processes running side by side out of each other's folder.
        m_folder = std::filesystem::temp_directory_path() / ("dice_saved_" + std::to_string(getpid()));
        std::filesystem::create_directories(m_folder);
        path = (m_folder / kDiceSavedGameName).string();
    }
    // Tests in one process share the folder name, so a file left behind would break the next test
    // that expects to find none.
    void TearDown() override { std::filesystem::remove_all(m_folder); }
    void Write(const std::vector<uint8_t>& bytes)
    {
        // The stream is a temporary, closed at the end of this statement, so the bytes are in the
        // file before the caller loads it.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }

    std::string path;

private:
    std::filesystem::path m_folder;
};

TEST_F(DiceSavedGameFileTest, StoredGameLoadsBack)
{
    DiceSavedGame game;
    // A missing file is reported as None, apart from Refused, which means a file was there but
    // could not be used.
    EXPECT_EQ(LoadSavedGame(path, game), DiceSavedGameLoad::None);
    ASSERT_TRUE(StoreSavedGame(path, SampleSavedGame()));
    // The file must be readable and writable by its owner and by nobody else.
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    ASSERT_EQ(LoadSavedGame(path, game), DiceSavedGameLoad::Loaded);
    EXPECT_EQ(WriteSavedGame(game), WriteSavedGame(SampleSavedGame()));
}

TEST_F(DiceSavedGameFileTest, BadFilesAreRefusedAndDeleted)
{
    const std::vector<uint8_t> good = WriteSavedGame(SampleSavedGame());
    auto changed = [&](size_t word, int32_t value) { return WithWord(good, word, value); };
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // The length must match exactly, unlike a roll message, so both the short and the long file
    // fail. Word 2 is the second seat state, word 13 the third die, and word 84, after 16 + 68
    // words, the game number, where 0 is refused.
    const Case cases[] = {
        {"short", std::vector<uint8_t>(good.begin(), good.end() - 4)},
        {"long", longer},
        {"empty", {}},
        {"format 2", changed(0, 2)},
        {"seat state 4", changed(2, 4)},
        {"seat state 0", changed(4, 0)},
        {"own turn 2", changed(6, 2)},
        {"current player 5", changed(8, 5)},
        {"rounds 14", changed(9, 14)},
        {"rounds -1", changed(9, -1)},
        {"die 7", changed(13, 7)},
        {"game number 0", changed(84, 0)},
    };
    for (const Case& c : cases) {
        Write(c.bytes);
        // A new game object and a newly written file for each case, because the load before it
        // deleted the file.
        DiceSavedGame game;
        EXPECT_EQ(LoadSavedGame(path, game), DiceSavedGameLoad::Refused) << c.what;
        EXPECT_FALSE(std::filesystem::exists(path)) << c.what;
    }
}

} // namespace
