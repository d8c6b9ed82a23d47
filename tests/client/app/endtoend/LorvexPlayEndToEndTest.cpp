// A whole backgammon-variant game in the running program, headless, against the test server with
// its game service: kivrooms opens a Lorvex table through Game List and Game Details, a member
// program in game mode sits at seat 2 and plays side 1 with the test's own writer of the messages
// (its dice from a seeded generator, its moves chosen at random among the legal ones), and the test
// plays kivrooms's side by clicks on its board (Roll, then the locations at the places of the
// seat-1 view). Every dispatch the member hears passes the test's reader and checksum, the test's
// model of both sides follows every move record, and the leader relays every request of seat 2
// until a bear-off ends the game; the service keeps the table's record byte for byte.

#include "client/core/app/CRarozedApp.h"
#include "client/core/games/CGameHost.h"
#include "client/core/place/CPlace.h"
#include "games/backgammon/model/CLorvexModel.h"
#include "games/backgammon/model/LorvexBoardGeometry.h"
#include "games/backgammon/model/LorvexSavedGame.h"
#include "games/framework/CBoardWnd.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/present/HeadlessPresenter.h"
#include "server/wire/HexText.h"
#include "testing/support/TempFolder.h"
#include "tests/client/app/endtoend/FirstScreenKit.h"
#include "tests/client/app/endtoend/GameTable.h"
#include "tests/games/backgammon/model/LorvexModelFixture.h"
#include "tests/games/backgammon/LorvexWire.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace lorvexplay {
namespace {

using namespace firstscreen;
using lorvexwire::Message;

std::string BigEndian(uint32_t v)
{
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

// A window with the caption anywhere: a top-level one or one inside another.
win::HWND FindCaption(const char* caption)
{
    struct Search
    {
        const char* caption;
        win::HWND found = nullptr;
    } search{caption};
    auto check = [](win::HWND w, win::LPARAM data) -> win::BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        char text[64] = {};
        win::GetWindowText(w, text, int(sizeof text));
        if (std::string(text) == s->caption)
            s->found = w;
        return s->found == nullptr;
    };
    win::EnumWindows(check, win::LPARAM(&search));
    if (!search.found) {
        auto top = [](win::HWND w, win::LPARAM data) -> win::BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            win::EnumChildWindows(
                w,
                [](win::HWND c, win::LPARAM d) -> win::BOOL {
                    auto* t = reinterpret_cast<Search*>(d);
                    char text[64] = {};
                    win::GetWindowText(c, text, int(sizeof text));
                    if (std::string(text) == t->caption)
                        t->found = c;
                    return t->found == nullptr;
                },
                data);
            return s->found == nullptr;
        };
        win::EnumWindows(top, win::LPARAM(&search));
    }
    return search.found;
}

// A line the member heard: who said it, to whom, and the message read by the test's reader.
struct Heard
{
    uint32_t from = 0;
    uint32_t to = 0;
    lorvexwire::Read read;
};

class LorvexPlayEndToEndTest : public GameTableTest
{
protected:
    // The member's report from where the test read last: the report grows with the game, and
    // reading it whole at every poll would cost more with every line.
    std::string Unread()
    {
        std::ifstream in(gamerOutput, std::ios::binary);
        in.seekg(std::streamoff(m_read));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The next game line the member heard; false when none came in time.
    bool Next(Heard& heard)
    {
        std::string unread;
        const bool got = scenario->Until([&] {
            unread = Unread();
            return unread.find('\n') != std::string::npos;
        });
        if (!got)
            return false;
        const size_t end = unread.find('\n');
        const std::string line = unread.substr(0, end);
        m_read += end + 1;
        const std::string prefix = "game line from ";
        const size_t at = line.find(prefix);
        if (at == std::string::npos)
            return Next(heard);
        std::istringstream words(line.substr(at + prefix.size()));
        std::string kind, to, hex;
        unsigned kindValue = 0;
        words >> heard.from >> kind >> kindValue >> to >> heard.to;
        std::getline(words, hex);
        const auto read = lorvexwire::ReadMessage(zxserver::hexBytes(hex));
        EXPECT_TRUE(read) << line;
        if (!read)
            return false;
        heard.read = *read;
        EXPECT_TRUE(read->sumMatches) << line;
        ++dispatches;
        return true;
    }
    // The next message of the type; the types passed over are noted.
    bool Await(uint32_t type, Heard& heard)
    {
        for (int i = 0; i < 50; ++i) {
            if (!Next(heard))
                return false;
            if (heard.read.type == type)
                return true;
            passedOver.push_back(heard.read.type);
        }
        return false;
    }
    void Say(uint32_t type, const std::vector<int32_t>& words)
    {
        ASSERT_TRUE(gamer.Step("send " + std::to_string(leaderId) + " 0 " + zxserver::hexText(Message(type, words))));
    }
    void Click(int x, int y)
    {
        auto* board = static_cast<CBoardWnd*>(win::CWnd::FromHandlePermanent(boardWindow));
        const win::LPARAM at = win::MAKELPARAM(x + board->GetOrigin().x + board->GetViewRect().left,
                                               y + board->GetOrigin().y + board->GetViewRect().top);
        win::SendMessage(boardWindow, win::WM_MOUSEMOVE, 0, at);
        win::SendMessage(boardWindow, win::WM_LBUTTONDOWN, win::MK_LBUTTON, at);
        win::SendMessage(boardWindow, win::WM_LBUTTONUP, 0, at);
        scenario->Until([] { return !win::wm::InputPending(); });
    }
    void ClickLocation(int location)
    {
        const LorvexBoardGeometry seatOne(false);
        LorvexPoint p = seatOne.PiecePosition(location, 0);
        p = {p.x + 13, p.y + 13};
        if (location == kLorvexBorneOff0)
            p = {seatOne.Layout().ownBorneOffX + 10, 250};
        ASSERT_EQ(seatOne.LocationAt(p.x, p.y), location);
        Click(p.x, p.y);
    }
    // Kivrooms selects the location: a click, again while the leader's own roll is still on its
    // way back to it (its saved game can show the roll before: the write after the dispatch of its
    // last move carries the dice it has just chosen), until the selection's dispatch comes.
    bool Select(int location)
    {
        const std::string selection = Message(lorvexwire::kSelectDispatch, std::vector<int32_t>{0, location});
        for (int attempt = 0; attempt < 10; ++attempt) {
            ClickLocation(location);
            bool seen = false;
            scenario->Program().PumpUntil(
                [&] {
                    const std::string unread = Unread();
                    seen = unread.find(zxserver::hexText(selection)) != std::string::npos;
                    return seen;
                },
                3000);
            if (seen)
                return true;
        }
        return false;
    }
    // Each member counts every roll dispatch: rolls, doublets and rolls of 1 and 2 per side.
    void Count(const std::vector<int32_t>& roll)
    {
        const size_t side = size_t(roll.at(0));
        ++rolls[side];
        if (roll[1] == roll[2])
            ++doublets[side];
        else if (roll[3] == kLorvexOneTwoPlaying)
            ++oneTwos[side];
    }
    // The leader's control has applied what the member heard: its saved game, written after every
    // dispatch it applies, has the position, the side to move and (when given) the dice.
    bool LeaderHas(const CLorvexModel& model, int sideToMove, int32_t die1 = 0, int32_t die2 = 0)
    {
        const std::string path = scenario->Home() + "/games/" + kLorvexSavedGameName;
        return scenario->Until([&] {
            LorvexSavedGame game;
            if (LoadLorvexSavedGame(path, game) != LorvexSavedGameLoad::Loaded || game.sideToMove != sideToMove)
                return false;
            for (int location = 0; location < kLorvexLocations; ++location)
                if (game.position.counts[size_t(location)] != model.Board().Count(location))
                    return false;
            return die1 == 0 || (game.die1 == die1 && game.die2 == die2);
        });
    }
    std::string LeaderDice()
    {
        LorvexSavedGame game;
        LoadLorvexSavedGame(scenario->Home() + "/games/" + kLorvexSavedGameName, game);
        return "leader: " + std::to_string(game.die1) + std::to_string(game.die2) + std::to_string(game.uses1) +
               std::to_string(game.uses2) + std::to_string(game.doubletState) + " side " + std::to_string(game.sideToMove);
    }
    std::string Tail()
    {
        const std::string out = gamer.Output();
        return "\n" + out.substr(out.size() > 1200 ? out.size() - 1200 : 0);
    }
    std::vector<std::string> RequestsOf(uint16_t kind)
    {
        std::vector<std::string> out;
        for (const zxserver::GameServiceRequest& r : scenario->Server().Model()->gameServiceRequests())
            if (r.kind == kind)
                out.push_back(r.text + " " + zxserver::hexText(r.data));
        return out;
    }

    win::test::TempFolder folder{"zxlorvexplay"};
    win::HWND boardWindow = nullptr;
    uint32_t leaderId = 0;
    std::string gamerOutput;
    size_t m_read = 0;
    int dispatches = 0;
    std::vector<uint32_t> passedOver;
    std::array<uint32_t, 2> rolls{}, doublets{}, oneTwos{};
};

TEST_F(LorvexPlayEndToEndTest, AWholeGameAgainstTheMemberProgramAtSeatTwo)
{
    FirstScreenOptions options;
    StartWithGame(options, folder.path(), "Lorvex.so", scenario);
    ASSERT_TRUE(scenario);
    std::vector<std::string> dialogs;
    OpenTable(*scenario, 2, &dialogs);
    EXPECT_EQ(dialogs, (std::vector<std::string>{"Game List", "Game Details"}));
    CRarozedApp& app = scenario->Program().App();
    ZxMember* me = app.GetMyself();
    const uint32_t table = me->parent()->id();
    leaderId = me->id();
    ASSERT_TRUE(scenario->Until([&] { return !app.GameWindows().empty(); }));
    boardWindow = app.GameWindows().front();
    ASSERT_TRUE(scenario->Until([&] { return win::IsWindowVisible(boardWindow) != FALSE; }));

    gamerOutput = folder.path() + "/gamer.out";
    ASSERT_TRUE(gamer.Start(scenario->GameMemberSettings("Gamer"), gamerOutput));
    ASSERT_TRUE(scenario->Until([&] { return gamer.Output().find("entered ") != std::string::npos; }));
    m_read = gamer.Output().size();
    const uint32_t gamerId = scenario->Server().Model()->memberId("Gamer");
    ASSERT_TRUE(gamer.Step("join " + std::to_string(table) + " 2"));
    Say(lorvexwire::kStateRequest, {1});
    Heard heard;
    ASSERT_TRUE(Await(lorvexwire::kStateDispatch, heard));
    EXPECT_EQ(heard.to, gamerId);
    ASSERT_EQ(heard.read.payloadBytes, 284u) << "164 + 4 x 30";
    CLorvexModel sides[2] = {CLorvexModel(0), CLorvexModel(1)};
    for (CLorvexModel& model : sides)
        model.ResetPosition(nullptr);
    for (int location = 0; location < kLorvexLocations; ++location)
        EXPECT_EQ(heard.read.words[size_t(1 + location)], sides[0].Board().Count(location));
    EXPECT_EQ(heard.read.words[0], 0) << "side 0 starts";

    // Moves appear at once: the visual-effects toggle.
    Click(411 + 27, 20);
    std::mt19937 choice(2026);
    int side = 0;
    bool rollDue = false;
    int32_t winner = -1;
    int32_t kind = 0;
    bool fileSeen = false;
    const std::string savedGame = scenario->Home() + "/games/lorvex.tmp";
    auto follow = [&](const std::vector<int32_t>& words, int toSide) {
        LorvexMoveRecord r{words[0], words[1], words[2],  words[3],  words[4],  words[5],  words[6], words[7],
                           words[8], words[9], words[10], words[11], words[12], words[13], words[14]};
        sides[toSide].ApplyMove(r, nullptr);
    };
    for (int step = 0; step < 4000 && winner < 0 && !HasFailure(); ++step) {
        CLorvexModel& mover = sides[side];
        CLorvexModel& other = sides[1 - side];
        // The roll: kivrooms's by its Roll button, the member's from the test's generator.
        std::vector<int32_t> roll;
        if (side == 0) {
            // A turn starts with the Roll button; a roll due within the turn comes by itself.
            if (!rollDue)
                Click(412 + 26, 121 + 18);
            // After a 1 and a 2 the control asks for the doublet: the dialog's OK takes fours.
            if (mover.DoubletState() == kLorvexOneTwoPlaying) {
                win::HWND choice = nullptr;
                ASSERT_TRUE(scenario->Until([&] { return (choice = FindCaption("Choose Doublet")) != nullptr; }));
                win::SendMessage(choice, win::WM_COMMAND, win::IDOK, 0);
            }
        } else {
            if (mover.DoubletState() == kLorvexOneTwoPlaying) {
                const int32_t v = int32_t(choice() % 6) + 1;
                mover.ChooseDoublet(v);
                roll = {1, v, v, kLorvexChosenDoubletPlaying};
            } else {
                const int32_t d1 = int32_t(choice() % 6) + 1, d2 = int32_t(choice() % 6) + 1;
                const bool oneTwo = (d1 == 1 && d2 == 2) || (d1 == 2 && d2 == 1);
                mover.Dice().Show(d1, d2);
                mover.SetDoubletState(oneTwo ? kLorvexOneTwoPlaying : kLorvexNoDoublet);
                roll = {1, d1, d2, mover.DoubletState()};
            }
            Say(lorvexwire::kRollRequest, roll);
        }
        ASSERT_TRUE(Await(lorvexwire::kRollDispatch, heard)) << "step " << step << Tail();
        ASSERT_EQ(heard.read.words.at(0), side);
        if (side == 1) {
            ASSERT_EQ(heard.read.words, roll) << "relayed unchanged";
        }
        Count(heard.read.words);
        if (side == 0) {
            mover.Dice().Show(heard.read.words[1], heard.read.words[2]);
            mover.SetDoubletState(heard.read.words[3]);
            ASSERT_TRUE(LeaderHas(mover, 0, heard.read.words[1], heard.read.words[2])) << "step " << step;
        }
        fileSeen = fileSeen || std::filesystem::exists(savedGame);
        // The moves of the roll, until the turn ends, a further roll is due or the game is won.
        LorvexNextStep next = mover.StepAfterRoll();
        while (next == LorvexNextStep::Move && !HasFailure()) {
            CLorvexModel probe = mover;
            const std::vector<std::pair<int, int>> moves = LegalMoves(probe);
            ASSERT_FALSE(moves.empty());
            const auto [from, to] = moves[choice() % moves.size()];
            const std::optional<LorvexMoveRecord> record = mover.MakeMove(from, to);
            ASSERT_TRUE(record);
            const std::array<uint8_t, kLorvexMoveBytes> bytes = WriteLorvexMoveRecord(*record);
            const std::vector<int32_t> words = lorvexwire::ReadMessage(Message(lorvexwire::kMoveDispatch, std::string(bytes.begin(), bytes.end())))->words;
            if (side == 0) {
                ASSERT_TRUE(Select(from)) << "step " << step;
                ClickLocation(to);
            } else {
                Say(lorvexwire::kSelectRequest, {1, from});
                Say(lorvexwire::kMoveRequest, words);
            }
            ASSERT_TRUE(Await(lorvexwire::kMoveDispatch, heard))
                << "step " << step << " " << from << "->" << to << " " << LeaderDice() << " test: " << mover.Dice().Die1()
                << mover.Dice().Die2() << mover.Dice().Uses1() << mover.Dice().Uses2() << mover.DoubletState()
                << " passed over " << passedOver.size() << " last " << (passedOver.empty() ? 0u : passedOver.back())
                << Tail();
            ASSERT_EQ(heard.read.words, words) << "the dispatch is the mover's record";
            follow(words, 1 - side);
            next = mover.StepAfterMove(*record);
            if (side == 0 && next == LorvexNextStep::Move) {
                ASSERT_TRUE(LeaderHas(mover, 0)) << "step " << step;
            }
            if (next == LorvexNextStep::GameOver) {
                winner = side;
                kind = record->end;
            }
        }
        rollDue = next == LorvexNextStep::RollAgain;
        if (rollDue)
            continue;
        if (winner >= 0)
            break;
        if (next == LorvexNextStep::Pass && side == 1)
            Say(lorvexwire::kPassRequest, {});
        ASSERT_TRUE(Await(lorvexwire::kTurnDispatch, heard)) << "step " << step;
        ASSERT_EQ(heard.read.words, std::vector<int32_t>{1 - side});
        other.SetDoubletState(kLorvexNoDoublet);
        side = 1 - side;
        if (side == 0) {
            ASSERT_TRUE(LeaderHas(other, 0)) << "step " << step;
        }
        if (step == 6) {
            scenario->Program().PumpFor(300);
            win::RECT chat{};
            win::GetWindowRect(win::GetAncestor(boardWindow, win::GA_ROOT), &chat);
            EXPECT_TRUE(win::present::HeadlessPresenter::SaveScreenPng(
                std::string(ZX_TEST_OUTPUT) + "/lorvex-mid-game.png", &chat));
        }
    }
    ASSERT_GE(winner, 0) << "the game ended";
    EXPECT_TRUE(fileSeen) << savedGame;
    EXPECT_TRUE(scenario->Until([&] { return !std::filesystem::exists(savedGame); }));

    const std::string record = BigEndian(zxserver::GameService::kFirstRecordId);
    ASSERT_TRUE(scenario->Until([&] { return RequestsOf(zxserver::GameService::kStatistics).size() == 1; }));
    const uint32_t points = uint32_t(kind - 1);
    EXPECT_EQ(RequestsOf(zxserver::GameService::kOpen),
              (std::vector<std::string>{app.GetPlace()->name() + " " +
                                        zxserver::hexText(BigEndian(33006) + BigEndian(29))}));
    EXPECT_EQ(RequestsOf(zxserver::GameService::kMemberJoined),
              (std::vector<std::string>{"Gamer " + zxserver::hexText(record + BigEndian(2))}));
    EXPECT_EQ(RequestsOf(zxserver::GameService::kGameStarted), (std::vector<std::string>{" " + zxserver::hexText(record)}));
    EXPECT_EQ(RequestsOf(zxserver::GameService::kResult),
              (std::vector<std::string>{" " + zxserver::hexText(record + BigEndian(2) +
                                                              BigEndian(winner == 0 ? points : 0) +
                                                              BigEndian(winner == 1 ? points : 0))}));
    std::string statistics = record + BigEndian(33006) + BigEndian(2);
    for (const auto& perSide : {rolls, doublets, oneTwos})
        statistics += BigEndian(perSide[0]) + BigEndian(perSide[1]);
    EXPECT_EQ(RequestsOf(zxserver::GameService::kStatistics),
              (std::vector<std::string>{" " + zxserver::hexText(statistics)}));

    ASSERT_TRUE(gamer.Step("leave"));
    ASSERT_TRUE(scenario->Until([&] { return RequestsOf(zxserver::GameService::kSessionEnd).size() == 1; }));
    LeaveTable(*scenario);
    ASSERT_TRUE(scenario->Until([&] { return RequestsOf(zxserver::GameService::kSessionEnd).size() == 2; }));
    EXPECT_EQ(RequestsOf(zxserver::GameService::kSessionEnd),
              (std::vector<std::string>{" " + zxserver::hexText(record + BigEndian(2)),
                                        " " + zxserver::hexText(record + BigEndian(1))}));
    CGameHost* host = app.Neighbours().automation->GetGameHost();
    EXPECT_TRUE(scenario->Until([&] { return !host || !host->HasControl(); })) << "the control released";
    std::string passed;
    for (uint32_t type : passedOver)
        passed += std::to_string(type) + " ";
    EXPECT_EQ(passed.find("2011"), std::string::npos) << passed;
}

} // namespace
} // namespace lorvexplay
