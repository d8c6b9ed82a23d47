// The five-dice plug-in in the running program, headless, against the test server with its game
// service: PEXM, registered in the run home, opened at a table through the Game List and Game
// Details dialogs on the null audio devices; a member program in game mode joins at seat 2, asks
// for the state with the version word and gets the current form of it; the table's music file
// lives in the process's private folder while the table is open; the service keeps the table's
// record byte for byte.

#include "client/core/app/CRarozedApp.h"
#include "games/dice/plugin/PexmIds.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/base/PrivateTempFile.h"
#include "platform/controls/Dialogs.h"
#include "platform/media/NullAudio.h"
#include "platform/present/HeadlessPresenter.h"
#include "testing/dice/DiceWire.h"
#include "server/wire/HexText.h"
#include "testing/support/TempFolder.h"
#include "tests/client/app/endtoend/FirstScreenKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace dicerun {
namespace {

using namespace firstscreen;

// A word of the game service's records, most significant byte first.
std::string Word(uint32_t v)
{
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

// The dice's places on the board.
constexpr win::POINT kDicePlaces[5] = {{228, 22}, {250, 64}, {280, 101}, {316, 132}, {359, 156}};

// The music files in the private folder of the run home.
std::vector<std::string> MusicFiles()
{
    std::vector<std::string> found;
    const std::string folder = win::files::PrivateTempFolder();
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error))
        if (entry.path().filename() == "btl.rmi")
            found.push_back(entry.path().string());
    return found;
}

class DiceEndToEndTest : public testing::Test
{
protected:
    void SetUp() override { win::media::UseNullAudio(); }
    void TearDown() override
    {
        win::SetDialogScript(nullptr);
        gamer.Stop();
        if (scenario) {
            EXPECT_EQ(scenario->Stop(), "");
        }
        scenario.reset();
        win::media::UseDefaultAudio();
    }

    bool GamerSaid(const std::string& text)
    {
        return scenario->Until([&] { return gamer.Output().find(text) != std::string::npos; });
    }
    // The five-dice messages the member received from a sender, in order.
    std::vector<dicewire::Heard> HeardFrom(uint32_t sender)
    {
        std::vector<dicewire::Heard> heard;
        std::istringstream lines(gamer.Output());
        const std::string prefix = "game line from " + std::to_string(sender) + " kind ";
        for (std::string line; std::getline(lines, line);) {
            const size_t at = line.find(prefix);
            if (at == std::string::npos)
                continue;
            line.erase(0, at);
            const size_t to = line.find(" to ");
            const size_t hex = to == std::string::npos ? to : line.find(' ', to + 4);
            if (hex == std::string::npos)
                continue;
            if (const auto message = dicewire::Read(zxserver::hexBytes(line.substr(hex + 1))))
                heard.push_back(*message);
        }
        return heard;
    }
    // How many messages of the type for the seat (the first word) the member received from the
    // leader; the last of them; the last of a type.
    size_t CountOf(int32_t type, int32_t seat)
    {
        size_t n = 0;
        for (const dicewire::Heard& h : HeardFrom(m_leader))
            n += h.type == type && !h.words.empty() && h.words[0] == seat;
        return n;
    }
    size_t CountAll(int32_t type)
    {
        size_t n = 0;
        for (const dicewire::Heard& h : HeardFrom(m_leader))
            n += h.type == type;
        return n;
    }
    std::optional<dicewire::Heard> LastOf(int32_t type, int32_t seat)
    {
        std::optional<dicewire::Heard> last;
        for (const dicewire::Heard& h : HeardFrom(m_leader)) {
            if (h.type == type && !h.words.empty() && h.words[0] == seat)
                last = h;
        }
        return last;
    }
    std::optional<dicewire::Heard> Last(int32_t type)
    {
        std::optional<dicewire::Heard> last;
        for (const dicewire::Heard& h : HeardFrom(m_leader)) {
            if (h.type == type)
                last = h;
        }
        return last;
    }
    std::string Described()
    {
        std::string all;
        for (const zxserver::GameServiceRequest& r : Service())
            all += std::to_string(r.kind) + " '" + r.text + "' " + zxserver::hexText(r.data) + "\n";
        return all;
    }
    std::vector<zxserver::GameServiceRequest> Service()
    {
        return scenario->Server().Model()->gameServiceRequests();
    }
    // A request of the kind with the data; after the open, the data follows the table's record id.
    bool ServiceHas(uint16_t kind, const std::string& data)
    {
        return scenario->Until([&] {
            for (const zxserver::GameServiceRequest& r : Service()) {
                const std::string record = kind == zxserver::GameService::kOpen ? "" : RecordId();
                if (r.kind == kind && r.data == record + data)
                    return true;
            }
            return false;
        });
    }
    // The record id the service gave the table, as the requests after the open carry it.
    std::string RecordId()
    {
        for (const zxserver::GameServiceRequest& r : Service()) {
            if (r.kind != zxserver::GameService::kOpen && r.data.size() >= 4)
                return r.data.substr(0, 4);
        }
        return "";
    }

    // Opens a table in the program and seats the member program at seat 2 with its state.
    void OpenTableWithGamer();
    // Clicks kivrooms's board at a board point, as the pointer would.
    void ClickBoard(int x, int y);
    // kivrooms's Roll. The leader hears its own last score back a moment after the member does,
    // and refuses a roll until then: the test clicks again now and then until the roll goes out.
    bool RollAtTheLeader()
    {
        const size_t rolls = CountOf(2001, 0);
        auto lastClick = std::chrono::steady_clock::now() - std::chrono::seconds(1);
        return scenario->Until([&] {
            if (CountOf(2001, 0) > rolls)
                return true;
            if (std::chrono::steady_clock::now() - lastClick > std::chrono::milliseconds(300)) {
                ClickBoard(310, 240);
                lastClick = std::chrono::steady_clock::now();
            }
            return false;
        });
    }
    // A member's request to the leader, and the leader's relay of it to the table.
    bool MemberAsks(int32_t type, const std::vector<int32_t>& words, int32_t relayType)
    {
        const size_t before = CountOf(relayType, words[0]);
        return gamer.Step("send " + std::to_string(m_leader) + " 0 " + zxserver::hexText(dicewire::Message(type, words))) &&
               scenario->Until([&] { return CountOf(relayType, words[0]) > before; });
    }

    FirstScreenOptions m_options;
    uint32_t m_table = 0;
    uint32_t m_leader = 0;
    win::test::TempFolder folder{"zxdicerun"};
    std::unique_ptr<FirstScreenScenario> scenario;
    MemberProcess gamer;
};

void DiceEndToEndTest::OpenTableWithGamer()
{
    ASSERT_NO_FATAL_FAILURE(StartWithGame(m_options, folder.path(), pexm::kModuleName, scenario));
    std::vector<std::string> dialogs;
    ASSERT_NO_FATAL_FAILURE(OpenTable(*scenario, 2, &dialogs));
    EXPECT_EQ(dialogs, (std::vector<std::string>{"Game List", "Game Details"}));
    ZxMember* me = scenario->Program().App().GetMyself();
    m_table = me->parent()->id();
    m_leader = me->id();

    ASSERT_TRUE(gamer.Start(scenario->GameMemberSettings("Gamer"), folder.path() + "/gamer.out"));
    ASSERT_TRUE(GamerSaid("entered ")) << gamer.Output();
    ASSERT_TRUE(gamer.Step("join " + std::to_string(m_table) + " 2"));
    // The state request with the version word.
    ASSERT_TRUE(gamer.Step("send " + std::to_string(m_leader) + " 0 " + zxserver::hexText(dicewire::Message(1009, {1}))));
    ASSERT_TRUE(scenario->Until([&] { return Last(1010).has_value(); })) << gamer.Output();
}

void DiceEndToEndTest::ClickBoard(int x, int y)
{
    const std::vector<win::HWND> boards = scenario->Program().App().GameWindows();
    ASSERT_FALSE(boards.empty());
    const win::HWND board = boards.front();
    // The board stands centred in a larger window.
    win::RECT client{};
    win::GetClientRect(board, &client);
    const int left = std::max(0, int(client.right - 420) / 2), top = std::max(0, int(client.bottom - 320) / 2);
    const win::LPARAM at = win::MAKELPARAM(win::WORD(x + left), win::WORD(y + top));
    win::SendMessage(board, win::WM_MOUSEMOVE, 0, at);
    win::SendMessage(board, win::WM_LBUTTONDOWN, win::MK_LBUTTON, at);
    win::SendMessage(board, win::WM_LBUTTONUP, 0, at);
}

TEST_F(DiceEndToEndTest, AMemberJoinsTheTableGetsTheStateAndTheServiceKeepsTheRecord)
{
    OpenTableWithGamer();
    // The table opened: the service's record begins with the game and its build.
    ASSERT_TRUE(ServiceHas(zxserver::GameService::kOpen, Word(33002) + Word(21))) << Described();
    EXPECT_EQ(Service().front().kind, zxserver::GameService::kOpen);
    EXPECT_EQ(Service().front().text, m_options.StartPlace());
    ASSERT_TRUE(scenario->Until([] { return MusicFiles().size() == 1; }));
    // The board stands in the place's page frame, shown with the table's page.
    EXPECT_EQ(CheckBoardInPageFrame(*scenario), "");

    // The current 324-byte state, the member a player.
    const dicewire::Heard state = *Last(1010);
    ASSERT_EQ(state.words.size(), 81u);
    EXPECT_EQ(state.words[0], 0); // the leader at seat 0 has the turn
    EXPECT_EQ(state.words[1], 1); // the receiver plays
    EXPECT_EQ(state.words[2], 1); // game number
    // Admitted as a player: the service hears of it at seat number 2, by nickname.
    ASSERT_TRUE(ServiceHas(zxserver::GameService::kMemberJoined, Word(2))) << Described();
    for (const zxserver::GameServiceRequest& r : Service()) {
        if (r.kind == zxserver::GameService::kMemberJoined) {
            EXPECT_EQ(r.text, "Gamer");
        }
    }

    // The member leaves, then the table closes: session ends 2 and 1, and the music goes.
    ASSERT_TRUE(gamer.Step("leave"));
    ASSERT_TRUE(ServiceHas(zxserver::GameService::kSessionEnd, Word(2)));
    ASSERT_NO_FATAL_FAILURE(LeaveTable(*scenario));
    ASSERT_TRUE(ServiceHas(zxserver::GameService::kSessionEnd, Word(1)));
    EXPECT_TRUE(scenario->Until([] { return MusicFiles().empty(); }));
    EXPECT_TRUE(scenario->Until([&] { return scenario->Program().App().GameWindows().empty(); }));
}

TEST_F(DiceEndToEndTest, AWholeGameWithTheMemberProgramAtSeat2)
{
    OpenTableWithGamer();
    const std::string toLeader = "send " + std::to_string(m_leader) + " 0 ";
    std::mt19937 chance(67);
    dicewire::Column mine;
    std::vector<int> myRows{0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13};
    std::shuffle(myRows.begin(), myRows.end(), chance);
    const int leaderRows[] = {12, 0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 13};
    // kivrooms's column as the test counts it from the dice the leader relayed.
    dicewire::Column leaders;
    // Nothing was scored yet: the game has not started for the service.
    for (const zxserver::GameServiceRequest& r : Service())
        EXPECT_NE(r.kind, zxserver::GameService::kGameStarted) << Described();

    for (int round = 0; round < 13; ++round) {
        SCOPED_TRACE(round);
        // kivrooms's seat: Roll, in odd rounds a die kept by a click and a second roll, then a
        // cell of its own column.
        ASSERT_TRUE(RollAtTheLeader()) << gamer.Output();
        if (round % 2) {
            const int die = int(chance() % 5);
            const size_t holds = CountOf(2005, 0);
            const win::POINT at = kDicePlaces[die];
            ClickBoard(at.x + 15, at.y + 15);
            ASSERT_TRUE(scenario->Until([&] { return CountOf(2005, 0) > holds; })) << gamer.Output();
            const std::vector<int32_t> hold = LastOf(2005, 0)->words;
            EXPECT_EQ(hold[1], die);
            EXPECT_LT(hold[2], 0);
            ASSERT_TRUE(RollAtTheLeader()) << gamer.Output();
            EXPECT_EQ(LastOf(2001, 0)->words[size_t(1 + die)], hold[2]); // kept through the roll
        }
        dicewire::Faces faces{};
        const std::vector<int32_t> rolled = LastOf(2001, 0)->words;
        for (int die = 0; die < 5; ++die)
            faces[size_t(die)] = std::abs(rolled[size_t(1 + die)]);
        const size_t scores = CountOf(2003, 0);
        const int row = leaderRows[round];
        leaders.Choose(row, faces);
        ClickBoard(104, 12 * row + (row <= 6 ? 103 : 107) + 5);
        ASSERT_TRUE(scenario->Until([&] { return CountOf(2003, 0) > scores; })) << gamer.Output();
        const dicewire::Heard leaderScore = *LastOf(2003, 0);
        ASSERT_EQ(leaderScore.words.size(), 19u);
        EXPECT_EQ(std::vector<int32_t>(leaderScore.words.begin() + 1, leaderScore.words.begin() + 18),
                  std::vector<int32_t>(leaders.cells.begin(), leaders.cells.end()));
        EXPECT_EQ(leaderScore.words[18], 1); // the member's turn
        // The leader's first score started the game for the service.
        if (round == 0) {
            EXPECT_TRUE(ServiceHas(zxserver::GameService::kGameStarted, "")) << Described();
        }

        // The member's seat: its own dice, perhaps a die held, a row chosen at random.
        dicewire::Faces mineFaces{};
        std::vector<int32_t> roll{1};
        for (int& face : mineFaces) {
            face = int(chance() % 6) + 1;
            roll.push_back(face);
        }
        ASSERT_TRUE(MemberAsks(2000, roll, 2001)) << gamer.Output();
        if (chance() % 2) {
            const int die = int(chance() % 5);
            ASSERT_TRUE(MemberAsks(2004, {1, die, -mineFaces[size_t(die)]}, 2005)) << gamer.Output();
        }
        mine.Choose(myRows[size_t(round)], mineFaces);
        std::vector<int32_t> request{1};
        request.insert(request.end(), mine.cells.begin(), mine.cells.end());
        const size_t before = CountOf(2003, 1);
        ASSERT_TRUE(gamer.Step(toLeader + zxserver::hexText(dicewire::Message(2002, request))));
        ASSERT_TRUE(scenario->Until([&] { return CountOf(2003, 1) > before; })) << gamer.Output();
        const dicewire::Heard relayed = *LastOf(2003, 1);
        EXPECT_EQ(std::vector<int32_t>(relayed.words.begin() + 1, relayed.words.begin() + 18),
                  std::vector<int32_t>(mine.cells.begin(), mine.cells.end()));
        EXPECT_EQ(relayed.words[18], 0);
        // The chat window mid-game, to be looked at: the board in the table's page.
        if (round == 6) {
            EXPECT_TRUE(win::present::HeadlessPresenter::SaveScreenPng(std::string(ZX_TEST_OUTPUT) +
                                                                       "/dice-midgame.png"));
        }
    }
    // The end of the game: for each seat its running total and best, as the test summed them (a
    // first game: both are the game's total).
    ASSERT_TRUE(scenario->Until([&] { return Last(2006).has_value(); })) << gamer.Output();
    const dicewire::Heard end = *Last(2006);
    const int32_t leaderTotal = leaders.cells[14], memberTotal = mine.cells[14];
    EXPECT_EQ(end.words, (std::vector<int32_t>{leaderTotal, leaderTotal, memberTotal, memberTotal, 0, 0, 0, 0}));
    ASSERT_TRUE(scenario->Until([&] {
        const std::string result =
            Word(uint32_t(leaderTotal)) + Word(uint32_t(memberTotal)) + Word(0xFFFFFFFF) + Word(0xFFFFFFFF);
        for (const zxserver::GameServiceRequest& r : Service()) {
            if (r.kind == zxserver::GameService::kResult && r.data.size() >= result.size() &&
                r.data.compare(r.data.size() - result.size(), result.size(), result) == 0)
                return true;
        }
        return false;
    })) << Described();
}

TEST_F(DiceEndToEndTest, AGameBrokenOffComesBackAtTheLeadersNextTable)
{
    OpenTableWithGamer();
    // One round, then kivrooms rolls and leaves the table mid-turn.
    ASSERT_TRUE(RollAtTheLeader()) << gamer.Output();
    const size_t scores = CountOf(2003, 0);
    ClickBoard(104, 12 * 12 + 107 + 5); // chance
    ASSERT_TRUE(scenario->Until([&] { return CountOf(2003, 0) > scores; })) << gamer.Output();
    const int32_t chance = LastOf(2003, 0)->words[1 + 12];
    dicewire::Column mine;
    mine.Choose(0, {1, 1, 1, 2, 3});
    std::vector<int32_t> request{1};
    request.insert(request.end(), mine.cells.begin(), mine.cells.end());
    ASSERT_TRUE(MemberAsks(2000, {1, 1, 1, 1, 2, 3}, 2001)) << gamer.Output();
    ASSERT_TRUE(MemberAsks(2002, request, 2003)) << gamer.Output();
    ASSERT_TRUE(RollAtTheLeader()) << gamer.Output();
    ASSERT_TRUE(gamer.Step("leave"));
    ASSERT_NO_FATAL_FAILURE(LeaveTable(*scenario));
    ASSERT_TRUE(ServiceHas(zxserver::GameService::kSessionEnd, Word(1)));

    // The next table: the question comes after the set-up, and Yes continues the game.
    ASSERT_NO_FATAL_FAILURE(OpenTable(*scenario, 2));
    m_table = scenario->Program().App().GetMyself()->parent()->id();
    win::HWND question = nullptr;
    ASSERT_TRUE(scenario->Until([&] { return (question = win::FindWindow(nullptr, "Vezuvarori's")) != nullptr; }));
    char text[128] = {};
    win::GetDlgItemText(question, 1000, text, sizeof text);
    EXPECT_STREQ(text, "Your previous game was saved. Continue saved game?");
    win::SendMessage(question, win::WM_COMMAND, win::IDOK, 0);

    // The member comes to the new table: the state carries the card, the turn and the number.
    const size_t states = CountAll(1010);
    ASSERT_TRUE(gamer.Step("join " + std::to_string(m_table) + " 2"));
    ASSERT_TRUE(gamer.Step("send " + std::to_string(m_leader) + " 0 " + zxserver::hexText(dicewire::Message(1009, {1}))));
    ASSERT_TRUE(scenario->Until([&] { return CountAll(1010) > states; })) << gamer.Output();
    const dicewire::Heard state = *Last(1010);
    ASSERT_EQ(state.words.size(), 81u);
    EXPECT_EQ(state.words[0], 0); // kivrooms's turn, as when the game broke off
    EXPECT_EQ(state.words[2], 1); // the same game
    const size_t card = 3 + 5 + 4;
    EXPECT_EQ(state.words[card + 12], chance);
    EXPECT_EQ(std::vector<int32_t>(state.words.begin() + card + 17, state.words.begin() + card + 34),
              std::vector<int32_t>(mine.cells.begin(), mine.cells.end()));
}

} // namespace
} // namespace dicerun
