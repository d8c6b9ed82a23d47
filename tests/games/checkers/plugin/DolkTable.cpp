/*
 * Drives a checkers table through its real windows, by mouse messages on the boards and button
 * presses in the dialogs, and reads the outcome back as carried messages and screen pixels. The
 * constructor registers the module, hooks the relay so that carried messages pile up in one list,
 * and works out a click point for the dark squares of both views. The leader has to be seated
 * before the others, since a member's seating expects the rules the leader set. Clicks and dialog
 * answers then deliver and pump before returning, so a test can at once take the list or digest a
 * board. The digests are judged by a learner that knows no picture beforehand and checks only
 * consistency.
 */
#include "tests/games/checkers/plugin/DolkTable.h"

#include "games/checkers/plugin/DolkIds.h"
#include "platform/com/ServerModule.h"
#include "testing/games/BoardWindows.h"
#include "tests/games/checkers/model/CheckersSquarePoints.h"
#include "platform/controls/Controls.h"
#include "platform/controls/Dialogs.h"
#include "platform/gdi/WinGdi.h"
#include "platform/user/core/WinUser.h"
#include "platform/user/wm/WinUserWm.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace dolktest {

using namespace win;

namespace {

constexpr int kBoardWidth = 460;
constexpr int kBoardHeight = 320;
constexpr int kVisualButtonX = 350;
constexpr int kVisualButtonY = 105;
constexpr char kReadOnlyRulesTitle[] = "The set of rules has been detemined by the leader";

// The board stands centred in its window.
POINT Corner(HWND board)
{
    RECT client{};
    GetClientRect(board, &client);
    // A client area no larger than the board gives offset 0; one 500 wide gives (500 - 460) / 2 =
    // 20.
    return {client.right > kBoardWidth ? (client.right - kBoardWidth) / 2 : 0,
            client.bottom > kBoardHeight ? (client.bottom - kBoardHeight) / 2 : 0};
}

// Copies the bytes rather than casting the pointer, as the offset need not be aligned for an int.
// The caller makes sure that four bytes remain at the offset.
int32_t Word(const std::string& bytes, size_t at)
{
    uint32_t w = 0;
    std::memcpy(&w, bytes.data() + at, 4);
    return int32_t(w);
}

} // namespace

// The comma expression registers the module before the relay is built with the class id. The
// temporary home is declared ahead of the relay, so it already exists when the registration runs.
DolkTable::DolkTable()
    : m_relay((com::RegisterServerModule(dolk::kModuleName, false), dolk::CLSID_DolkOwnContext),
              "Checkers (test)")
{
    m_relay.GiveWindows({kBoardWidth, kBoardHeight});
    m_relay.AfterEachDelivery([this](uint32_t sender, uint32_t target, const std::string& data) {
        Carried c;
        c.senderId = sender;
        c.targetId = target;
        // The first two words are the game id and the type. A message too short for them is still
        // recorded, with those fields left at 0.
        if (data.size() >= 8) {
            c.gameId = uint32_t(Word(data, 0));
            c.type = uint32_t(Word(data, 4));
            c.payloadBytes = data.size() - 8;
            // Bytes past the last whole word are left out of the words but stay counted: a payload
            // of 275 bytes gives 68 words, with 3 bytes over.
            for (size_t at = 8; at + 4 <= data.size(); at += 4)
                c.words.push_back(Word(data, at));
        }
        m_carried.push_back(c);
    });
    for (int view = 0; view < 2; ++view) {
        m_points[view] = checkerstest::CheckersSquarePoints(view == 1, kBoardWidth, kBoardHeight);
        const CheckersBoardGeometry geometry(view == 1);
        for (int square = 0; square < kCheckersSquares; ++square)
            if (IsDarkSquare(square / 8, square % 8)) {
                // Proves that the geometry maps each click point back to its own square, so a
                // later failure is not down to a misplaced click.
                EXPECT_EQ(geometry.SquareAt(m_points[view][square].x, m_points[view][square].y),
                          (CheckersSquare{square / 8, square % 8}));
            }
    }
}

DolkTable::~DolkTable()
{
    // Handles what is still queued while the relay and the temporary home exist; the members are
    // destroyed after this body.
    Pump();
}

void DolkTable::Pump()
{
    gametest::PumpMessages();
}

void DolkTable::SeatLeader(bool stepBack, bool captureBack, bool flyingKings)
{
    ASSERT_TRUE(m_relay.Seat(kLeader, "ann", 1));
    Pump();
    // The leader sets the rules as the table opens.
    const HWND rules = DialogOf(kLeader, "Game rules options");
    ASSERT_TRUE(rules) << "the leader's rules dialog";
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(rules, IDCANCEL)));
    const bool wanted[] = {stepBack, captureBack, flyingKings};
    for (int box = 0; box < 3; ++box) {
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(rules, 201 + box)));
        // A click changes the box's state, so only the wanted options are clicked; this counts on
        // the boxes being clear when the dialog opens.
        if (wanted[box])
            SendMessage(GetDlgItem(rules, 201 + box), BM_CLICK, 0, 0);
    }
    SendMessage(rules, WM_COMMAND, IDOK, 0);
    m_relay.Deliver();
    Pump();
}

void DolkTable::Seat(uint32_t id, const std::string& name, int32_t hostSeat)
{
    ASSERT_TRUE(m_relay.Seat(id, name, hostSeat));
    // The state reaches the new member only through this delivery, so it must precede the search
    // for the dialog.
    m_relay.Deliver();
    Pump();
    // The options came with the state: the member sees them, read-only.
    const HWND rules = DialogOf(id, kReadOnlyRulesTitle);
    ASSERT_TRUE(rules) << "member " << id << " sees the rules";
    for (int box = 201; box <= 203; ++box)
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(rules, box))) << box;
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(rules, IDCANCEL)));
    SendMessage(rules, WM_COMMAND, IDOK, 0);
    Pump();
}

HWND DolkTable::DialogOf(uint32_t id, const std::string& caption)
{
    return gametest::DialogOver(m_relay.BoardWindow(id), caption);
}

std::vector<std::string> DolkTable::Dialogs(uint32_t id)
{
    return gametest::DialogsOver(m_relay.BoardWindow(id), {"Draw proposal", "Draw Declined", "Draw Accepted",
                                                           "Opponent resigned", "Draw", "New Game"});
}

bool DolkTable::Answer(uint32_t id, const std::string& caption, int button)
{
    if (!gametest::PressDialogButton(m_relay.BoardWindow(id), caption, button))
        return false;
    m_relay.Deliver();
    Pump();
    return true;
}

void DolkTable::VisualEffectsOff(uint32_t id)
{
    ClickAt(id, kVisualButtonX + 8, kVisualButtonY + 8);
}

void DolkTable::VisualEffectsOff()
{
    for (uint32_t id : {kLeader, kWhite, kViewer})
        if (m_relay.BoardWindow(id))
            VisualEffectsOff(id);
}

void DolkTable::Click(uint32_t id, int row, int column)
{
    // Everyone but White, late viewers included, sees the board from Black's side. Square (5,0) is
    // entry 5 * 8 + 0 = 40.
    const CheckersPoint p = m_points[id == kWhite ? 1 : 0][row * 8 + column];
    ClickAt(id, p.x, p.y);
}

void DolkTable::ClickAt(uint32_t id, int x, int y)
{
    const HWND board = m_relay.BoardWindow(id);
    ASSERT_TRUE(board) << "member " << id << " has a board";
    const POINT corner = Corner(board);
    const LPARAM at = MAKELPARAM(corner.x + x, corner.y + y);
    SendMessage(board, WM_MOUSEMOVE, 0, at);
    SendMessage(board, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessage(board, WM_LBUTTONUP, 0, at);
    m_relay.Deliver();
    Pump();
}

std::vector<Carried> DolkTable::TakeCarried()
{
    return std::exchange(m_carried, {});
}

CheckersSquare DolkTable::SquareOfDisplay(bool whiteView, int index)
{
    // Index 5 is display row 1, column 2: (1,2) in White's view and (6,5) in Black's.
    const int displayRow = index / 4;
    const int displayColumn = (index % 4) * 2 + (displayRow % 2 == 0 ? 1 : 0);
    // In Black's view a dark square shows at 7 - row, 7 - column, which is dark too.
    return whiteView ? CheckersSquare{displayRow, displayColumn}
                     : CheckersSquare{7 - displayRow, 7 - displayColumn};
}

BoardShot DolkTable::Shot(uint32_t id)
{
    BoardShot shot{};
    const HWND board = m_relay.BoardWindow(id);
    // A member without a board window yields a shot of all zeros.
    if (!board)
        return shot;
    const bool whiteView = id == kWhite;
    const CheckersBoardGeometry geometry(whiteView);
    const POINT corner = Corner(board);
    const HDC dc = GetDC(board);
    for (int index = 0; index < 32; ++index) {
        const CheckersSquare square = SquareOfDisplay(whiteView, index);
        const CheckersRect r = geometry.PieceRect(square.row, square.column);
        // The upper middle of the piece's face: the rim that marks a piece in hand and the king's
        // ring show there, and the neighbours' pictures, which reach the corners, do not.
        const double rx = (r.right - r.left - 1) / 2.0;
        const int height = r.bottom - r.top;
        // For a height of 36 this is (35 - 6) / 2 = 14.5, so even rows 0 to 14 are sampled, ending
        // at the ellipse's centre line.
        const double ry = (height - 1 - height / 6) / 2.0;
        uint64_t digest = 1469598103934665603ull;
        for (int y = 0; y <= int(ry); y += 2)
            for (int x = 0; x < r.right - r.left; x += 2) {
                const double dx = (x - rx) / rx, dy = (y - ry) / ry;
                // Keeps points inside the ellipse and within 0.4 of the half-width either side of
                // its middle.
                if (dx * dx + dy * dy > 1.0 || dx < -0.4 || dx > 0.4)
                    continue;
                // Multiplying after each pixel makes the digest depend on the order of the
                // colours, not just on which occur.
                digest =
                    (digest ^ GetPixel(dc, corner.x + r.left + x, corner.y + r.top + y)) * 1099511628211ull;
            }
        shot[index] = digest;
    }
    ReleaseDC(board, dc);
    return shot;
}

std::string ShownCodes::Check(const BoardShot& shot, bool whiteView, const std::array<int32_t, 64>& board)
{
    std::string differences;
    for (int index = 0; index < 32; ++index) {
        const CheckersSquare square = DolkTable::SquareOfDisplay(whiteView, index);
        const int32_t code = board[square.row * 8 + square.column];
        // Inserts only if the pair is new; otherwise the first picture stays as the reference. The
        // key holds no view, so a display square must show a code alike from both sides.
        const auto [at, learnt] = m_learnt.try_emplace({index, code}, shot[index]);
        std::string difference;
        if (!learnt && at->second != shot[index])
            difference = "a picture other than before";
        // A picture learnt now is compared with the other codes' pictures of this square only (the
        // map holds every square's; this runs at every step of hundreds of games).
        if (learnt) {
            // Keys sort by square, then code, so the smallest code bounds one square's entries.
            // For square 31 the bound is the map's end.
            const auto end = m_learnt.lower_bound({index + 1, INT32_MIN});
            for (auto other = m_learnt.lower_bound({index, INT32_MIN}); other != end; ++other)
                if (other->first.second != code && other->second == shot[index])
                    difference = "the picture of code " + std::to_string(other->first.second);
        }
        if (!difference.empty())
            differences += "square " + std::to_string(square.row) + "," + std::to_string(square.column) +
                           " (code " + std::to_string(code) + ") shows " + difference + "; ";
    }
    return differences;
}

} // namespace dolktest
