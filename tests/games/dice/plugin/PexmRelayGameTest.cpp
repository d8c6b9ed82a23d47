// Five dice played by clicks on the boards of several controls of the plug-in in one process,
// each at a real game host of the table relay: the leader, players, and a viewer. The test keeps
// its own card from the dice the table relays and counts every score itself; after each click's
// messages are delivered, every member's board shows the leader's score card.

#include "games/dice/plugin/PexmIds.h"
#include "games/framework/CAnimationList.h"
#include "platform/base/Clock.h"
#include "platform/base/Paths.h"
#include "platform/base/Trace.h"
#include "platform/com/ServerModule.h"
#include "platform/gdi/WinGdi.h"
#include "platform/media/NullAudio.h"
#include "platform/media/WavReader.h"
#include "platform/user/wm/Presenter.h"
#include "testing/dice/DiceWire.h"
#include "testing/games/BoardWindows.h"
#include "testing/games/GameTableRelay.h"
#include "testing/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace win;

constexpr int kBoardWidth = 420;
constexpr int kBoardHeight = 320;
constexpr int kRows = 17;
constexpr uint32_t kLeader = 5;
constexpr uint32_t kViewer = 9;

// Places on the board, in board pixels.
constexpr POINT kDicePlaces[5] = {{228, 22}, {250, 64}, {280, 101}, {316, 132}, {359, 156}};
constexpr POINT kRollPlace{295, 228};
constexpr POINT kEffectsButtonPlace{347, 265};
// The name strips and the score card's cells of the four seats.
constexpr RECT kCardArea{85, 67, 213, 314};
// The cheering for a new best game.
constexpr RECT kCheerArea{331, 16, 355, 40};
// A roll's show: each die's animation and the dust.
constexpr RECT kRollShowAreas[] = {{223, 19, 258, 54},   {247, 60, 282, 95},   {277, 97, 312, 132},
                                   {313, 128, 348, 163}, {356, 152, 391, 187}, {289, 176, 335, 221}};

// The middle of a seat's cell of a row.
POINT CellPoint(int seat, int row)
{
    return {99 + 31 * seat, row <= 6 ? 12 * row + 108 : 12 * row + 112};
}

bool IsChoosable(int row)
{
    return row != 6 && row <= 13;
}

int Face(int32_t die)
{
    return die < 0 ? -die : die;
}

void PumpWindows()
{
    gametest::PumpMessages();
}

// The board's corner in its window: a larger window centres it.
POINT BoardCorner(HWND board)
{
    RECT client{};
    GetClientRect(board, &client);
    return {std::max(0, int(client.right - kBoardWidth) / 2),
            std::max(0, int(client.bottom - kBoardHeight) / 2)};
}

// The pixels of a board area as the board shows it, rows bottom up.
std::vector<uint32_t> Pixels(HWND board, const RECT& area)
{
    const POINT corner = BoardCorner(board);
    return gametest::WindowPixels(
        board, {corner.x + area.left, corner.y + area.top, corner.x + area.right, corner.y + area.bottom});
}

std::vector<uint32_t> RollShow(HWND board)
{
    std::vector<uint32_t> all;
    for (const RECT& area : kRollShowAreas) {
        const std::vector<uint32_t> part = Pixels(board, area);
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// What the test reads of the table's messages: the dice relayed for each seat, the turn, each
// score checked against the test's own count, the requests of the players other than the leader
// and the leader's relays of them.
class TableWatch
{
public:
    void Heard(uint32_t sender, uint32_t target, const std::string& data)
    {
        const std::optional<dicewire::Heard> message = dicewire::Read(data);
        if (!message || message->type < 2000 || message->type > 2009)
            return;
        const std::vector<int32_t>& w = message->words;
        sent.push_back({sender, target, data});
        if (message->type % 2 == 0 && message->type <= 2004 && sender != kLeader)
            ++asked;
        switch (message->type) {
        case 2001:
            ASSERT_EQ(w.size(), 6u);
            std::copy(w.begin() + 1, w.end(), dice.at(size_t(w[0])).begin());
            relayed += w[0] != 0;
            break;
        case 2005:
            ASSERT_EQ(w.size(), 3u);
            dice.at(size_t(w[0])).at(size_t(w[1])) = w[2];
            relayed += w[0] != 0;
            break;
        case 2003: {
            ASSERT_EQ(w.size(), 19u);
            const int seat = w[0];
            relayed += seat != 0;
            ASSERT_TRUE(expected.has_value()) << "a score nobody clicked, seat " << seat;
            EXPECT_EQ(seat, expected->first);
            EXPECT_EQ(std::vector<int32_t>(w.begin() + 1, w.begin() + 18),
                      std::vector<int32_t>(expected->second.cells.begin(), expected->second.cells.end()))
                << "seat " << seat;
            card.at(size_t(seat)) = expected->second;
            expected.reset();
            current = w[18];
            break;
        }
        case 2006:
            ASSERT_EQ(w.size(), 8u);
            gameOver = w;
            current = -1;
            break;
        default:
            break;
        }
    }

    // The row values, bonuses included, that the seat's click on a row must bring.
    void Clicked(int seat, int row)
    {
        dicewire::Column column = card[size_t(seat)];
        dicewire::Faces faces{};
        for (int die = 0; die < 5; ++die)
            faces[size_t(die)] = Face(dice[size_t(seat)][size_t(die)]);
        column.Choose(row, faces);
        expected = {seat, column};
    }

    std::vector<int> EmptyRows(int seat) const
    {
        std::vector<int> rows;
        for (int row = 0; row < kRows; ++row)
            if (IsChoosable(row) && card[size_t(seat)].cells[size_t(row)] < 0)
                rows.push_back(row);
        return rows;
    }

    struct Sent
    {
        uint32_t sender;
        uint32_t target;
        std::string data;
    };
    std::vector<Sent> sent;
    std::array<std::array<int32_t, 5>, 4> dice{};
    std::array<dicewire::Column, 4> card;
    std::optional<std::pair<int, dicewire::Column>> expected;
    int current = 0;
    std::vector<int32_t> gameOver;
    int asked = 0;
    int relayed = 0;
};

class PexmRelayGameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clock::UseVirtual();
        media::UseNullAudio();
        // Room for the boards of a full table side by side.
        m_screen = wm::GetScreenSize();
        wm::SetScreenSize(3 * kBoardWidth, 3 * kBoardHeight);
        ASSERT_EQ(com::RegisterServerModule(pexm::kModuleName, false), S_OK);
        trace::SetCallback([this](std::string_view line) {
            if (line.find("dropped") != std::string_view::npos)
                drops.emplace_back(line);
        });
    }
    void TearDown() override
    {
        m_relay.reset();
        PumpWindows();
        trace::ResetToEnvironment();
        ::unsetenv(pexm::kTestSeedVariable);
        media::UseDefaultAudio();
        wm::SetScreenSize(m_screen.cx, m_screen.cy);
        clock::UseReal();
    }

    // A table with the leader at host seat 1, players at the next seats and a viewer at seat 5,
    // each with its dice from the seed.
    void OpenTable(uint32_t seed, int otherPlayers)
    {
        // No saved game from an earlier table: its question would hold the state requests.
        std::filesystem::remove(paths::HomeFolder() + "/" + pexm::kGamesFolder + "/pexgm.tmp");
        ::setenv(pexm::kTestSeedVariable, std::to_string(seed).c_str(), 1);
        m_relay.reset();
        m_relay = std::make_unique<GameTableRelay>(pexm::CLSID_PexmOwnContext, "Five dice (test)");
        m_relay->GiveWindows({kBoardWidth, kBoardHeight});
        watch.emplace();
        m_relay->AfterEachDelivery([this](uint32_t sender, uint32_t target, const std::string& data) {
            watch->Heard(sender, target, data);
        });
        members.clear();
        ASSERT_TRUE(m_relay->Seat(kLeader, "ann", 1));
        members.push_back(kLeader);
        for (int p = 1; p <= otherPlayers; ++p) {
            ASSERT_TRUE(m_relay->Seat(kLeader + uint32_t(p), "player" + std::to_string(p), 1 + p));
            members.push_back(kLeader + uint32_t(p));
        }
        ASSERT_TRUE(m_relay->Seat(kViewer, "viewer", 5));
        members.push_back(kViewer);
        Dispatch();
        for (uint32_t id : members)
            ASSERT_NE(m_relay->BoardWindow(id), nullptr) << id;
    }

    // Delivers what the clicks sent; then every board shows the leader's card.
    void Dispatch()
    {
        m_relay->Deliver();
        PumpWindows();
        const std::vector<uint32_t> reference = Pixels(m_relay->BoardWindow(kLeader), kCardArea);
        for (uint32_t id : members) {
            const std::vector<uint32_t> shown = Pixels(m_relay->BoardWindow(id), kCardArea);
            if (shown == reference || !m_disagreement.empty())
                continue;
            const size_t at =
                size_t(std::mismatch(shown.begin(), shown.end(), reference.begin()).first - shown.begin());
            const int width = kCardArea.right - kCardArea.left, height = kCardArea.bottom - kCardArea.top;
            const int x = kCardArea.left + int(at) % width, y = kCardArea.top + height - 1 - int(at) / width;
            m_disagreement = "member " + std::to_string(id) +
                             "'s card differs from the leader's at board point " + std::to_string(x) + "," +
                             std::to_string(y);
        }
    }
    std::string Disagreement() const { return m_disagreement; }

    // A click at a board point of the member's board, never the second of a double click (the
    // clock goes on past the double-click time first).
    void Click(uint32_t id, POINT at)
    {
        const HWND board = m_relay->BoardWindow(id);
        const POINT corner = BoardCorner(board);
        POINT screen{corner.x + at.x, corner.y + at.y};
        ClientToScreen(board, &screen);
        clock::Advance(GetDoubleClickTime() + 80);
        wm::InjectMouseMove(screen);
        wm::InjectMouseButton(wm::MouseButton::Left, true, screen);
        wm::InjectMouseButton(wm::MouseButton::Left, false, screen);
        PumpWindows();
    }
    void ClickDie(uint32_t id, int die) { Click(id, {kDicePlaces[die].x + 15, kDicePlaces[die].y + 15}); }
    void ClickRoll(uint32_t id) { Click(id, {kRollPlace.x + 10, kRollPlace.y + 10}); }

    // A click whose show at the clicker has run when its messages come back: the clicker's board
    // shows no more (no second show of it, no second sound), and every other member plays the
    // click's clip (games/dice/art/pexm_<clip>.wav) once. An idle reminder, timed on the clock the
    // show advanced, may sound too: it is another clip.
    void ClickShownOnceAtTheClicker(uint32_t id, const char* clip, const std::function<void()>& click)
    {
        click();
        // The show's strips run a few ticks; it has ended once two ticks in a row change nothing.
        std::vector<uint32_t> shown = RollShow(m_relay->BoardWindow(id));
        for (int still = 0, tick = 0; still < 2 && tick < 100; ++tick) {
            clock::Advance(CAnimationList::kPeriodMs);
            PumpWindows();
            std::vector<uint32_t> now = RollShow(m_relay->BoardWindow(id));
            still = now == shown ? still + 1 : 0;
            shown = std::move(now);
        }
        const std::vector<uint32_t> before = RollShow(m_relay->BoardWindow(id));
        const size_t sounds = media::NullPlaybacks().size();
        Dispatch();
        EXPECT_EQ(RollShow(m_relay->BoardWindow(id)), before) << "member " << id;
        const std::vector<BYTE>& pcm = ClipPcm(clip);
        const std::vector<media::NullPlayback> played = media::NullPlaybacks();
        for (uint32_t member : members) {
            const auto times = std::count_if(played.begin() + std::ptrdiff_t(sounds), played.end(),
                                             [&](const media::NullPlayback& p) {
                                                 return p.tag == std::to_string(member) && p.written == pcm;
                                             });
            EXPECT_EQ(times, member == id ? 0 : 1) << clip << " at member " << member << " after " << id;
        }
    }
    // The clip's samples as the plug-in's resource script takes them from the art.
    const std::vector<BYTE>& ClipPcm(const std::string& clip)
    {
        std::vector<BYTE>& pcm = m_clips[clip];
        if (pcm.empty()) {
            const std::string image =
                test::ReadWholeFile(std::string(ZX_SOURCE_DIR) + "/games/dice/art/pexm_" + clip + ".wav");
            const media::WavClip read =
                media::ReadWav({reinterpret_cast<const BYTE*>(image.data()), image.size()});
            EXPECT_TRUE(read) << clip;
            pcm.assign(read.data.begin(), read.data.end());
        }
        return pcm;
    }

    // The face a seat collects: the most frequent one whose upper row is empty (the higher of
    // equals), unless another already shows three times and five of a kind still scores; else
    // the most frequent; and how many dice show it.
    std::pair<int, int> Aim(int seat) const
    {
        std::array<int, 7> counts{};
        for (int32_t die : watch->dice[size_t(seat)])
            ++counts[size_t(Face(die))];
        const std::array<int32_t, 17>& cells = watch->card[size_t(seat)].cells;
        int aim = 0, any = 1;
        for (int face = 1; face <= 6; ++face) {
            if (counts[size_t(face)] >= counts[size_t(any)])
                any = face;
            if (cells[size_t(face - 1)] < 0 && (aim == 0 || counts[size_t(face)] >= counts[size_t(aim)]))
                aim = face;
        }
        // Three or more of a face go for five of a kind while it scores 50 or 100 more.
        if (aim == 0 || (counts[size_t(any)] >= 3 && cells[13] != 0))
            aim = any;
        return {aim, counts[size_t(aim)]};
    }

    // Five of a kind into its empty row, else three or more of the aimed face into its row.
    std::optional<int> SuitedRow(int seat) const
    {
        const auto [face, count] = Aim(seat);
        const std::array<int32_t, 17>& cells = watch->card[size_t(seat)].cells;
        if (count == 5 && cells[13] < 0)
            return 13;
        if (count >= 3 && cells[size_t(face - 1)] < 0)
            return face - 1;
        return std::nullopt;
    }

    // One turn by clicks: mostly three rolls, else one or two, dice held between them (mostly the
    // aimed face, else at random), then an empty cell of the own column (mostly the one the dice
    // suit, if any, else at random), so that the bonuses come.
    void PlayTurn(uint32_t id, int seat, std::mt19937& choice, bool showOnce)
    {
        const int rolls = choice() % 4 != 0 ? 3 : int(choice() % 2) + 1;
        for (int roll = 0; roll < rolls; ++roll) {
            if (roll > 0) {
                const std::array<int32_t, 5> dice = watch->dice[size_t(seat)];
                const int aim = Aim(seat).first;
                const bool keepAim = choice() % 4 != 0;
                for (int die = 0; die < 5; ++die) {
                    const bool hold = keepAim ? Face(dice[size_t(die)]) == aim : choice() % 2 == 0;
                    if (hold == (dice[size_t(die)] < 0))
                        continue;
                    if (showOnce)
                        ClickShownOnceAtTheClicker(id, hold ? "lock" : "unlock", [&] { ClickDie(id, die); });
                    else {
                        ClickDie(id, die);
                        Dispatch();
                    }
                }
            }
            if (showOnce)
                ClickShownOnceAtTheClicker(id, "roll", [&] { ClickRoll(id); });
            else {
                ClickRoll(id);
                Dispatch();
            }
        }
        const std::vector<int> rows = watch->EmptyRows(seat);
        ASSERT_FALSE(rows.empty());
        int row = rows[choice() % rows.size()];
        // Often the row that the dice suit, so that the bonuses come.
        if (const std::optional<int> suited = SuitedRow(seat); suited && choice() % 4 != 0)
            row = *suited;
        watch->Clicked(seat, row);
        Click(id, CellPoint(seat, row));
        Dispatch();
        EXPECT_FALSE(watch->expected.has_value()) << "the score of seat " << seat << " was not relayed";
    }

    // Plays the turns the table gives until the game ends; the number of turns played.
    int PlayGame(std::mt19937& choice, bool showOnce)
    {
        int turns = 0;
        while (watch->current >= 0 && turns <= 4 * 13 && !HasFatalFailure()) {
            const int seat = watch->current;
            PlayTurn(members[size_t(seat)], seat, choice, showOnce);
            ++turns;
        }
        return turns;
    }

    std::unique_ptr<GameTableRelay> m_relay;
    std::optional<TableWatch> watch;
    // Players by seat, then the viewer.
    std::vector<uint32_t> members;
    std::vector<std::string> drops;
    test::TempHome m_home{"zxpexmrelay"};

private:
    std::string m_disagreement;
    SIZE m_screen{};
    std::map<std::string, std::vector<BYTE>> m_clips;
};

TEST_F(PexmRelayGameTest, AWholeGameByClicksWithTwoPlayersAndAViewer)
{
    ASSERT_NO_FATAL_FAILURE(OpenTable(67, 2));
    std::mt19937 choice(67);

    // The leader's own roll goes to itself as 2000 and back to everybody as 2001.
    const size_t first = watch->sent.size();
    ClickShownOnceAtTheClicker(kLeader, "roll", [&] { ClickRoll(kLeader); });
    ASSERT_EQ(watch->sent.size(), first + 2);
    const TableWatch::Sent& request = watch->sent[first];
    std::string head("\xEA\x80\x00\x00\xD0\x07\x00\x00\x00\x00\x00\x00", 12);
    EXPECT_EQ(request.data.substr(0, 12), head);
    EXPECT_EQ(request.target, kLeader);
    EXPECT_EQ(watch->sent[first + 1].target, GameTableRelay::kTableId);
    EXPECT_EQ(watch->sent[first + 1].data.substr(8), request.data.substr(8));
    watch->Clicked(0, 12);
    Click(kLeader, CellPoint(0, 12));
    Dispatch();
    ASSERT_EQ(watch->current, 1);

    const int turns = 1 + PlayGame(choice, /*showOnce=*/true);
    EXPECT_EQ(turns, 3 * 13);
    EXPECT_EQ(Disagreement(), "");
    EXPECT_TRUE(drops.empty()) << drops.front();
    EXPECT_EQ(watch->relayed, watch->asked);
    // Seat 2's holds were among those shown once at their own board.
    EXPECT_GT(std::count_if(watch->sent.begin(), watch->sent.end(),
                            [](const TableWatch::Sent& m) {
                                const std::optional<dicewire::Heard> h = dicewire::Read(m.data);
                                return h && h->type == 2005 && h->words[0] == 2;
                            }),
              0);

    // The end: each seat's running total and best are its game's total, as the test counted it.
    std::vector<int32_t> totals;
    for (int seat = 0; seat < 4; ++seat) {
        const int32_t total = seat < 3 ? watch->card[size_t(seat)].cells[14] : 0;
        totals.push_back(total);
        totals.push_back(total);
    }
    EXPECT_EQ(watch->gameOver, totals);
    // The cheering shows only on the boards of the players with the best game.
    const int32_t best = std::max({totals[0], totals[2], totals[4]});
    const std::vector<uint32_t> quiet = Pixels(m_relay->BoardWindow(kViewer), kCheerArea);
    for (int seat = 0; seat < 3; ++seat) {
        const bool cheered = Pixels(m_relay->BoardWindow(members[size_t(seat)]), kCheerArea) != quiet;
        EXPECT_EQ(cheered, totals[size_t(2 * seat)] == best) << "seat " << seat;
    }
}

// Seeded games of one to four players and a viewer, holds and cells chosen at random.
class PexmRelayRandomGameTest : public PexmRelayGameTest, public ::testing::WithParamInterface<uint32_t>
{
};

TEST_P(PexmRelayRandomGameTest, TheLeaderRelaysEveryRequestAndEveryCardStaysEqual)
{
    const uint32_t seed = GetParam();
    const int others = int(seed % 4);
    ASSERT_NO_FATAL_FAILURE(OpenTable(seed, others));
    // Graphic effects off by the board's button: the game is the same, and no animation has to
    // be drawn as the clock goes on.
    for (uint32_t id : members)
        Click(id, {kEffectsButtonPlace.x + 10, kEffectsButtonPlace.y + 10});
    Dispatch();
    std::mt19937 choice(seed);
    EXPECT_EQ(PlayGame(choice, /*showOnce=*/false), (others + 1) * 13);
    EXPECT_EQ(Disagreement(), "");
    EXPECT_TRUE(drops.empty()) << drops.front();
    EXPECT_EQ(watch->relayed, watch->asked);
    EXPECT_EQ(watch->gameOver.size(), 8u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, PexmRelayRandomGameTest, ::testing::Range(1u, 9u));

} // namespace
