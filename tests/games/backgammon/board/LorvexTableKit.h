#pragma once
// A backgammon-variant table in one process: each member's game in a module context of its own
// with its own framework group and a host sink that notes its events; a Send of one member reaches
// the group of the addressed member, or of every member for the table's id, with the sender's id.
// Each member's board lives in a host window of its own; clicks go to the board at the places its
// view gives the locations; dice come from a script where a test needs particular ones.

#include "games/backgammon/board/CDoubletDlg.h"
#include "games/backgammon/board/CTrelvGame.h"
#include "games/backgammon/board/LorvexResources.h"
#include "games/backgammon/model/LorvexSavedGame.h"
#include "games/framework/CAnimationList.h"
#include "games/framework/CBoardWnd.h"
#include "games/framework/CGameGroup.h"
#include "games/framework/GameModuleContext.h"
#include "platform/base/Clock.h"
#include "platform/base/Trace.h"
#include "platform/framework/COleControlModule.h"
#include "platform/media/NullAudio.h"
#include "testing/support/TempFolder.h"
#include "tests/games/backgammon/board/LorvexBoardKit.h"
#include "tests/games/backgammon/model/LorvexModelFixture.h"
#include "tests/games/backgammon/LorvexWire.h"
#include "tests/games/framework/BoardTestKit.h"
#include "tests/games/framework/GameTableKit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lorvextable {

using namespace win;
using boardtest::Pump;

// The game with scripted dice and its notices written down.
class ScriptedGame : public CTrelvGame
{
public:
    ScriptedGame(media::ClipChannel& channel, uint32_t seed, std::string folder)
        : CTrelvGame(channel, [seed] { return seed; }, [folder] { return folder; })
    {
    }

    std::deque<std::pair<int32_t, int32_t>> dice;
    std::vector<std::string> notices;
    std::vector<std::string> sounds;

    void ShowNotice(const std::string& text) override
    {
        notices.push_back(text);
        CTrelvGame::ShowNotice(text);
    }

protected:
    LorvexRoll RollDice() override
    {
        if (dice.empty() || Model().DoubletState() == kLorvexOneTwoPlaying)
            return CTrelvGame::RollDice();
        const auto [d1, d2] = dice.front();
        dice.pop_front();
        const int32_t uses = d1 == d2 ? 2 : 1;
        Model().Dice().Set(d1, d2, uses, uses);
        Model().SetDoubletState((d1 == 1 && d2 == 2) || (d1 == 2 && d2 == 1) ? kLorvexOneTwoPlaying
                                                                                : kLorvexNoDoublet);
        return LorvexRoll::Rolled;
    }
    void PlayClip(const char* sound) override { sounds.push_back(sound); }
};

class TableSeat
{
public:
    TableSeat(int32_t id, int32_t hostSeat, const std::string& folder)
        : id(id), hostSeat(hostSeat), m_context([this, folder] {
              return std::make_unique<ScriptedGame>(m_context.SoundChannel(), uint32_t(this->id) * 7919u, folder);
          }),
          sink(hostLog)
    {
        m_host = lorvextest::MakeHostWindow();
        sink.parentWnd = m_host;
        m_context.AdviseSink(&sink);
    }
    ~TableSeat()
    {
        Group().EndGame();
        m_context.UnadviseSink(&sink);
        DestroyWindow(m_host);
        Pump();
    }

    CGameGroup& Group() { return *m_context.Group(); }
    ScriptedGame& Game() { return static_cast<ScriptedGame&>(*m_context.Game()); }

    const int32_t id;
    const int32_t hostSeat;
    std::vector<std::string> hostLog;
    size_t scanned = 0;
    size_t carried = 0;

private:
    HWND m_host = nullptr;
    CGameModuleContext m_context;

public:
    gametest::NotingSink sink;
};

class LorvexTableTest : public testing::Test
{
protected:
    static constexpr int32_t kTableId = 40;

    void SetUp() override
    {
        clock::UseVirtual();
        media::UseNullAudio();
        m_resources.emplace(boardtest::TestProgram());
        trace::SetCallback([this](std::string_view line) {
            if (line.find("dropped") != std::string_view::npos)
                drops.emplace_back(line);
        });
    }
    void TearDown() override
    {
        // Whatever the controls sent is the test's own writing of its type and payload, checksum
        // included; the game's payloads are whole words.
        for (const Sent& s : sent) {
            const std::optional<lorvexwire::Read> read = lorvexwire::ReadMessage(s.bytes);
            ASSERT_TRUE(read && read->sumMatches);
            EXPECT_EQ(lorvexwire::Message(read->type, s.bytes.substr(8, s.bytes.size() - 12)), s.bytes) << read->type;
            if (read->type >= lorvexwire::kSelectRequest && read->type <= lorvexwire::kStopDispatch) {
                EXPECT_EQ(read->payloadBytes, read->words.size() * 4) << read->type;
            }
        }
        SetDialogScript(nullptr);
        while (!m_seats.empty())
            m_seats.pop_back();
        trace::ResetToEnvironment();
        m_resources.reset();
        clock::UseReal();
    }

    std::string FolderOf(int32_t id) const
    {
        const std::string folder = m_home.path() + "/" + std::to_string(id);
        std::filesystem::create_directories(folder);
        return folder;
    }

    // The member takes its seat: those already there see it join, then its game starts.
    TableSeat& Add(int32_t id, int32_t hostSeat)
    {
        const int32_t leader = m_seats.empty() ? id : m_seats.front()->id;
        m_seats.push_back(std::make_unique<TableSeat>(id, hostSeat, FolderOf(id)));
        TableSeat& seat = *m_seats.back();
        if (!m_seatsJoinLate)
            for (auto& other : m_seats)
                if (other.get() != &seat)
                    other->Group().JoinGroup(id, "m", hostSeat, 0, kTableId, "table");
        seat.Group().StartGame(id, "m", kTableId, "table", leader, 6, hostSeat);
        Carry();
        return seat;
    }
    // A game the leader takes up when its control starts: the position (15 pieces a side), the
    // side to move, the dice and their uses.
    void PrepareSavedGame(std::initializer_list<LorvexPlacement> placements, int32_t sideToMove, int32_t die1 = 0,
                          int32_t die2 = 0, int32_t uses1 = 0, int32_t uses2 = 0, int32_t leaderId = 5)
    {
        LorvexSavedGame game;
        game.sideToMove = sideToMove;
        game.position = PositionOf(LorvexPosition(0, placements).Board());
        game.die1 = die1;
        game.die2 = die2;
        game.uses1 = uses1;
        game.uses2 = uses2;
        ASSERT_TRUE(StoreLorvexSavedGame(FolderOf(leaderId) + "/" + kLorvexSavedGameName, game));
    }
    // The usual table: the leader 5 at seat 1, the opponent 6 at seat 2, a viewer 7 at seat 3.
    void SeatThree()
    {
        Add(5, 1);
        Add(6, 2);
        Add(7, 3);
    }
    TableSeat& Seat(size_t index) { return *m_seats.at(index); }
    ScriptedGame& Leader() { return Seat(0).Game(); }
    ScriptedGame& Opponent() { return Seat(1).Game(); }
    ScriptedGame& Viewer() { return Seat(2).Game(); }
    TableSeat* Find(int32_t id)
    {
        for (auto& seat : m_seats)
            if (seat->id == id)
                return seat.get();
        return nullptr;
    }
    void Leave(int32_t id)
    {
        for (size_t i = 0; i < m_seats.size(); ++i)
            if (m_seats[i]->id == id) {
                m_seats.erase(m_seats.begin() + std::ptrdiff_t(i));
                break;
            }
        for (auto& other : m_seats)
            other->Group().LeaveGroup(id, "m", kTableId, "table");
        Carry();
    }

    // Carries every Send to its members, and what those bring, until nothing is left.
    void Carry()
    {
        for (bool moved = true; moved;) {
            moved = false;
            Pump();
            for (size_t s = 0; s < m_seats.size(); ++s) {
                TableSeat& from = *m_seats[s];
                for (const auto& [target, bytes] : gametest::TakeSends(from.hostLog, from.sink, from.scanned, from.carried)) {
                    moved = true;
                    sent.push_back({from.id, target, bytes});
                    if (m_hold && m_hold(from.id, target, bytes)) {
                        held.push_back({from.id, target, bytes});
                        continue;
                    }
                    Deliver(from.id, target, bytes);
                }
            }
        }
    }
    void Deliver(int32_t from, int32_t target, const std::string& bytes)
    {
        for (size_t i = 0; i < m_seats.size(); ++i) {
            TableSeat& to = *m_seats[i];
            if (target == kTableId || target == to.id)
                to.Group().Receive(from, "m", 0, target, 0, "", reinterpret_cast<const uint8_t*>(bytes.data()),
                                   uint32_t(bytes.size()));
        }
        if (after)
            after(bytes);
    }
    // Sends the held messages on, in order.
    void Release()
    {
        std::vector<Sent> release = std::move(held);
        held.clear();
        for (const Sent& s : release)
            Deliver(s.from, s.target, s.bytes);
        Carry();
    }
    // One period of the animation list at every board, and what it sends carried.
    void Tick(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            clock::Advance(CAnimationList::kPeriodMs);
            Carry();
        }
    }
    // Ticks until no board runs a chain (bounded).
    void Settle()
    {
        for (int i = 0; i < 600; ++i) {
            bool running = false;
            for (auto& seat : m_seats)
                running = running || seat->Game().AnimationRunning();
            if (!running)
                return;
            Tick();
        }
        ADD_FAILURE() << "a chain ran on";
    }

    // Where a location lies on the member's board, in board coordinates.
    static POINT PlaceOf(const CTrelvGame& game, int location)
    {
        const LorvexBoardGeometry& g = game.Geometry();
        LorvexPoint at = g.PiecePosition(location, 0);
        POINT p{at.x + 13, at.y + 13};
        if (location == kLorvexBorneOff0 || location == kLorvexBorneOff1)
            p = {g.Layout().ownBorneOffX + 10, 250};
        EXPECT_EQ(g.LocationAt(p.x, p.y), location) << "the place of location " << location;
        return p;
    }
    // A left click on the member's board at the location's place.
    void ClickAt(TableSeat& seat, int location)
    {
        CBoardWnd* board = seat.Game().Board();
        const POINT p = PlaceOf(seat.Game(), location);
        const CPoint origin = board->GetOrigin();
        const LPARAM at = MAKELPARAM(p.x + origin.x, p.y + origin.y);
        SendMessage(board->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessage(board->GetSafeHwnd(), WM_LBUTTONUP, 0, at);
        Carry();
    }
    // The player moves from one location to another by two clicks.
    void MoveBy(TableSeat& seat, int from, int to)
    {
        ClickAt(seat, from);
        ClickAt(seat, to);
    }
    void Roll(TableSeat& seat, int32_t d1, int32_t d2)
    {
        seat.Game().dice.emplace_back(d1, d2);
        seat.Game().OnBoardCommand(lorvex::kRollButton);
        Carry();
    }
    TableSeat* ToMove()
    {
        for (auto& seat : m_seats)
            if (seat->Game().IsPlayer() && seat->Game().MayAct())
                return seat.get();
        return nullptr;
    }

    // Every member's board as the leader's, every piece shown at the place its view gives it, and
    // the same statistics (counted by the members there from the start).
    void ExpectAgree(const std::string& when, bool statistics = true)
    {
        const CTrelvGame& leader = Seat(0).Game();
        for (auto& seat : m_seats) {
            CTrelvGame& game = seat->Game();
            EXPECT_TRUE(game.Model().Board() == leader.Model().Board()) << "member " << seat->id << " " << when;
            EXPECT_TRUE(!statistics || game.Statistics() == leader.Statistics()) << "member " << seat->id << " " << when;
            EXPECT_EQ(game.SideToMove(), leader.SideToMove()) << "member " << seat->id << " " << when;
            ExpectPiecesShown(game, seat->id, when);
        }
    }
    static void ExpectPiecesShown(CTrelvGame& game, int32_t id, const std::string& when)
    {
        const LorvexBoard& board = game.Model().Board();
        for (int location = 0; location < kLorvexLocations; ++location) {
            const int32_t count = board.Count(location);
            for (int slot = 1; slot <= std::abs(count); ++slot) {
                const int side = LorvexSideOfCount(count);
                CLorvexPicture* piece = game.PiecePicture(side, board.Identity(location, slot));
                const LorvexPoint at = game.Geometry().PiecePosition(location, slot - 1);
                const CRect& r = piece->Rect();
                EXPECT_TRUE(r.left == at.x && r.top == at.y && piece->GetState() != kPieceHidden)
                    << "member " << id << " location " << location << " slot " << slot << " " << when;
            }
        }
    }
    // The types of the messages sent so far by a member, from index on.
    std::vector<uint32_t> TypesSentBy(int32_t id, size_t from = 0) const
    {
        std::vector<uint32_t> types;
        for (size_t i = from; i < sent.size(); ++i)
            if (sent[i].from == id)
                types.push_back(lorvexwire::ReadMessage(sent[i].bytes)->type);
        return types;
    }

    struct Sent
    {
        int32_t from;
        int32_t target;
        std::string bytes;
    };
    std::vector<Sent> sent;
    std::vector<Sent> held;
    std::function<bool(int32_t from, int32_t target, const std::string& bytes)> m_hold;
    std::function<void(const std::string& bytes)> after;
    std::vector<std::string> drops;
    // Add leaves the JoinGroup at the others to the test.
    bool m_seatsJoinLate = false;
    test::TempFolder m_home{"zxlorvextable"};

private:
    std::optional<ModuleResourceScope> m_resources;
    std::vector<std::unique_ptr<TableSeat>> m_seats;
};

} // namespace lorvextable
