#pragma once
// A chess table of real game hosts with the plug-in's controls, each with a game of its own: the
// leader (white, seat 1), seat 2 (black) and an observer, each board in a window of its own. The
// test clicks at a board's squares and buttons, reads the messages the table carried with the
// test's own reader, and keeps its own position from the leader's dispatches; after every move
// or promotion dispatch each member's board is checked against that position.

#include "games/chess/model/CChessModel.h"
#include "games/chess/perft/ChessQuietDisplay.h"
#include "testing/games/GameTableRelay.h"
#include "testing/support/TempFolder.h"
#include "tests/games/chess/ChessWire.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vesktable {

constexpr uint32_t kLeader = 5;
constexpr uint32_t kBlack = 6;
constexpr uint32_t kObserver = 7;
constexpr uint32_t kTable = GameTableRelay::kTableId;

// One message as the table carried it.
struct Carried
{
    uint32_t senderId = 0;
    uint32_t targetId = 0;
    std::string bytes;
    int32_t Type() const { return chesswire::TypeOf(bytes); }
    std::vector<int32_t> Entries() const { return chesswire::Entries(bytes); }
};

inline constexpr char kPromotionCaption[] = "Convert Pawn to ....";

class VeskTable
{
public:
    VeskTable();
    ~VeskTable();
    VeskTable(const VeskTable&) = delete;
    VeskTable& operator=(const VeskTable&) = delete;

    // The member takes the seat and its messages are delivered.
    void Seat(uint32_t id, const std::string& name, int32_t seat);
    void Leave(uint32_t id);
    // The leader, seat 2 and the observer; with visual effects off every board shows each change
    // at once and is checked after each dispatch.
    void SeatThree(bool visualEffects = false);

    // A click at the board square ("e2") of the member's board, seen from its side, and what it
    // sends, delivered.
    void Click(uint32_t id, const char* square);
    // A move by two clicks.
    void Play(uint32_t id, const char* from, const char* to);
    // Moves in turn, white's first; "e2e4".
    void PlayMoves(std::initializer_list<const char*> moves);
    void ClickDraw(uint32_t id) { ClickAt(id, 377, 15); }
    void ClickResign(uint32_t id) { ClickAt(id, 377, 56); }
    void ClickVisualEffects(uint32_t id) { ClickAt(id, 392, 103); }
    void ClickSound(uint32_t id) { ClickAt(id, 428, 103); }
    void ClickAt(uint32_t id, int x, int y);
    // The mover's promotion dialog, once it shows, answered (1 queen, 2 rook, 3 knight, 4 bishop).
    void Promote(uint32_t id, int choice);

    // The message dialogs (draw, resignation, new game) open over the member's board, as
    // "caption: text".
    std::vector<std::string> Dialogs(uint32_t id);
    win::HWND DialogOf(uint32_t id, const std::string& caption);
    // Presses a button of the member's dialog; false when none with the caption is open.
    bool Answer(uint32_t id, const std::string& caption, int button);

    void Pump();
    // Ticks of the boards' 80 ms timer on the virtual clock.
    void Tick(int count = 1);

    // The messages carried since the last call.
    std::vector<Carried> TakeCarried();
    // The position the leader's dispatches give, as the test's own model keeps it.
    const CChessModel& Position() const { return m_position; }
    // Where the member's board differs from the test's position: each square whose piece's base
    // shows is checked for white's fill, black's fill or neither; empty when all agree.
    std::string BoardDiffers(uint32_t id);
    // The boards are checked after each move or promotion dispatch (only while nothing animates).
    bool checkEachDispatch = true;
    // The same check at any time, failures noted as after a dispatch.
    void CheckBoards();
    // Checks that failed after a dispatch, as "member: squares".
    std::vector<std::string> failures;

    GameTableRelay& Relay() { return m_relay; }

private:
    void Heard(uint32_t senderId, uint32_t targetId, const std::string& data);
    // The member's board pixels outside its clocks, labels and turn markers.
    std::vector<uint32_t> SquarePixels(uint32_t id);

    // The virtual clock and null sound devices while the controls live.
    struct QuietPlatform
    {
        QuietPlatform();
        ~QuietPlatform();
    };

    win::test::TempHome m_home{"zxvesktable"};
    QuietPlatform m_platform;
    GameTableRelay m_relay;
    std::vector<Carried> m_carried;
    ChessQuietDisplay m_quiet;
    CChessModel m_position{&m_quiet};
};

} // namespace vesktable
