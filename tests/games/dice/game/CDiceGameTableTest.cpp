// Whole games between several five-dice game objects, each in a context of its own with its own
// framework group, as the host would seat them: the host's Send of one reaches the group's Receive
// of the addressed member, or of every member for the table's id. The group's own routing and
// leader checks run; the local players act through their tables as their boards would.
#include "tests/games/dice/game/NoticedDiceGame.h"

#include "games/framework/CGameGroup.h"
#include "games/framework/GameModuleContext.h"
#include "platform/base/Trace.h"
#include "tests/games/dice/model/DiceCardsAgree.h"
#include "tests/games/framework/GameTableKit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <unistd.h>

namespace {

// Plays two complete games with three players and a viewer, and checks after each turn that all
// their cards agree. What a seat sends is only noted by its sink; Pump later hands it to the
// groups it is addressed to, and their answers in turn. So each action on a table needs a Pump
// before another seat's state is read. The first seat added is the leader.
constexpr int32_t kGroupTable = 40;

// The context gets a pointer to the sink and its factory captures this, so a seat must stay at one
// address; the fixture holds each by unique_ptr. The sink is given hostLog and is therefore
// declared after it.
class TableSeat
{
public:
    TableSeat(int32_t id, int32_t hostSeat, const std::filesystem::path& folder)
        : id(id), hostSeat(hostSeat), m_context([this, folder] {
              // The callables outlive the constructor, so the folder is captured by copy and the
              // id is read from the member. The number differs by member and is the same in each
              // run: 5 gives 39595, 6 gives 47514.
              return std::make_unique<NoticedDiceGame>(DiceGameSetup{
                  [folder] { return folder.string(); }, [this] { return uint32_t(this->id * 7919); }, [] { return 0; }});
          }),
          sink(hostLog)
    {
        m_context.AdviseSink(&sink);
    }
    // The sink is declared last and so destroyed before the context, which must have let go of it
    // by then.
    ~TableSeat() { m_context.UnadviseSink(&sink); }

    CGameGroup& Group() { return *m_context.Group(); }
    NoticedDiceGame& Game() { return static_cast<NoticedDiceGame&>(*m_context.Game()); }

    const int32_t id;
    const int32_t hostSeat;
    std::vector<std::string> hostLog;
    size_t scanned = 0;   // host lines read
    size_t delivered = 0; // Send lines among them

private:
    CGameModuleContext m_context;

public:
    gametest::NotingSink sink;
};

class CDiceGameTableTest : public ::testing::Test
{
protected:
    CDiceGameTableTest()
        : m_folder(std::filesystem::temp_directory_path() / ("dice_table_" + std::to_string(getpid())))
    {
        std::filesystem::create_directories(m_folder);
        // The callback writes to drops through this, so the destructor has to take it back before
        // the fixture goes.
        win::trace::SetCallback([this](std::string_view line) {
            if (line.find("dropped") != std::string_view::npos)
                drops.emplace_back(line);
        });
    }
    ~CDiceGameTableTest() override
    {
        // Cleared by hand so the games end while their folders still exist; as a member the list
        // would go only after this body.
        m_seats.clear();
        win::trace::ResetToEnvironment();
        std::filesystem::remove_all(m_folder);
    }

    TableSeat& Add(int32_t id, int32_t hostSeat)
    {
        // The first seat leads and names itself; later ones name the first.
        const int32_t leader = m_seats.empty() ? id : m_seats.front()->id;
        m_seats.push_back(std::make_unique<TableSeat>(id, hostSeat, m_folder / std::to_string(id)));
        std::filesystem::create_directories(m_folder / std::to_string(id));
        TableSeat& seat = *m_seats.back();
        // The seated members learn of the newcomer before Pump carries its first messages, so the
        // leader knows who is asking.
        for (auto& other : m_seats)
            if (other.get() != &seat)
                other->Group().JoinGroup(id, "m", hostSeat, 0, kGroupTable, "table");
        seat.Group().StartGame(id, "m", kGroupTable, "table", leader, 8, hostSeat);
        Pump();
        return seat;
    }

    // Carries every Send to its members until nothing is left to carry.
    void Pump()
    {
        // Receiving can cause new sends, so passes repeat until one finds nothing to carry.
        for (bool carried = true; carried;) {
            carried = false;
            for (size_t s = 0; s < m_seats.size(); ++s) {
                TableSeat& from = *m_seats[s];
                // The messages are copied out first: a table message also goes back to its sender,
                // whose log and sink may grow while it is being received.
                std::vector<std::pair<int32_t, std::string>> out;
                for (; from.scanned < from.hostLog.size(); ++from.scanned) {
                    const std::string& line = from.hostLog[from.scanned];
                    // The space after the word keeps out SendToService lines. The n-th Send line
                    // belongs to the n-th entry of sent: with 3 delivered and 1 already in out,
                    // this line's bytes are sent[4].
                    if (line.rfind("Send ", 0) == 0)
                        out.emplace_back(std::stoi(line.substr(5)),
                                         from.sink.sent.at(from.delivered + out.size()));
                }
                from.delivered += out.size();
                for (const auto& [target, bytes] : out) {
                    carried = true;
                    for (auto& to : m_seats)
                        if (target == kGroupTable || target == to->id)
                            to->Group().Receive(from.id, "m", 0, target, 0, "",
                                                reinterpret_cast<const uint8_t*>(bytes.data()),
                                                uint32_t(bytes.size()));
                }
            }
        }
    }

    TableSeat* Current()
    {
        for (auto& seat : m_seats)
            if (seat->Game().Table().IsOwnTurn())
                return seat.get();
        // No seat has the turn, which is how the loop over a game's turns ends.
        return nullptr;
    }

    std::vector<std::unique_ptr<TableSeat>>& Seats() { return m_seats; }
    std::vector<std::string> drops;

private:
    std::filesystem::path m_folder;
    std::vector<std::unique_ptr<TableSeat>> m_seats;
};

TEST_F(CDiceGameTableTest, WholeGamesThroughTheGroups)
{
    Add(5, 1);
    Add(6, 2);
    Add(7, 3);
    // Host seat 5 lies beyond the four playing seats, so this member only watches.
    Add(9, 5);
    for (auto& seat : Seats())
        EXPECT_EQ(seat->Game().Table().IsPlayer(), seat->hostSeat <= 4) << seat->id;
    // A fixed seed makes the same choices in each run.
    std::mt19937 choice(3);
    for (int game = 1; game <= 2; ++game) {
        int turns = 0;
        // The limit of 60 turns stops a game that would not end; the turn count below then fails.
        for (TableSeat* player = Current(); player && turns < 60; player = Current(), ++turns) {
            CDiceTable& table = player->Game().Table();
            const int rolls = int(choice() % 3) + 1;
            for (int roll = 0; roll < rolls; ++roll) {
                // Holds are changed only between rolls, as before the first there is nothing to
                // keep.
                if (roll > 0)
                    for (int die = 0; die < kDiceCount; ++die)
                        if (choice() % 2) {
                            table.ToggleHold(die);
                            Pump();
                        }
                table.Roll();
                Pump();
            }
            std::vector<int> rows;
            for (int row = 0; row < kDiceRows; ++row)
                if (table.CanChoose(row))
                    rows.push_back(row);
            ASSERT_FALSE(rows.empty());
            ASSERT_TRUE(table.ChooseCell(rows[choice() % rows.size()]));
            Pump();
            // The viewer's card is compared too, so messages must keep it in step as well.
            for (auto& seat : Seats())
                ASSERT_TRUE(CardsAgree(seat->Game().Table(), Seats().front()->Game().Table())) << seat->id;
        }
        EXPECT_EQ(turns, 3 * kDiceRounds) << game;
        // The text is built only when the check fails, so front is not called on an empty list.
        EXPECT_TRUE(drops.empty()) << drops.front();
        for (int s = 0; s < 3; ++s) {
            const DiceColumn& column = Seats().front()->Game().Table().Card().Column(s);
            EXPECT_GT(column[kDiceRowGameTotal], 0);
            EXPECT_EQ(column[kDiceRowBestGame] >= column[kDiceRowGameTotal], true);
        }
        // Runs after the second game too, which is why the number ends at 3.
        Seats().front()->Game().OnNewGame();
        Pump();
    }
    EXPECT_EQ(Seats()[1]->Game().Table().GameNumber(), 3);
    // Only the leader starts a game: the others are told so.
    Seats()[1]->Game().OnNewGame();
    EXPECT_EQ(Seats()[1]->Game().Notices().back(), "Only the Master is allowed to restart a game.");
}

} // namespace
