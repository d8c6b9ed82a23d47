#pragma once
// A checkers table of three real game hosts with the plug-in's controls, each with a game of its
// own: the leader (Black, host seat 1), White (seat 2) and a viewer (seat 3), each board in a
// window of its own. The test clicks on a board's squares, reads the messages the table carried
// (header and 32-bit words, as the message tables give them) and looks at what each board shows.

#include "games/checkers/model/CheckersBoardGeometry.h"
#include "testing/games/GameTableRelay.h"
#include "testing/support/TempFolder.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace dolktest {

constexpr uint32_t kLeader = 5;
constexpr uint32_t kWhite = 6;
constexpr uint32_t kViewer = 7;
constexpr uint32_t kGroup = GameTableRelay::kTableId;

// One message as the table carried it; words holds the payload's whole 32-bit words.
struct Carried
{
    uint32_t senderId = 0;
    uint32_t targetId = 0;
    uint32_t gameId = 0;
    uint32_t type = 0;
    std::vector<int32_t> words;
    size_t payloadBytes = 0;
};

// What a board shows on each dark square, by display row and display column / 2: a digest of the
// pixels of the piece's face (or of the empty square there).
using BoardShot = std::array<uint64_t, 32>;

class DolkTable
{
public:
    DolkTable();
    ~DolkTable();
    DolkTable(const DolkTable&) = delete;
    DolkTable& operator=(const DolkTable&) = delete;

    // The leader sits down and answers his rules dialog with the options (201, 202, 203).
    void SeatLeader(bool stepBack, bool captureBack, bool flyingKings);
    // A member sits down at the host seat and takes the state; the read-only rules dialog that the
    // options bring is closed.
    void Seat(uint32_t id, const std::string& name, int32_t hostSeat);
    // Visual effects off on the member's board, through its button: every change is drawn at once.
    void VisualEffectsOff(uint32_t id);
    void VisualEffectsOff();
    // The member's board's buttons.
    void ClickDraw(uint32_t id) { ClickAt(id, 446, 50); }
    void ClickResign(uint32_t id) { ClickAt(id, 446, 177); }

    // The message dialogs open over the member's board, as "caption: text".
    std::vector<std::string> Dialogs(uint32_t id);
    // Presses a button of the member's open dialog with this caption; false when none is open.
    bool Answer(uint32_t id, const std::string& caption, int button);

    // A left click on the square (board row and column) of the member's board, and the sends it
    // brings, delivered.
    void Click(uint32_t id, int row, int column);
    // A click at a point of the member's board.
    void ClickAt(uint32_t id, int x, int y);
    void Pump();
    GameTableRelay& Relay() { return m_relay; }
    // The messages carried since the last call.
    std::vector<Carried> TakeCarried();

    // What the member's board shows; White's board is seen from White's side.
    BoardShot Shot(uint32_t id);
    // The board row and column shown at a display square of a view.
    static CheckersSquare SquareOfDisplay(bool whiteView, int index);

private:
    win::HWND DialogOf(uint32_t id, const std::string& caption);

    win::test::TempHome m_home{"zxdolk"};
    GameTableRelay m_relay;
    std::vector<Carried> m_carried;
    // A point inside each dark square, by view (0 Black's, 1 White's) and board square.
    std::array<std::array<CheckersPoint, kCheckersSquares>, 2> m_points;
};

// Follows the board through what each view shows: a shown picture is learnt per display square
// and code the first time, must be the same every later time, and differs from the other codes'
// pictures on that square.
class ShownCodes
{
public:
    // Empty when the shot agrees with the codes (board rows, negative in hand); else what differs.
    std::string Check(const BoardShot& shot, bool whiteView, const std::array<int32_t, 64>& board);

private:
    std::map<std::pair<int, int32_t>, uint64_t> m_learnt;
};

} // namespace dolktest
