/*
 * Checks what a board makes of mouse, command, scroll and cursor input. Injected mouse events and
 * directly sent messages go to a board whose client area may be larger or smaller than the board
 * itself, and the tests compare the calls noted by the recording game, the button's state, the
 * view rectangle or the cursor. The button and scroll tests make a new board for each case, while
 * the steps within a case build on one another.
 */
#include "BoardTestKit.h"

#include "games/framework/CBoardPiece.h"
#include "games/framework/CToggleButton.h"

namespace {

using namespace boardtest;

using CBoardWndInputTest = BoardTest;

TEST_F(CBoardWndInputTest, ACentredBoardGetsBoardCoordinatesTheRightButtonWindowOnesAndTheGameItsCommands)
{
    CBoardWnd* board = MakeBoard(460, 320, 600, 400);
    // The board is centred: (600 - 460) / 2 = 70 and (400 - 320) / 2 = 40. A left click at window
    // (100, 50) is thus noted at board (30, 10), while the popup and right-button calls keep (100,
    // 50).
    EXPECT_EQ(board->GetOrigin(), CPoint(70, 40));
    Click({100, 50});
    wm::InjectMouseButton(wm::MouseButton::Right, true, {100, 50});
    wm::InjectMouseButton(wm::MouseButton::Right, false, {100, 50});
    Pump();
    EXPECT_EQ(board->SendMessage(CBoardWnd::MM_MCINOTIFY, 1, 2), 7) << "the game's answer";
    // Sent without a menu: the command finds OnMenuCommand through the game's own message map.
    board->SendMessage(WM_COMMAND, RecordingGame::kMenuCommand, 0);
    EXPECT_EQ(game.Clicks(), (std::vector<std::string>{"down 30,10", "up 30,10", "popup 100,50", "rup 100,50",
                                                       "mci 1,2", "menu command"}));
}

TEST_F(CBoardWndInputTest, AButtonGivesItsCommandOnlyWhenReleasedOverItself)
{
    // The button at board (10, 10)-(30, 30) lies at window (80, 50)-(100, 70).
    enum Step { Press, Release, MoveTo };
    struct Action
    {
        Step step;
        POINT at;
    };
    struct Case
    {
        const char* name;
        // A plain function pointer, which the lambdas below can fill because they capture nothing.
        void (*usable)(CBoardWnd*);
        std::vector<Action> actions;
        bool command;
        int finalState;
    };
    const auto asMade = [](CBoardWnd*) {};
    const auto disabled = [](CBoardWnd* b) { b->DisableButton(7); };
    // The later games' names: unusable, then usable again.
    const auto unusable = [](CBoardWnd* b) { b->PressButton(7); };
    // PressButton alone leaves the button disabled; HoverButton after it makes the button answer
    // clicks again.
    const auto usableAgain = [](CBoardWnd* b) { b->PressButton(7), b->HoverButton(7); };
    // In board coordinates (15, 15), inside the button, and (230, 260), far outside it.
    const POINT on{85, 55}, off{300, 300};
    const Case cases[] = {
        {"released elsewhere", asMade, {{Press, on}, {MoveTo, off}, {Release, off}}, false, CToggleButton::kNormal},
        {"moved back before release", asMade, {{Press, on}, {MoveTo, off}, {MoveTo, on}, {Release, on}}, true,
         CToggleButton::kHovered},
        {"pressed and released", asMade, {{Press, on}, {Release, on}}, true, CToggleButton::kHovered},
        {"disabled", disabled, {{Press, on}, {Release, on}}, false, CToggleButton::kPlainDisabled},
        {"unusable", unusable, {{Press, on}, {Release, on}}, false, CToggleButton::kPlainDisabled},
        {"usable again", usableAgain, {{Press, on}, {Release, on}}, true, CToggleButton::kHovered},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBoardWnd* board = MakeBoard(460, 320, 600, 400);
        // The button gets plain pointers to its faces, so they are kept here until after the board
        // is deleted below.
        std::vector<std::unique_ptr<CBoardPiece>> faces;
        auto* button = new CToggleButton(7, 10, 10, 30, 30, board, false);
        for (int i = 0; i < 4; ++i) {
            faces.emplace_back(game.CreatePieceOfType(("STATE" + std::to_string(i)).c_str(), "DIB"));
            button->AddImage(faces.back().get());
        }
        board->AddButton(button);
        button->SetState(0);
        c.usable(board);
        bool sawPressedAgain = false;
        for (const Action& a : c.actions) {
            // The move comes before the press or release, so that the pointer has arrived first;
            // pumping after each action lets the button's state be read in between.
            wm::InjectMouseMove(a.at);
            if (a.step != MoveTo)
                wm::InjectMouseButton(wm::MouseButton::Left, a.step == Press, a.at);
            Pump();
            // Coming back with the mouse button still down must show the pressed face again before
            // the release gives the command. Comparing x is enough to tell the two points apart.
            if (a.step == MoveTo && a.at.x == on.x && button->GetState() == CToggleButton::kPressed)
                sawPressedAgain = true;
        }
        const auto clicks = game.Clicks();
        EXPECT_EQ(std::count(clicks.begin(), clicks.end(), "command 7"), c.command ? 1 : 0);
        EXPECT_EQ(button->GetState(), c.finalState);
        if (std::string(c.name) == "moved back before release") {
            EXPECT_TRUE(sawPressedAgain);
        }
        delete board;
        DestroyWindow(m_host);
        game.log.clear();
    }
}

// Each move starts where the last one ended. At 200 wide a line is 260 / 6 = 43 pixels and a page
// two lines, so the left goes to -43, -86, -172 and -215, and the next line lands on the very end,
// -260, not on -258. A thumb track to 3 gives 3 * 260 / 6 = 130 directly; thumb position and end
// of scroll change nothing. Page left then gives -130 + 86 = -44 and after that stops at 0.
TEST_F(CBoardWndInputTest, ScrollCodesMoveTheViewWithinTheBoard)
{
    struct Move
    {
        UINT code;
        int thumb;
        int view; // the view's left (top) after the message
    };
    struct Case
    {
        int clientWidth, clientHeight;
        bool horizontal;
        std::vector<Move> moves;
    };
    // 460 x 320 in 200 wide: excess 260, range 14, page 9, so one position is 260 / 6 pixels.
    // 100 high: excess 220, range 13, page 7: one position is 220 / 7.
    // 440 and 459 wide (0.95 to 1.0 of the board) leave a range of 0: nothing scrolls.
    const Case cases[] = {
        {200, 400, true,
         {{SB_LINERIGHT, 0, -43}, {SB_LINERIGHT, 0, -86}, {SB_PAGERIGHT, 0, -172}, {SB_LINERIGHT, 0, -215},
          {SB_LINERIGHT, 0, -260}, {SB_LINERIGHT, 0, -260}, {SB_LINELEFT, 0, -217}, {SB_TOP, 0, 0},
          {SB_BOTTOM, 0, -260}, {SB_THUMBTRACK, 3, -130}, {SB_THUMBPOSITION, 5, -130}, {SB_ENDSCROLL, 0, -130},
          {SB_PAGELEFT, 0, -44}, {SB_PAGELEFT, 0, 0}, {SB_LINELEFT, 0, 0}}},
        {600, 100, false, {{SB_LINEDOWN, 0, -31}, {SB_BOTTOM, 0, -220}, {SB_LINEUP, 0, -189}, {SB_TOP, 0, 0}}},
        {440, 400, true, {{SB_LINERIGHT, 0, 0}, {SB_BOTTOM, 0, 0}, {SB_THUMBTRACK, 5, 0}}},
        {459, 400, true, {{SB_PAGERIGHT, 0, 0}, {SB_BOTTOM, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clientWidth << " x " << c.clientHeight);
        CBoardWnd* board = MakeBoard(460, 320, c.clientWidth, c.clientHeight);
        for (const Move& m : c.moves) {
            // The low word is the scroll code and the high word the thumb position.
            board->SendMessage(c.horizontal ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(m.code, m.thumb), 0);
            const CRect view = board->GetViewRect();
            EXPECT_EQ(c.horizontal ? view.left : view.top, m.view) << "code " << m.code;
        }
        delete board;
        DestroyWindow(m_host);
    }
}

TEST_F(CBoardWndInputTest, AScrolledBoardGetsTheClickAtItsScrolledPlace)
{
    CBoardWnd* board = MakeBoard(460, 320, 200, 400);
    board->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
    // Drops whatever the scrolling made the board report, so that the click stands alone.
    game.log.clear();
    Click({10, 50});
    // The horizontal bar took some height: the board is centred in what is left.
    const std::string y = std::to_string(50 - board->GetOrigin().y);
    // Scrolled to the end, the board's left lies at -260, so window x 10 is board x 10 + 260 =
    // 270.
    EXPECT_EQ(game.Clicks(), (std::vector<std::string>{"down 270," + y, "up 270," + y}));
}

TEST_F(CBoardWndInputTest, TheCursorTableSetsTheWindowsCursorUnlessLocked)
{
    CBoardWnd* board = MakeBoard(40, 30, 40, 30);
    const HWND w = board->GetSafeHwnd();
    // Handles are compared below, which needs LoadCursor to give the same handle for the same
    // cursor at each call.
    const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    const HCURSOR own = LoadCursor(GetCurrentResourceModule(), MAKEINTRESOURCE(640));
    ASSERT_NE(own, nullptr);
    board->LoadSystemCursorAt(0, IDC_ARROW);
    board->LoadModuleCursorAt(1, 640);
    struct Step
    {
        std::function<void()> act;
        HCURSOR expected;
    };
    // The order matters. Locking brings back the arrow, and a request made while locked is dropped
    // rather than kept, so unlocking leaves the arrow until the next request.
    const Step steps[] = {
        {[&] { board->SetCursorByIndex(1); }, own},
        {[&] { board->SetCursorByIndex(3); }, own}, // an empty slot changes nothing
        {[&] { board->SetCursorByIndex(0); }, arrow},
        {[&] { board->SetCursorByIndex(1); }, own},
        {[&] { board->LockCursor(); }, arrow},
        {[&] { board->SetCursorByIndex(1); }, arrow},
        {[&] { board->UnlockCursor(); }, arrow},
        {[&] { board->SetCursorByIndex(1); }, own},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i].act();
        EXPECT_EQ(board->CurrentCursor(), steps[i].expected) << i;
        // The window class must hold the same cursor that the board reports.
        EXPECT_EQ(HCURSOR(GetClassLongPtr(w, GCL_HCURSOR)), steps[i].expected) << i;
    }
}

} // namespace
