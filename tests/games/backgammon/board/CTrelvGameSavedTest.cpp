// The saved game at a table: written by the two players after every roll, move and change of
// turn, taken up by a member when it next leads a table, removed by a new game, and refused with
// string 110 when it fails a check; the current directory never changes.
#include "platform/base/AtomicFile.h"
#include "tests/games/backgammon/board/LorvexTableKit.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

namespace lorvextable {
namespace {

std::string Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class CTrelvGameSavedTest : public LorvexTableTest
{
protected:
    void TearDown() override
    {
        files::SetReplaceFailureHook(nullptr);
        LorvexTableTest::TearDown();
    }
    // A few moves of both players, ending in the leader's turn after its roll.
    void PlayAWhile()
    {
        Roll(Seat(0), 3, 5);
        Settle();
        MoveBy(Seat(0), kLorvexStartTray0, 2);
        Settle();
        MoveBy(Seat(0), kLorvexStartTray0, 4);
        Settle();
        Roll(Seat(1), 6, 4);
        Settle();
        MoveBy(Seat(1), kLorvexStartTray1, 18);
        Settle();
        MoveBy(Seat(1), kLorvexStartTray1, 20);
        Settle();
    }
    void LeaveAll()
    {
        for (int32_t id : {7, 6, 5})
            if (Find(id))
                Leave(id);
    }
};

// Only the players write, after each dispatch; the file is always the view of a side-0 owner, so
// the opponent's file, taken up when that member leads its next table, shows its own pieces as
// side 0 and the side to move flipped.
TEST_F(CTrelvGameSavedTest, EachPlayerTakesItsGameUpAsTheLeaderOfItsNextTable)
{
    const std::filesystem::path before = std::filesystem::current_path();
    SeatThree();
    EXPECT_FALSE(std::filesystem::exists(Leader().SavedGamePath())) << "nothing written before a dispatch";
    PlayAWhile();
    EXPECT_FALSE(std::filesystem::exists(Viewer().SavedGamePath()));
    const LorvexBoard played = Leader().Model().Board();
    ASSERT_EQ(Leader().SideToMove(), 0);
    LeaveAll();

    // The leader's own game, as it was.
    Add(5, 1);
    EXPECT_TRUE(Leader().Model().Board() == played);
    EXPECT_EQ(Leader().SideToMove(), 0);
    EXPECT_TRUE(Leader().notices.empty());
    LeaveAll();

    // The former opponent leads: its pieces are side 0 now.
    Add(6, 1);
    const LorvexBoard& mirrored = Seat(0).Game().Model().Board();
    EXPECT_EQ(Seat(0).Game().SideToMove(), 1);
    EXPECT_EQ(mirrored.Count(23 - 18), 1);
    EXPECT_EQ(mirrored.Count(23 - 20), 1);
    EXPECT_EQ(mirrored.Count(23 - 2), -1);
    EXPECT_EQ(mirrored.Count(kLorvexStartTray0), 13);
    EXPECT_EQ(mirrored.Count(kLorvexStartTray1), -13);
    EXPECT_EQ(mirrored.Identity(23 - 18, 1), played.Identity(18, 1));
    EXPECT_EQ(std::filesystem::current_path(), before);
}

// A leader who had rolled starts its turn afresh; the opponent's turn keeps its dice and uses,
// which reach the opponent in its state.
TEST_F(CTrelvGameSavedTest, TheRestoredTurnKeepsOnlyTheOpponentsDice)
{
    PrepareSavedGame({{26, 15}, {27, -15}}, 0, 3, 5, 1, 1);
    SeatThree();
    EXPECT_FALSE(Leader().Rolled());
    EXPECT_EQ(Leader().Model().Dice().Die1(), 0);
    EXPECT_TRUE(Leader().MayAct());
    LeaveAll();

    PrepareSavedGame({{26, 15}, {27, -15}}, 1, 3, 5, 0, 1);
    SeatThree();
    EXPECT_TRUE(Opponent().Rolled());
    EXPECT_EQ(Opponent().Model().Dice().Die2(), 5);
    EXPECT_EQ(Opponent().Model().Dice().Uses1(), 0);
    EXPECT_EQ(Viewer().DiePicture(1)->GetState(), 5);
    MoveBy(Seat(1), kLorvexStartTray1, 19);
    Settle();
    EXPECT_EQ(Leader().Model().Board().Count(19), -1);
    EXPECT_EQ(Leader().SideToMove(), 0) << "the last use played, the turn passed";
}

// A file that fails a check is refused with string 110 and deleted; the game starts afresh; a
// missing file is silent; the current directory is the one before.
TEST_F(CTrelvGameSavedTest, AFileThatFailsACheckIsDeletedWithANotice)
{
    const std::filesystem::path before = std::filesystem::current_path();
    const std::string path = FolderOf(5) + "/" + kLorvexSavedGameName;
    const std::string corrupt[] = {std::string("\x01\x00\x00\x00\x00\x00", 6), std::string(8, '\x02')};
    for (const std::string& bytes : corrupt) {
        std::ofstream(path, std::ios::binary) << bytes;
        Add(5, 1);
        ASSERT_EQ(Leader().notices.size(), 1u);
        EXPECT_EQ(Leader().notices[0], "Sorry, saved game cannot be restored");
        EXPECT_FALSE(std::filesystem::exists(path));
        EXPECT_EQ(Leader().Model().Board().Count(kLorvexStartTray0), 15);
        Leave(5);
    }
    Add(5, 1);
    EXPECT_TRUE(Leader().notices.empty());
    EXPECT_EQ(std::filesystem::current_path(), before);
}

// The file goes with a new game; a write that fails before its rename leaves the old file whole.
TEST_F(CTrelvGameSavedTest, ANewGameRemovesTheFileAndAFailedWriteKeepsTheOld)
{
    SeatThree();
    Roll(Seat(0), 3, 5);
    Settle();
    const std::string path = Leader().SavedGamePath();
    const std::string written = Contents(path);
    ASSERT_FALSE(written.empty());
    files::SetReplaceFailureHook([](const std::string&) { return true; });
    MoveBy(Seat(0), kLorvexStartTray0, 2);
    Settle();
    EXPECT_EQ(Contents(path), written);
    files::SetReplaceFailureHook(nullptr);

    // The new game's first change of turn writes its start again.
    after = [this, path](const std::string& bytes) {
        if (lorvexwire::ReadMessage(bytes)->type == 1004) {
            EXPECT_FALSE(std::filesystem::exists(path));
            EXPECT_FALSE(std::filesystem::exists(Opponent().SavedGamePath()));
        }
    };
    Leader().OnNewGame();
    Carry();
    after = nullptr;
    const std::string restarted = Contents(path);
    const std::optional<LorvexSavedGame> game =
        ReadLorvexSavedGame(std::span(reinterpret_cast<const uint8_t*>(restarted.data()), restarted.size()));
    ASSERT_TRUE(game);
    EXPECT_EQ(game->sideToMove, 1);
    EXPECT_EQ(game->position.counts[kLorvexStartTray0], 15);
}

// Every message the controls send is the test's own writing of its type and payload: the game id,
// the type, the payload of the table's length and the keyed sum.
TEST_F(CTrelvGameSavedTest, EveryMessageIsTheTablesBytes)
{
    SeatThree();
    PlayAWhile();
    Roll(Seat(0), 1, 3);
    Settle();
    ClickAt(Seat(0), kLorvexStartTray0);
    ClickAt(Seat(0), kLorvexStartTray0);
    Leader().OnNewGame();
    Carry();
    const std::map<uint32_t, size_t> sizes{{2000, 8}, {2001, 8},  {2002, 8}, {2003, 8}, {2004, 60}, {2005, 60},
                                           {2006, 16}, {2007, 16}, {2009, 4}, {1004, 0}, {1009, 4},  {1010, 284}};
    std::set<uint32_t> seen;
    for (const Sent& s : sent) {
        const std::optional<lorvexwire::Read> read = lorvexwire::ReadMessage(s.bytes);
        ASSERT_TRUE(read);
        EXPECT_TRUE(read->sumMatches) << read->type;
        ASSERT_TRUE(sizes.count(read->type)) << read->type;
        EXPECT_EQ(read->payloadBytes, sizes.at(read->type)) << read->type;
        EXPECT_EQ(lorvexwire::Message(read->type, read->words), s.bytes) << read->type;
        seen.insert(read->type);
    }
    EXPECT_EQ(seen.size(), sizes.size());
}

} // namespace
} // namespace lorvextable
