/*
 * Drives the plug-in's boards at a table of relayed game hosts through window messages, and keeps
 * a separate model of the position to hold them against. Clicks and dialog answers go to a
 * member's board window, then the relay delivers what they caused and the message queue is pumped.
 * Each delivery comes back through Heard, which records it and moves the model on when the leader
 * dispatches to the table. The checks read painted pixels back from the boards and collect any
 * differences as text in failures, so a test has to look there itself.
 */
#include "tests/games/chess/plugin/VeskTable.h"

#include "games/chess/board/ChessBoardGeometry.h"
#include "games/chess/plugin/VeskIds.h"
#include "platform/base/Clock.h"
#include "platform/com/ServerModule.h"
#include "platform/controls/Controls.h"
#include "platform/controls/Dialogs.h"
#include "platform/gdi/WinGdi.h"
#include "platform/media/NullAudio.h"
#include "platform/user/core/WinUser.h"
#include "platform/user/wm/WinUserWm.h"
#include "testing/games/BoardWindows.h"

#include <gtest/gtest.h>

namespace vesktable {

using namespace win;

namespace {

// The fills of the pieces' bases.
constexpr COLORREF kWhiteFill = RGB(255, 255, 255);
constexpr COLORREF kBlackFill = RGB(72, 72, 85);

struct BoardSquare
{
    int row;
    int column;
};

// "e2": row 0 is black's back rank, column 0 the a-file.
BoardSquare SquareOf(const char* name)
{
    // For "e2" this gives row 8 - 2 = 6 and column 4. The name isn't checked, so it must be a
    // lower-case file followed by a rank digit.
    return {8 - (name[1] - '0'), name[0] - 'a'};
}

bool IsWhiteView(uint32_t id)
{
    return id != kBlack;
}

} // namespace

VeskTable::QuietPlatform::QuietPlatform()
{
    clock::UseVirtual();
    media::UseNullAudio();
}

VeskTable::QuietPlatform::~QuietPlatform()
{
    media::UseDefaultAudio();
    clock::UseReal();
}

// The comma expression registers the module before the relay's constructor receives the class id.
VeskTable::VeskTable()
    : m_relay((com::RegisterServerModule(vesk::kModuleName, false), vesk::CLSID_VeskOwnContext),
              "Chess (test)")
{
    m_position.SetInitialPosition();
    m_relay.GiveWindows({kChessBoardWidth, kChessBoardHeight});
    m_relay.AfterEachDelivery(
        [this](uint32_t sender, uint32_t target, const std::string& data) { Heard(sender, target, data); });
}

VeskTable::~VeskTable()
{
    // Members are destroyed after this body, so messages still queued are handled while the relay
    // exists.
    Pump();
}

void VeskTable::Heard(uint32_t senderId, uint32_t targetId, const std::string& data)
{
    m_carried.push_back({senderId, targetId, data});
    // Requests from other members are recorded but never move the position; only what the leader
    // sends to the whole table does.
    if (senderId != m_relay.LeaderId() || targetId != kTable)
        return;
    const std::vector<int32_t> e = chesswire::Entries(data);
    switch (chesswire::TypeOf(data)) {
    case chesswire::MoveDispatch:
        if (e.size() >= 8) {
            // Entry 0 is not part of the move; entries 1 to 6 are. The position moves on before
            // the check, so the boards are compared with the state after this move.
            m_position.ApplyMove(ChessMove{e[1], e[2], e[3], e[4], e[5], e[6]}, true, false);
            if (checkEachDispatch)
                CheckBoards();
        }
        break;
    case chesswire::PromotionDispatch:
        if (e.size() >= 4) {
            m_position.SetSquare(e[1], e[2], e[3], false);
            if (checkEachDispatch)
                CheckBoards();
        }
        break;
    case chesswire::NewGameDispatch:
        m_position.SetInitialPosition();
        break;
    default:
        break;
    }
}

void VeskTable::CheckBoards()
{
    for (uint32_t id : {kLeader, kBlack, kObserver})
        if (m_relay.BoardWindow(id))
            if (std::string wrong = BoardDiffers(id); !wrong.empty())
                failures.push_back(std::to_string(id) + ": " + wrong);
    // The observer sees white's view: the very pixels of the leader's squares.
    if (m_relay.BoardWindow(kLeader) && m_relay.BoardWindow(kObserver) &&
        SquarePixels(kLeader) != SquarePixels(kObserver))
        failures.push_back("the observer's squares differ from the leader's");
}

// Samples one pixel per square where a piece's base would be, so it tells empty, white and black
// apart but not the kind of piece. Returns the names of the wrong squares, or an empty string when
// the board matches.
std::string VeskTable::BoardDiffers(uint32_t id)
{
    const HWND board = m_relay.BoardWindow(id);
    if (!board)
        return "no board";
    // Any pending paint must happen first, or GetPixel would read the board as it was before the
    // last change.
    UpdateWindow(board);
    const bool white = IsWhiteView(id);
    const HDC dc = GetDC(board);
    std::string wrong;
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column) {
            const ChessScreenSquare screen = ChessScreenOf(row, column, white);
            // A piece on the screen square in front hides this square's base.
            if (screen.row < 7) {
                // The mapping from board to screen is used here from screen back to board, which
                // relies on it being its own inverse.
                const ChessScreenSquare front = ChessScreenOf(screen.row + 1, screen.column, white);
                if (m_position.Square(front.row, front.column) != 0)
                    continue;
            }
            const std::optional<ChessPoint> p = ChessSquareToPoint(screen.row, screen.column);
            const COLORREF c = GetPixel(dc, p->x, p->y - kChessSquareLifts[size_t(screen.row)] - 4);
            const int32_t code = m_position.Square(row, column);
            // Odd codes are white and even non-zero codes black. An empty square passes with any
            // colour other than the two fills.
            const bool ok =
                code == 0 ? c != kWhiteFill && c != kBlackFill : c == (code % 2 ? kWhiteFill : kBlackFill);
            if (!ok)
                wrong += std::string(1, char('a' + column)) + char('8' - row) + " ";
        }
    ReleaseDC(board, dc);
    return wrong;
}

// The caller makes sure the board window exists. Both regions are joined in a fixed order, so two
// boards' results can be compared directly.
std::vector<uint32_t> VeskTable::SquarePixels(uint32_t id)
{
    const HWND board = m_relay.BoardWindow(id);
    UpdateWindow(board);
    // Left of the buttons, and clear of the opponent's clock, move count and turn marker.
    std::vector<uint32_t> pixels = gametest::WindowPixels(board, {60, 0, 366, 110});
    const std::vector<uint32_t> lower = gametest::WindowPixels(board, {0, 110, 366, kChessRowEdges.back()});
    pixels.insert(pixels.end(), lower.begin(), lower.end());
    return pixels;
}

void VeskTable::Seat(uint32_t id, const std::string& name, int32_t seat)
{
    // A failed assertion returns only from this helper; the calling test runs on.
    ASSERT_TRUE(m_relay.Seat(id, name, seat)) << "member " << id;
    m_relay.Deliver();
    Pump();
}

void VeskTable::Leave(uint32_t id)
{
    m_relay.Leave(id);
    m_relay.Deliver();
    Pump();
}

void VeskTable::SeatThree(bool visualEffects)
{
    Seat(kLeader, "ann", 1);
    Seat(kBlack, "bob", 2);
    Seat(kObserver, "cid", 3);
    // The effects are switched by a click on each board, so this must wait until the members are
    // seated.
    if (!visualEffects)
        for (uint32_t id : {kLeader, kBlack, kObserver})
            ClickVisualEffects(id);
    // Animations run on between a dispatch and the boards' later ticks.
    checkEachDispatch = !visualEffects;
    // Drops the traffic of seating, so a test's first TakeCarried holds only what it caused.
    TakeCarried();
}

void VeskTable::Click(uint32_t id, const char* square)
{
    const BoardSquare s = SquareOf(square);
    const ChessScreenSquare screen = ChessScreenOf(s.row, s.column, IsWhiteView(id));
    const std::optional<ChessPoint> p = ChessSquareToPoint(screen.row, screen.column);
    ASSERT_TRUE(p);
    ClickAt(id, p->x, p->y - 4);
}

void VeskTable::Play(uint32_t id, const char* from, const char* to)
{
    Click(id, from);
    Click(id, to);
}

void VeskTable::PlayMoves(std::initializer_list<const char*> moves)
{
    for (const char* move : moves) {
        const std::string text(move);
        // Whose turn it is follows from the position: the piece on the square moved from.
        const BoardSquare from = SquareOf(text.c_str());
        // Each move is delivered before the next is read, so the position is current here. An
        // empty square counts as black's.
        const uint32_t mover = m_position.Square(from.row, from.column) % 2 ? kLeader : kBlack;
        Play(mover, text.substr(0, 2).c_str(), text.substr(2, 2).c_str());
    }
}

void VeskTable::ClickAt(uint32_t id, int x, int y)
{
    const HWND board = m_relay.BoardWindow(id);
    ASSERT_TRUE(board) << "member " << id << " has a board";
    const LPARAM at = MAKELPARAM(x, y);
    // SendMessage returns only once the board has handled the message, so the whole click is done
    // before its results are delivered.
    SendMessage(board, WM_MOUSEMOVE, 0, at);
    SendMessage(board, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessage(board, WM_LBUTTONUP, 0, at);
    m_relay.Deliver();
    Pump();
}

void VeskTable::Promote(uint32_t id, int choice)
{
    HWND dialog = nullptr;
    // Looks before each tick, so a dialog already open costs no time. Otherwise it waits up to 200
    // ticks of 80, or 16000 on the virtual clock.
    for (int i = 0; i < 200 && !(dialog = DialogOf(id, kPromotionCaption)); ++i)
        Tick();
    ASSERT_TRUE(dialog) << "member " << id << " is asked for the new piece";
    // Choices count from 1, so choice 1 presses control 1000 and choice 4 control 1003.
    SendMessage(GetDlgItem(dialog, 999 + choice), BM_CLICK, 0, 0);
    SendMessage(dialog, WM_COMMAND, IDOK, 0);
    m_relay.Deliver();
    Pump();
}

HWND VeskTable::DialogOf(uint32_t id, const std::string& caption)
{
    return gametest::DialogOver(m_relay.BoardWindow(id), caption);
}

std::vector<std::string> VeskTable::Dialogs(uint32_t id)
{
    return gametest::DialogsOver(m_relay.BoardWindow(id), {"Draw proposal", "Draw Accepted", "Draw Declined",
                                                           "Opponent resigned", "New Game"});
}

bool VeskTable::Answer(uint32_t id, const std::string& caption, int button)
{
    // When the press fails, nothing is delivered or pumped.
    if (!gametest::PressDialogButton(m_relay.BoardWindow(id), caption, button))
        return false;
    m_relay.Deliver();
    Pump();
    return true;
}

void VeskTable::Pump()
{
    gametest::PumpMessages();
}

void VeskTable::Tick(int count)
{
    for (int i = 0; i < count; ++i) {
        // The clock moves first, so that pumping can run timers now due, and what they send is
        // delivered in the same round.
        clock::Advance(80);
        Pump();
        m_relay.Deliver();
    }
}

std::vector<Carried> VeskTable::TakeCarried()
{
    // Leaves the record empty, so each call returns only what was carried since the one before.
    return std::exchange(m_carried, {});
}

} // namespace vesktable
