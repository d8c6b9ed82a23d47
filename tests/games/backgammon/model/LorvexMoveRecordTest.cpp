// The move record on the wire and how a received one changes the board.
#include "LorvexModelFixture.h"
#include "LorvexRecordingDisplay.h"
#include "games/backgammon/model/LorvexMoveRecord.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// Side 0 enters from its start tray on point 2 with a 3 and hits side 1's single piece there:
// words 0 to 14 as the record's table lists them.
constexpr std::array<uint8_t, 60> kHitRecordBytes = {
    0x00, 0x00, 0x00, 0x00, // 0 mover's side
    0x1a, 0x00, 0x00, 0x00, // 1 from 26
    0x02, 0x00, 0x00, 0x00, // 2 to 2
    0x0f, 0x00, 0x00, 0x00, // 3 from's count before: 15
    0x01, 0x00, 0x00, 0x00, // 4 to's count after a hit: +1
    0xff, 0xff, 0xff, 0xff, // 5 hit piece's sign: -1
    0x19, 0x00, 0x00, 0x00, // 6 its bar: 25
    0xff, 0xff, 0xff, 0xff, // 7 that bar's count after: -1
    0x0e, 0x00, 0x00, 0x00, // 8 moved piece: 14, the top of side 0's tray
    0x00, 0x00, 0x00, 0x00, // 9 hit piece: 0
    0x02, 0x00, 0x00, 0x00, // 10 kind: hit
    0x00, 0x00, 0x00, 0x00, // 11 the mover goes on
    0x00, 0x00, 0x00, 0x00, // 12 uses of die 1
    0x01, 0x00, 0x00, 0x00, // 13 uses of die 2
    0x00, 0x00, 0x00, 0x00, // 14 doublet state
};

} // namespace

TEST(LorvexMoveRecord, TheLocalHitMakesTheTablesBytes)
{
    CLorvexModel mover(0);
    mover.ResetPosition(nullptr);
    mover.Board().RemovePiece(kLorvexStartTray1, -15, 14, nullptr);
    mover.Board().PlacePiece(2, -1, 0, false, nullptr);
    mover.Dice().Show(3, 5);
    const auto record = mover.MakeMove(kLorvexStartTray0, 2);
    ASSERT_TRUE(record);
    EXPECT_EQ(WriteLorvexMoveRecord(*record), kHitRecordBytes);
    EXPECT_EQ(ReadLorvexMoveRecord(kHitRecordBytes), record);
    EXPECT_EQ(mover.Board().Count(kLorvexBar1), -1);
    EXPECT_EQ(mover.Board().Identity(kLorvexBar1, 1), 0);
}

TEST(LorvexMoveRecord, RecordsThatReachOffTheBoardAreRefused)
{
    struct Case
    {
        const char* what;
        size_t word; // set to value; 99 cuts the payload short
        int32_t value;
    };
    const Case cases[] = {
        {"59 bytes", 99, 0},
        {"from location 30", 1, 30},
        {"from location -1", 1, -1},
        {"to location 30", 2, 30},
        {"from count 16", 3, 16},
        {"to count 0 (no slot)", 4, 0},
        {"to count -16", 4, -16},
        {"hit bar 26", 6, 26},
        {"hit bar count 0", 7, 0},
        {"hit bar count 16", 7, 16},
        {"moved identity 15", 8, 15},
        {"hit identity -1", 9, -1},
        {"kind 3", 10, 3},
        {"kind 0", 10, 0},
    };
    for (const auto& c : cases) {
        auto bytes = std::vector<uint8_t>(kHitRecordBytes.begin(), kHitRecordBytes.end());
        if (c.word == 99) {
            bytes.pop_back();
        } else {
            for (int i = 0; i < 4; ++i)
                bytes[c.word * 4 + size_t(i)] = uint8_t(uint32_t(c.value) >> (8 * i));
        }
        EXPECT_FALSE(ReadLorvexMoveRecord(bytes)) << c.what;
    }
    // A plain move's hit words are not used: whatever they hold passes.
    auto plain = std::vector<uint8_t>(kHitRecordBytes.begin(), kHitRecordBytes.end());
    plain[40] = 1;
    plain[24] = 99;
    plain[36] = 77;
    EXPECT_TRUE(ReadLorvexMoveRecord(plain));
}

TEST(LorvexMoveRecord, AReceivedHitMovesFromToAndBar)
{
    CLorvexModel receiver(1);
    receiver.ResetPosition(nullptr);
    // A side-1 piece (identity 0) stands alone on point 2; the record sends it to bar 25.
    receiver.Board().RemovePiece(kLorvexStartTray1, -15, 14, nullptr);
    receiver.Board().PlacePiece(2, -1, 0, false, nullptr);
    receiver.Dice().Show(3, 5);
    const auto record = ReadLorvexMoveRecord(kHitRecordBytes);
    ASSERT_TRUE(record);
    LorvexRecordingDisplay display;
    receiver.ApplyMove(*record, &display);
    EXPECT_EQ(receiver.Board().Count(kLorvexStartTray0), 14);
    EXPECT_EQ(receiver.Board().Count(2), 1);
    EXPECT_EQ(receiver.Board().Identity(2, 1), 14);
    EXPECT_EQ(receiver.Board().Count(kLorvexBar1), -1);
    EXPECT_EQ(receiver.Board().Identity(kLorvexBar1, 1), 0);
    // The other side's record brings the dice's uses.
    EXPECT_EQ(receiver.Dice().Uses1(), 0);
    EXPECT_EQ(receiver.Dice().Uses2(), 1);
    EXPECT_EQ(display.calls,
              (std::vector<std::string>{"hide 1:0", "show 1:0 at 25/1", "hide 0:14", "show 0:14 at 2/1"}));
    // Applied again (the leader and the mover do): the same board, and the hit piece is not
    // hidden again as one of side 0's.
    const LorvexBoard before = receiver.Board();
    display.calls.clear();
    receiver.ApplyMove(*record, &display);
    EXPECT_TRUE(receiver.Board() == before);
    EXPECT_EQ(display.calls, (std::vector<std::string>{"hide 0:14", "show 0:14 at 2/1"}));
}
