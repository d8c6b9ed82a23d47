// The five-dice game on the framework's group, with the host's sink noting what goes out: the
// opening of the service, the state exchange with the version check as the group routes it, and
// the leader's saved game offered after the set-up.
#include "tests/games/dice/game/NoticedDiceGame.h"

#include "games/dice/model/DiceRecords.h"
#include "games/dice/model/DiceSavedGame.h"
#include "games/framework/CGameGroup.h"
#include "games/framework/GameModuleContext.h"
#include "tests/games/framework/GameTableKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using gametest::Hex;

constexpr int32_t kMe = 5;
constexpr int32_t kTable = 40;

class CDiceGameTest : public ::testing::Test
{
protected:
    CDiceGameTest()
        : m_folder(std::filesystem::temp_directory_path() / ("dice_game_" + std::to_string(getpid()))),
          m_context([this] {
              return std::make_unique<NoticedDiceGame>(
                  DiceGameSetup{[this] { return m_folder.string(); }, [] { return 42u; }, [this] { return now; }});
          }),
          sink(hostLog)
    {
        std::filesystem::create_directories(m_folder);
        m_context.AdviseSink(&sink);
    }
    ~CDiceGameTest() override
    {
        m_context.UnadviseSink(&sink);
        std::filesystem::remove_all(m_folder);
    }

    CGameGroup& Group() { return *m_context.Group(); }
    NoticedDiceGame& Game() { return static_cast<NoticedDiceGame&>(*m_context.Game()); }
    void Start(bool leader)
    {
        Group().StartGame(kMe, "me", kTable, "table", leader ? kMe : 6, 8, leader ? 1 : 2);
    }
    void Receive(int32_t sender, const std::vector<uint8_t>& bytes, const char* name = "bob")
    {
        Group().Receive(sender, name, 0, kTable, 0, "", bytes.data(), uint32_t(bytes.size()));
    }
    static std::vector<uint8_t> Message(uint32_t type, const std::vector<uint8_t>& payload)
    {
        const int32_t header[] = {int32_t(kDiceGameId), int32_t(type)};
        std::vector<uint8_t> bytes = WriteWords(header);
        bytes.insert(bytes.end(), payload.begin(), payload.end());
        return bytes;
    }
    // The host's Send lines to a member.
    std::vector<std::string> SendsTo(int32_t id) const
    {
        std::vector<std::string> lines;
        for (const std::string& line : hostLog)
            if (line.rfind("Send " + std::to_string(id) + " ", 0) == 0)
                lines.push_back(line);
        return lines;
    }
    std::string Sent(size_t index) const { return Hex(sink.sent.at(index)); }
    // The bytes of every Send to a member or the table, in order.
    std::vector<std::string> BytesTo(int32_t id) const
    {
        std::vector<std::string> bytes;
        size_t index = 0;
        for (const std::string& line : hostLog) {
            if (line.rfind("Send ", 0) != 0)
                continue;
            if (std::stoi(line.substr(5)) == id)
                bytes.push_back(Hex(sink.sent.at(index)));
            ++index;
        }
        return bytes;
    }
    // Hands the leader back what it sent to itself, as the host does.
    void Loop()
    {
        for (size_t& done = m_looped; done < sink.sent.size();) {
            const std::vector<std::string> lines = hostLog;
            size_t index = 0;
            for (const std::string& line : lines) {
                if (line.rfind("Send ", 0) != 0)
                    continue;
                if (index++ < done)
                    continue;
                ++done;
                const int32_t to = std::stoi(line.substr(5));
                if (to == kMe || to == kTable)
                    Receive(kMe,
                            std::vector<uint8_t>(sink.sent[index - 1].begin(), sink.sent[index - 1].end()));
            }
        }
    }

    int64_t now = 1000;
    std::vector<std::string> hostLog;
    // The saved game's folder, as the game asks for it.
    std::filesystem::path m_folder;

private:
    CGameModuleContext m_context;
    size_t m_looped = 0; // sends already handed back

public:
    gametest::NotingSink sink;
};

TEST_F(CDiceGameTest, LeaderOpensTheServiceAndRollsThroughTheGroup)
{
    Start(/*leader=*/true);
    ASSERT_FALSE(hostLog.empty());
    bool opened = false;
    for (const std::string& line : hostLog)
        opened = opened || (line.find("SendToService 7 1 ") == 0 &&
                            line.find("00 00 80 EA 00 00 00 15") != std::string::npos);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(Game().Table().IsOwnTurn());

    sink.sent.clear();
    Game().Table().Roll();
    ASSERT_EQ(sink.sent.size(), 1u);
    const std::string roll = Sent(0);
    EXPECT_EQ(roll.substr(0, 35), "EA 80 00 00 D0 07 00 00 00 00 00 00");
    // Back through the group it goes out to the table as 2001.
    Receive(kMe, std::vector<uint8_t>(sink.sent[0].begin(), sink.sent[0].end()));
    ASSERT_EQ(sink.sent.size(), 2u);
    EXPECT_EQ(Sent(1).substr(0, 24), "EA 80 00 00 D1 07 00 00 ");
    EXPECT_EQ(Sent(1).substr(24), roll.substr(24));
    EXPECT_EQ(SendsTo(kTable).size(), 1u);
}

TEST_F(CDiceGameTest, StateRequestsAndTheVersionCheck)
{
    Start(/*leader=*/true);
    Group().JoinGroup(9, "bob", 2, 0, kTable, "table");
    Group().JoinGroup(10, "cid", 3, 0, kTable, "table");
    struct Case
    {
        int32_t sender;
        std::vector<uint8_t> bytes;
        bool notice;
    };
    const Case cases[] = {
        {9, Message(1009, WriteWord(1)), false},
        {10, Message(1009, {}), true},
    };
    for (const Case& c : cases) {
        hostLog.clear();
        const size_t notices = Game().Notices().size();
        Receive(c.sender, c.bytes, c.sender == 9 ? "bob" : "cid");
        const std::vector<std::string> states = SendsTo(c.sender);
        ASSERT_EQ(states.size(), 1u) << c.sender;
        // Header, then 324 bytes: 8 + 324 bytes are 332 two-digit numbers.
        EXPECT_EQ(states[0].find("EA 80 00 00 F2 03 00 00"), states[0].size() - 332 * 3 + 1) << c.sender;
        EXPECT_EQ(Game().Notices().size(), notices + (c.notice ? 1 : 0)) << c.sender;
    }
    EXPECT_EQ(Game().Notices().back(),
              "cid has an older version of Vezuvarori which is not compatible with this version");
    EXPECT_EQ(Game().Table().SeatState(1), kDiceSeatPlaying);
    EXPECT_EQ(Game().Table().SeatState(2), kDiceSeatPlaying);
}

TEST_F(CDiceGameTest, MemberAsksForMembersAndState)
{
    Start(/*leader=*/false);
    EXPECT_NE(std::find(hostLog.begin(), hostLog.end(), "EnumMembers 40 1"), hostLog.end());
    const std::vector<std::string> toLeader = SendsTo(6);
    ASSERT_EQ(toLeader.size(), 1u);
    EXPECT_NE(toLeader[0].find("EA 80 00 00 F1 03 00 00 01 00 00 00"), std::string::npos);
    EXPECT_EQ(Game().Table().OwnSeat(), 1);
    EXPECT_FALSE(Game().Table().IsPlayer());
}

TEST_F(CDiceGameTest, SavedGameIsOfferedAfterTheSetUp)
{
    DiceSavedGame saved;
    saved.seatStates = {3, 3, 1, 1};
    saved.currentPlayer = 1;
    saved.roundsCompleted = 4;
    saved.gameNumber = 6;
    saved.dice = {1, 2, 3, 4, 5};
    // Seat 0 is one category ahead, so bob at seat 1, whose turn it is, plays on in step.
    saved.card.Column(0)[kDiceRowOnes] = 3;
    saved.card.Column(0)[kDiceRowOnes + 1] = 4;
    saved.card.Column(1)[kDiceRowChance] = 21;
    saved.card.Column(1)[kDiceRowGameTotal] = 21;
    struct Case
    {
        const char* what;
        std::optional<bool> answer; // nothing: the file is bad and never offered
    };
    for (const Case c : {Case{"yes", true}, Case{"no", false}, Case{"bad file", std::nullopt}}) {
        std::vector<uint8_t> bytes = WriteSavedGame(saved);
        if (!c.answer)
            bytes.pop_back();
        {
            std::ofstream(Game().SavedGamePath(), std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        }
        Start(/*leader=*/true);
        EXPECT_EQ(Game().SavedGameQuestionOpen(), c.answer.has_value()) << c.what;
        Group().JoinGroup(9, "bob", 2, 0, kTable, "table");
        hostLog.clear();
        Receive(9, Message(1009, WriteWord(1)));
        EXPECT_EQ(SendsTo(9).size(), c.answer ? 0u : 1u) << c.what;
        if (c.answer)
            Game().AnswerSavedGame(*c.answer);
        EXPECT_EQ(SendsTo(9).size(), 1u) << c.what;
        const bool restored = c.answer.value_or(false);
        EXPECT_EQ(Game().Table().GameNumber(), restored ? 6 : 1) << c.what;
        EXPECT_EQ(Game().Table().Card().Column(1)[kDiceRowChance], restored ? 21 : kDiceEmptyCell) << c.what;
        EXPECT_EQ(Game().Table().CurrentPlayer(), restored ? 1 : 0) << c.what;
        EXPECT_EQ(Game().Table().Dice(), DiceValues{}) << c.what;
        EXPECT_EQ(std::filesystem::exists(Game().SavedGamePath()), restored) << c.what;
        Group().EndGame();
    }
}

// The leader's messages to the table and to a member, byte for byte as the host gets them.
TEST_F(CDiceGameTest, LeaderMessagesAsTheHostSendsThem)
{
    Start(/*leader=*/true);
    Group().JoinGroup(9, "bob", 2, 0, kTable, "table");
    Game().Table().Roll();
    Loop();
    Game().Table().ChooseCell(kDiceRowChance);
    Loop();
    // Bob comes one category late: he waits, and everybody sees his seat waiting.
    Receive(9, Message(1009, WriteWord(1)));
    Loop();
    EXPECT_EQ(BytesTo(kTable).back(), "EA 80 00 00 D7 07 00 00 01 00 00 00");
    // A new game mid-game keeps number 1; bob plays in it.
    Game().OnNewGame();
    Loop();
    const std::vector<std::string> toTable = BytesTo(kTable);
    EXPECT_NE(std::find(toTable.begin(), toTable.end(), "EA 80 00 00 EC 03 00 00 01 00 00 00"),
              toTable.end());
    EXPECT_EQ(BytesTo(9).back(), "EA 80 00 00 D8 07 00 00");
    // The leader scores; bob leaves in his turn and the turn comes back to seat 0.
    Game().Table().Roll();
    Loop();
    Game().Table().ChooseCell(kDiceRowChance);
    Loop();
    ASSERT_EQ(Game().Table().CurrentPlayer(), 1);
    Group().LeaveGroup(9, "bob", kTable, "table");
    Loop();
    EXPECT_EQ(BytesTo(kTable).back(), "EA 80 00 00 D9 07 00 00 01 00 00 00 00 00 00 00");
    EXPECT_TRUE(Game().Table().IsOwnTurn());
}

TEST_F(CDiceGameTest, LeaderKeepsTheGameAfterEachRoll)
{
    Start(/*leader=*/true);
    Game().Table().Roll();
    Receive(kMe, std::vector<uint8_t>(sink.sent.back().begin(), sink.sent.back().end()));
    Receive(kMe, std::vector<uint8_t>(sink.sent.back().begin(), sink.sent.back().end()));
    DiceSavedGame kept;
    ASSERT_EQ(LoadSavedGame(Game().SavedGamePath(), kept), DiceSavedGameLoad::Loaded);
    EXPECT_EQ(kept.dice, Game().Table().Dice());
    EXPECT_EQ(kept.rollCount, 1);
}

// The game object lives on while the home folder changes (the plug-in keeps one per process): the
// leader keeps the game in the folder as it is now, not where it was when the object was made.
TEST_F(CDiceGameTest, LeaderKeepsTheGameInTheFolderAsItIsNow)
{
    Start(/*leader=*/true);
    const std::filesystem::path first = m_folder;
    m_folder = first / "later";
    std::filesystem::create_directories(m_folder);
    Game().Table().Roll();
    Receive(kMe, std::vector<uint8_t>(sink.sent.back().begin(), sink.sent.back().end()));
    Receive(kMe, std::vector<uint8_t>(sink.sent.back().begin(), sink.sent.back().end()));
    EXPECT_TRUE(std::filesystem::exists(m_folder / kDiceSavedGameName));
    EXPECT_FALSE(std::filesystem::exists(first / kDiceSavedGameName));
    m_folder = first;
}

} // namespace
