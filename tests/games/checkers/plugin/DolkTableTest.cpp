// A checkers table of three real game hosts with the plug-in's controls, played by clicks on the
// boards and their buttons: the draw offer declined and accepted through dialog 203, resignation
// by each colour, White's departure restarting the game, and a late viewer taking the board from
// the leader's state.

#include "tests/games/checkers/plugin/DolkTable.h"

#include "client/core/games/GameRegistry.h"
#include "games/checkers/plugin/DolkIds.h"
#include "platform/com/ServerModule.h"
#include "platform/controls/Dialogs.h"

#include <gtest/gtest.h>

namespace {

using namespace dolktest;

constexpr uint32_t kLateViewer = 9;

// "sender>target type: words" for each message the table carried.
std::vector<std::string> Lines(const std::vector<Carried>& carried)
{
    std::vector<std::string> lines;
    for (const Carried& c : carried) {
        std::string line = std::to_string(c.senderId) + ">" + std::to_string(c.targetId) + " " +
                           std::to_string(c.type) + ":";
        for (int32_t w : c.words)
            line += " " + std::to_string(w);
        if (c.payloadBytes != c.words.size() * 4)
            line += " (" + std::to_string(c.payloadBytes) + " bytes)";
        lines.push_back(line);
    }
    return lines;
}

// The module enters its control under the games key by the game's name; the class that gives each
// control a game of its own is for tests only.
TEST(DolkRegistrationTest, RegistersAsCheckers)
{
    win::test::TempHome home{"zxdolkreg"};
    ASSERT_EQ(win::com::RegisterServerModule(dolk::kModuleName, false), win::S_OK);
    const std::optional<std::vector<GameEntry>> games = ListRegisteredGames();
    ASSERT_TRUE(games);
    ASSERT_EQ(games->size(), 1u);
    EXPECT_EQ(games->front().name, "Checkers");
    EXPECT_EQ(games->front().clsidText, win::GuidToString(dolk::CLSID_DolkCtrl));
    EXPECT_FALSE(IsGameRegistered(win::GuidToString(dolk::CLSID_DolkOwnContext)));
}

class DolkTableTest : public testing::Test
{
protected:
    void SetUp() override
    {
        table.SeatLeader(false, false, false);
        table.Seat(kWhite, "bob", 2);
        table.Seat(kViewer, "cid", 3);
        table.VisualEffectsOff();
        initial = table.Shot(kViewer);
        table.TakeCarried();
    }
    // Black's man from (2,1) to (3,2), then White's from (5,0) to (4,1).
    void OpeningMoves()
    {
        table.Click(kLeader, 2, 1);
        table.Click(kLeader, 3, 2);
        table.Click(kWhite, 5, 0);
        table.Click(kWhite, 4, 1);
        table.TakeCarried();
    }

    DolkTable table;
    BoardShot initial{};
};

TEST_F(DolkTableTest, DrawDeclinedThenAccepted)
{
    // Before the first pick the Draw button does nothing.
    table.ClickDraw(kWhite);
    EXPECT_TRUE(table.TakeCarried().empty());
    OpeningMoves();

    table.ClickDraw(kWhite);
    EXPECT_EQ(Lines(table.TakeCarried()), std::vector<std::string>{"6>40 2010: 1"});
    EXPECT_TRUE(table.Dialogs(kViewer).empty()) << "a viewer is not asked";
    ASSERT_EQ(table.Dialogs(kLeader).size(), 1u);
    EXPECT_EQ(table.Dialogs(kLeader)[0],
              "Draw proposal: Your apponenet prososed a draw\nYou may accept it by "
              "pressing \n\"Accept\" button, or decline pressing \n\"Decline\" button");
    ASSERT_TRUE(table.Answer(kLeader, "Draw proposal", 2));
    EXPECT_EQ(Lines(table.TakeCarried()), std::vector<std::string>{"5>40 2011: 0 0"});
    EXPECT_EQ(table.Dialogs(kWhite),
              std::vector<std::string>{"Draw Declined: The Draw Proposal was declined by \nyour apponent"});
    EXPECT_TRUE(table.Dialogs(kViewer).empty());
    EXPECT_TRUE(table.Dialogs(kLeader).empty());

    // The game goes on; the leader offers next and White accepts, through the leader.
    ASSERT_TRUE(table.Answer(kWhite, "Draw Declined", IDOK));
    table.Click(kLeader, 3, 2);
    EXPECT_EQ(Lines(table.TakeCarried()), std::vector<std::string>{"5>40 2001: 0 3 2 2"});
    table.ClickDraw(kLeader);
    EXPECT_EQ(Lines(table.TakeCarried()), std::vector<std::string>{"5>40 2010: 0"});
    ASSERT_TRUE(table.Answer(kWhite, "Draw proposal", 1));
    EXPECT_EQ(Lines(table.TakeCarried()), (std::vector<std::string>{"6>5 2012: 1 1", "5>40 2011: 1 1"}));
    EXPECT_EQ(table.Dialogs(kLeader),
              std::vector<std::string>{"Draw Accepted: The Draw Proposal was accepted by \nyour apponent"});
    EXPECT_EQ(table.Dialogs(kViewer), std::vector<std::string>{"Draw: The Game endded in Draw "});
    EXPECT_TRUE(table.Dialogs(kWhite).empty());

    // The game is over: no piece moves and no draw is offered.
    table.Click(kLeader, 3, 4);
    table.ClickDraw(kWhite);
    EXPECT_TRUE(table.TakeCarried().empty());
}

TEST(DolkResignationTest, ByEachColour)
{
    struct Case
    {
        uint32_t resigner;
        std::string sent;
        uint32_t opponent;
        std::string viewerSees;
    };
    const Case cases[] = {
        {kWhite, "6>40 2013: 1", kLeader, "Opponent resigned: The white player resigned"},
        {kLeader, "5>40 2013: 0", kWhite, "Opponent resigned: The black player resigned"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        DolkTable table;
        table.SeatLeader(false, false, false);
        table.Seat(kWhite, "bob", 2);
        table.Seat(kViewer, "cid", 3);
        table.TakeCarried();
        // Resign does nothing before the first pick.
        table.ClickResign(c.resigner);
        EXPECT_TRUE(table.TakeCarried().empty());
        table.Click(kLeader, 2, 1);
        table.TakeCarried();

        table.ClickResign(c.resigner);
        EXPECT_EQ(Lines(table.TakeCarried()), std::vector<std::string>{c.sent});
        EXPECT_EQ(table.Dialogs(c.opponent),
                  std::vector<std::string>{"Opponent resigned: Your Oppenent resigned"});
        EXPECT_EQ(table.Dialogs(kViewer), std::vector<std::string>{c.viewerSees});
        EXPECT_TRUE(table.Dialogs(c.resigner).empty());
        // The game is over for both players.
        table.Click(kLeader, 2, 1);
        table.Click(kWhite, 5, 0);
        EXPECT_EQ(Lines(table.TakeCarried()), std::vector<std::string>{});
    }
}

// A viewer who comes late takes the leader's board, White's man in hand included, with the turn,
// from the 275-byte state; when White leaves, the leader starts a new game on every board.
TEST_F(DolkTableTest, LateViewerTakesTheBoardAndWhiteLeavingRestarts)
{
    table.Click(kLeader, 2, 1);
    table.Click(kLeader, 3, 2);
    table.Click(kWhite, 5, 0);
    table.TakeCarried();

    table.Seat(kLateViewer, "dee", 4);
    table.VisualEffectsOff(kLateViewer);
    const std::vector<Carried> carried = table.TakeCarried();
    ASSERT_EQ(carried.size(), 2u);
    EXPECT_EQ(Lines({carried[0]}), std::vector<std::string>{"9>5 1009:"});
    EXPECT_EQ(carried[1].senderId, kLeader);
    EXPECT_EQ(carried[1].targetId, kLateViewer);
    EXPECT_EQ(carried[1].type, 1010u);
    EXPECT_EQ(carried[1].payloadBytes, 275u);
    EXPECT_EQ(table.Shot(kLateViewer), table.Shot(kLeader));
    EXPECT_NE(table.Shot(kLateViewer), initial);
    // White's turn goes on: its man moves on, and the late viewer follows.
    table.Click(kWhite, 4, 1);
    EXPECT_EQ(Lines(table.TakeCarried()),
              (std::vector<std::string>{"6>5 2004: 1 5 0 4 1 1 0 1 0 0 0", "5>40 2005: 1 5 0 4 1 1 0 1 0 0 0",
                                        "5>40 2006: 0"}));
    EXPECT_EQ(table.Shot(kLateViewer), table.Shot(kLeader));

    table.Relay().Leave(kWhite);
    table.Relay().Deliver();
    table.Pump();
    EXPECT_EQ(Lines(table.TakeCarried()), std::vector<std::string>{"5>40 1004:"});
    for (uint32_t id : {kLeader, kViewer, kLateViewer})
        EXPECT_EQ(table.Shot(id), initial) << "member " << id;
    // No piece is picked up before a White is there again.
    table.Click(kLeader, 2, 1);
    EXPECT_TRUE(table.TakeCarried().empty());
}

} // namespace
