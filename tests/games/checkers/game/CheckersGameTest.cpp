/*
 * Runs the checkers game inside the framework's module context and compares the bytes it hands to
 * the host. A message goes in through the group and reaches the play; what the play sends comes
 * out as a text line in the sink's log, which is cleared between steps. One test seats the leader,
 * who relays to the group, and the other seats White, who sends to the leader.
 */
#include "games/checkers/game/CCheckersGame.h"

#include "games/checkers/model/CCheckersRules.h"
#include "games/checkers/model/CheckersMessages.h"
#include "tests/games/checkers/game/CheckersPlayTable.h"
#include "tests/games/framework/GameTableKit.h"

#include <gtest/gtest.h>

namespace {

// One checkers game in a context of its own with the host's noting sink: what reaches the host
// is the framework's message block, header included.
class CheckersGameTable
{
public:
    // The factory gives the game a reference to this table's view, so view has to stay declared
    // before m_context to outlive it.
    CheckersGameTable() : m_context([this] { return std::make_unique<CCheckersGame>(view); }), sink(hostLog)
    {
        win::trace::SetCallback([this](std::string_view line) { traces.emplace_back(line); });
        m_context.AdviseSink(&sink);
    }
    // sink is declared after m_context and is destroyed first, so it is taken off here while both
    // still exist. The trace callback holds this and must go too.
    ~CheckersGameTable()
    {
        m_context.UnadviseSink(&sink);
        win::trace::SetNone();
    }

    CGameGroup& Group() { return *m_context.Group(); }
    // The cast holds because the factory above makes nothing but a CCheckersGame.
    CCheckersGame& Game() { return static_cast<CCheckersGame&>(*m_context.Game()); }
    void Start(int32_t myId, int32_t seat) { Group().StartGame(myId, "me", 40, "table", kLeader, 6, seat); }
    void Deliver(int32_t sender, uint32_t type, std::span<const uint8_t> payload)
    {
        gametest::ReceiveGameMessage(Group(), sender, kCheckersGameId, type, payload);
    }
    std::vector<std::string> Sends() const { return gametest::SendLines(hostLog); }

    static constexpr int32_t kLeader = 5;
    static constexpr int32_t kWhite = 6;
    static constexpr int32_t kViewer = 7;
    checkerstest::NotingView view;
    std::vector<std::string> hostLog;
    std::vector<std::string> traces;

private:
    CGameModuleContext m_context;

public:
    gametest::NotingSink sink;
};

TEST(CheckersGameTest, LeaderSendsAndRelaysThroughTheGroup)
{
    CheckersGameTable table;
    table.Start(CheckersGameTable::kLeader, 1);
    table.Group().JoinGroup(CheckersGameTable::kWhite, "bob", 2, 0, 40, "table");
    table.Group().JoinGroup(CheckersGameTable::kViewer, "eve", 3, 0, 40, "table");
    table.Deliver(CheckersGameTable::kWhite, 1009, {});
    ASSERT_EQ(table.Sends().size(), 1u);
    // The state dispatch to White: header, then the 275 bytes.
    EXPECT_TRUE(
        table.Sends()[0].starts_with("Send 6 0 '' EC 80 00 00 F2 03 00 00 00 00 00 00 00 00 00 00 02 00"));
    // Each byte prints as two digits and a space, with no space after the last: 283 * 3 - 1 = 848
    // characters after the prefix.
    EXPECT_EQ(table.Sends()[0].size(), std::string("Send 6 0 '' ").size() + (8 + 275) * 3 - 1);
    table.hostLog.clear();

    // The leader's pick of the man on row 2, column 1.
    table.Game().Play().OnSquareClick(2, 1);
    table.Game().Play().OnSquareClick(3, 2);
    // Numbers are little-endian: D1 07 is 2001, the pick; D5 07 is 2005, the move; D6 07 is 2006,
    // which passes the turn to seat 1. The move's fields start with seat 0, from (2,1), to (3,2).
    EXPECT_EQ(table.Sends(),
              (std::vector<std::string>{
                  "Send 40 0 '' EC 80 00 00 D1 07 00 00 00 00 00 00 02 00 00 00 01 00 00 00 02 00 00 00",
                  "Send 40 0 '' EC 80 00 00 D5 07 00 00 00 00 00 00 02 00 00 00 01 00 00 00 03 00 00 00 02 "
                  "00 00 00 "
                  "02 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
                  "Send 40 0 '' EC 80 00 00 D6 07 00 00 01 00 00 00"}));
    table.hostLog.clear();

    // White's pick request comes back to the group; the viewer's is dropped and traced.
    const auto pick = WriteCheckersPick({1, 5, 0, 1});
    // The same bytes are delivered twice, so only the sender decides: 7 is turned away, 6 gets the
    // relay.
    table.Deliver(CheckersGameTable::kViewer, MSG_PICK_REQUEST, pick);
    EXPECT_TRUE(table.Sends().empty());
    EXPECT_EQ(table.traces.back(), "Checkers: message 2000 from 7 dropped: not from White");
    table.Deliver(CheckersGameTable::kWhite, MSG_PICK_REQUEST, pick);
    EXPECT_EQ(table.Sends(),
              std::vector<std::string>{
                  "Send 40 0 '' EC 80 00 00 D1 07 00 00 01 00 00 00 05 00 00 00 00 00 00 00 01 00 00 00"});
    // A piece in hand stays on its square with its sign turned, here from 1 to -1.
    EXPECT_EQ(table.Game().Play().Rules().Cell(5, 0), -kCheckersWhiteMan);

    // White leaving: the session ends with reason 2 and a new game goes to the table.
    table.hostLog.clear();
    table.Group().LeaveGroup(CheckersGameTable::kWhite, "bob", 40, "table");
    EXPECT_EQ(table.Sends(), std::vector<std::string>{"Send 40 0 '' EC 80 00 00 EC 03 00 00"});
}

TEST(CheckersGameTest, WhiteAsksForTheStateAndSendsToTheLeader)
{
    CheckersGameTable table;
    table.Start(CheckersGameTable::kWhite, 2);
    // F1 03 is 1009, the state request, sent to the leader's id 5 and not to the group.
    EXPECT_EQ(table.Sends(), std::vector<std::string>{"Send 5 0 '' EC 80 00 00 F1 03 00 00"});
    EXPECT_NE(std::find(table.hostLog.begin(), table.hostLog.end(), "EnumMembers 40 1"), table.hostLog.end());
    table.hostLog.clear();

    // Before the state nothing of the game is handled.
    table.Deliver(CheckersGameTable::kLeader, MSG_TURN, WriteCheckersSeat(1));
    // The message would have given seat 1, White, the turn; it must leave no trace once the state
    // is still outstanding.
    EXPECT_FALSE(table.Game().Play().IsOwnTurn());

    CCheckersRules rules;
    rules.SetInitialPosition();
    // Seat 1 is to move, on the starting board, with flying kings as the only option switched on.
    const auto state = WriteCheckersState({1, rules.Board(), {false, false, true}});
    table.Deliver(CheckersGameTable::kLeader, 1010, state);
    EXPECT_EQ(table.Game().Play().Rules().Options(), (CheckersOptions{false, false, true}));
    EXPECT_TRUE(table.Game().Play().IsOwnTurn());
    // The same click that makes the leader send 2001 to the group makes White send 2000 to the
    // leader.
    table.Game().Play().OnSquareClick(5, 0);
    EXPECT_EQ(table.Sends(),
              std::vector<std::string>{
                  "Send 5 0 '' EC 80 00 00 D0 07 00 00 01 00 00 00 05 00 00 00 00 00 00 00 01 00 00 00"});
}

} // namespace
