// The checkers game object with its board in a host window of this program (the plug-in's
// resources are the program's): the pictures on the squares from each side, clicks on the
// squares, and received moves animated step by step on the virtual clock.

#include "games/checkers/board/CDolkGame.h"
#include "games/checkers/model/CCheckersRules.h"
#include "games/checkers/model/CheckersMessages.h"
#include "games/framework/CAnimationList.h"
#include "games/framework/CBoardButton.h"
#include "games/framework/CBoardWnd.h"
#include "games/framework/CGameGroup.h"
#include "games/framework/CToggleButton.h"
#include "games/framework/GameModuleContext.h"
#include "platform/base/Clock.h"
#include "platform/controls/Controls.h"
#include "platform/controls/Dialogs.h"
#include "platform/framework/COleControlModule.h"
#include "platform/present/HeadlessPresenter.h"
#include "platform/user/wm/Presenter.h"
#include "testing/support/ZxResLibrary.h"
#include "tests/games/framework/GameTableKit.h"
#include "tests/platform/present/ReferencePicture.h"

#include <gtest/gtest.h>

namespace {

using namespace win;

COleControlModule& TestProgram()
{
    static COleControlModule module(reinterpret_cast<const void*>(&TestProgram));
    return module;
}

int Pump()
{
    int n = 0;
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE) && ++n < 100000) {
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    return n;
}

COLORREF Pixel(HWND hwnd, int x, int y)
{
    HDC dc = GetDC(hwnd);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(hwnd, dc);
    return c;
}

constexpr int32_t kLeader = 5;
constexpr int32_t kWhite = 6;

class DolkBoardTest : public testing::Test
{
protected:
    void SetUp() override
    {
        clock::UseVirtual();
        m_resources.emplace(TestProgram());
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "DolkBoardTestHost";
        RegisterClass(&wc);
        m_host = CreateWindowEx(0, "DolkBoardTestHost", "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                                CCheckersBoard::kWidth, CCheckersBoard::kHeight, nullptr, nullptr, nullptr,
                                nullptr);
        sink.parentWnd = m_host;
        m_context.AdviseSink(&sink);
    }
    void TearDown() override
    {
        if (m_context.Group())
            m_context.Group()->EndGame();
        m_context.UnadviseSink(&sink);
        Pump();
        DestroyWindow(m_host);
        Pump();
        m_resources.reset();
        clock::UseReal();
    }

    CDolkGame& Game() { return static_cast<CDolkGame&>(*m_context.Game()); }
    CGameGroup& Group() { return *m_context.Group(); }

    // The leader with White at the table (White asked for the state), or White itself.
    void SeatLeader()
    {
        Group().StartGame(kLeader, "ann", 40, "table", kLeader, 6, 1);
        Group().JoinGroup(kWhite, "bob", 2, 0, 40, "table");
        Deliver(kWhite, 1009, {});
        ShowBoard();
        hostLog.clear();
    }
    // The rules dialog the leader sees at the table's opening, answered with flying kings on.
    void ConfirmRulesWithFlyingKings()
    {
        const HWND rules = FindWindow(nullptr, "Game rules options");
        ASSERT_TRUE(rules);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(rules, 203)));
        SendMessage(GetDlgItem(rules, 203), BM_CLICK, 0, 0);
        SendMessage(rules, WM_COMMAND, IDOK, 0);
        Pump();
        EXPECT_FALSE(IsWindow(rules));
    }
    void SeatWhite(const CheckersState& state)
    {
        Group().StartGame(kWhite, "bob", 40, "table", kLeader, 6, 2);
        Deliver(kLeader, 1010, WriteCheckersState(state));
        ShowBoard();
    }
    // The host shows the board in its pane; here it fills the host window.
    void ShowBoard()
    {
        Game().Board()->ShowWindow(SW_SHOW);
        Pump();
    }
    void Deliver(int32_t sender, uint32_t type, std::span<const uint8_t> payload)
    {
        gametest::ReceiveGameMessage(Group(), sender, kCheckersGameId, type, payload);
    }
    void Tick()
    {
        clock::Advance(CAnimationList::kPeriodMs);
        Pump();
    }
    // The widget that stands on a square: the picture whose place is the square's piece place.
    int WidgetState(int row, int column)
    {
        const CheckersRect r = Game().BoardView().Geometry().PieceRect(row, column);
        for (const auto& picture : Game().Board()->Pictures())
            if (picture->Rect() == CRect(r.left, r.top, r.right, r.bottom))
                return picture->GetState();
        ADD_FAILURE() << "no widget on " << row << "," << column;
        return -1;
    }
    void Click(int row, int column)
    {
        const CheckersRect r = Game().BoardView().Geometry().PieceRect(row, column);
        const POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        wm::InjectMouseMove(p);
        wm::InjectMouseButton(wm::MouseButton::Left, true, p);
        wm::InjectMouseButton(wm::MouseButton::Left, false, p);
        Pump();
    }
    std::vector<std::string> Sends() const { return gametest::SendLines(hostLog); }

    std::vector<std::string> hostLog;
    gametest::NotingSink sink{hostLog};

private:
    std::optional<ModuleResourceScope> m_resources;
    HWND m_host = nullptr;
    CGameModuleContext m_context{[this] { return std::make_unique<CDolkGame>(m_context); }};
};

CheckersState InitialState()
{
    CCheckersRules rules;
    rules.SetInitialPosition();
    return CheckersState{0, rules.Board(), {}};
}

// Each square's widget shows its piece's picture for its display row: Black's men nearest in the
// leader's view and farthest in White's. The leader confirms the rules dialog with flying kings
// (2009), then his click on the man on row 2, column 1 picks it (2001 to the group with its
// literal bytes), the widget shows it in hand, and a click on the square ahead moves it there.
TEST_F(DolkBoardTest, PiecesFromEachSideAndAClickPicksUp)
{
    struct Case
    {
        int row, column;
        int black; // the image in Black's view
        int white; // in White's
    };
    const Case cases[] = {
        {0, 1, 5, 8},               // Black man: nearest in Black's view, farthest in White's
        {2, 1, 6, 7}, {5, 0, 3, 2}, // White man
        {7, 0, 4, 1}, {3, 2, 0, 0}, // empty
        {4, 1, 0, 0},
    };
    SeatLeader();
    for (const Case& c : cases)
        EXPECT_EQ(WidgetState(c.row, c.column), c.black) << c.row << "," << c.column;

    ConfirmRulesWithFlyingKings();
    Click(2, 1);
    EXPECT_EQ(Sends(),
              (std::vector<std::string>{
                  "Send 40 0 '' EC 80 00 00 D9 07 00 00 00 00 00 00 00 00 00 00 01 00 00 00",
                  "Send 40 0 '' EC 80 00 00 D1 07 00 00 00 00 00 00 02 00 00 00 01 00 00 00 02 00 00 00"}));
    EXPECT_EQ(WidgetState(2, 1), 6 + 16) << "in hand";
    Click(3, 2);
    EXPECT_EQ(WidgetState(2, 1), 0);
    EXPECT_EQ(WidgetState(3, 2), 6) << "the mover's own move is drawn at once";
    EXPECT_FALSE(Game().BoardView().IsAnimating());

    Group().EndGame();
    SeatWhite(InitialState());
    for (const Case& c : cases)
        EXPECT_EQ(WidgetState(c.row, c.column), c.white) << c.row << "," << c.column;
}

// A received capture slides, then shows the capture effect and the puff, with the target empty
// and the jumped piece standing until the slide ends; the twelfth capture's fanfare (the sparkle)
// comes only after the last step. With visual effects off the same move is drawn at once.
TEST_F(DolkBoardTest, AReceivedCaptureIsAnimatedAndTheEndComesAfterIt)
{
    CheckersState state;
    state.board[2 * kCheckersColumns + 1] = kCheckersBlackMan;
    state.board[3 * kCheckersColumns + 2] = kCheckersWhiteMan;
    state.board[7 * kCheckersColumns + 0] = kCheckersWhiteMan;
    for (bool effects : {true, false}) {
        SeatWhite(state);
        if (!effects)
            Game().RunCommand(CCheckersBoard::kVisualCommand, /*fromButton=*/false);
        Deliver(kLeader, MSG_PICK, WriteCheckersPick({0, 2, 1, kCheckersBlackMan}));
        Deliver(kLeader, MSG_MOVE, WriteCheckersMove({0, 2, 1, 4, 3, 2, 0, 2, 3, 2, 1}));
        if (!effects) {
            EXPECT_FALSE(Game().BoardView().IsAnimating());
            EXPECT_EQ(WidgetState(4, 3), 6);
            EXPECT_EQ(WidgetState(3, 2), 0);
            Game().RunCommand(CCheckersBoard::kVisualCommand, /*fromButton=*/false);
            Group().EndGame();
            continue;
        }
        std::vector<int> strips;
        for (int tick = 0; tick < 100 && Game().BoardView().IsAnimating(); ++tick) {
            const CheckersShowStep* step = Game().BoardView().RunningStep();
            ASSERT_NE(step, nullptr);
            if (strips.empty() || strips.back() != step->stripId) {
                strips.push_back(step->stripId);
                const bool sliding = step->stripId == CheckersMovingStrip(kCheckersBlackMan, 3);
                EXPECT_EQ(WidgetState(4, 3), sliding ? 0 : 6) << step->stripId;
                EXPECT_EQ(WidgetState(3, 2), sliding ? 3 : 0) << step->stripId;
                EXPECT_EQ(WidgetState(2, 1), 0) << "the start square is left at once";
            }
            Tick();
        }
        EXPECT_EQ(strips, (std::vector<int>{CheckersMovingStrip(kCheckersBlackMan, 3),
                                            kCheckersBlackCaptureStrip, kCheckersPuffStrip}));
        EXPECT_EQ(WidgetState(4, 3), 6);
        Group().EndGame();
    }

    // The twelfth capture: the sparkle waits for the animation.
    state.board[7 * kCheckersColumns + 0] = kCheckersEmpty;
    SeatWhite(state);
    Deliver(kLeader, MSG_PICK, WriteCheckersPick({0, 2, 1, kCheckersBlackMan}));
    Deliver(kLeader, MSG_MOVE, WriteCheckersMove({0, 2, 1, 4, 3, 2, 2, 2, 3, 2, 1}));
    EXPECT_TRUE(Game().BoardView().IsAnimating());
    EXPECT_TRUE(Game().Play().IsOver());
    int ticks = 0;
    while (Game().BoardView().IsAnimating() && ticks++ < 100) {
        EXPECT_FALSE(Game().BoardView().SparkleSquare()) << "tick " << ticks;
        Tick();
    }
    Tick();
    EXPECT_TRUE(Game().BoardView().SparkleSquare());
}

} // namespace

namespace {

// White sees the rules read-only (the state's options, then 2009's): boxes disabled, the leader's
// title, no Cancel. The leader answers White's draw offer through dialog 203: Accept sends 2011
// with the leader's seat and 1, ends the game without the fanfare and reports (0, 0).
TEST_F(DolkBoardTest, RulesAndDrawDialogsReachThePlay)
{
    CheckersState state = InitialState();
    state.options.menStepBackwards = true;
    SeatWhite(state);
    auto readOnly = [](bool stepBack, bool flying) {
        const HWND rules = FindWindow(nullptr, "The set of rules has been detemined by the leader");
        ASSERT_TRUE(rules);
        for (int box : {201, 202, 203})
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(rules, box))) << box;
        EXPECT_EQ(IsDlgButtonChecked(rules, 201), stepBack ? BST_CHECKED : BST_UNCHECKED);
        EXPECT_EQ(IsDlgButtonChecked(rules, 203), flying ? BST_CHECKED : BST_UNCHECKED);
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(rules, IDCANCEL)));
    };
    readOnly(true, false);
    const uint8_t flyingOnly[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
    Deliver(kLeader, MSG_RULES, flyingOnly);
    Pump();
    readOnly(false, true);
    Group().EndGame();
    Pump();

    SeatLeader();
    ConfirmRulesWithFlyingKings();
    Click(2, 1);
    Click(3, 2);
    Deliver(kWhite, MSG_DRAW_OFFER, WriteCheckersSeat(1));
    Pump();
    const HWND proposal = FindWindow(nullptr, "Draw proposal");
    ASSERT_TRUE(proposal);
    hostLog.clear();
    SendMessage(proposal, WM_COMMAND, IDOK, 0);
    Pump();
    EXPECT_TRUE(Game().Play().IsOver());
    EXPECT_FALSE(Game().BoardView().SparkleSquare());
    ASSERT_FALSE(Sends().empty());
    EXPECT_EQ(Sends()[0], "Send 40 0 '' EC 80 00 00 DB 07 00 00 00 00 00 00 01 00 00 00");
}

} // namespace

namespace {

// The board mid-game as Black (the leader, a piece in hand), White and a viewer see it: saved as
// PNGs beside the test and compared with them. A man's picture covers its square's centre; the
// light squares keep the board's colour.
TEST_F(DolkBoardTest, MidGamePicturesFromEachSeat)
{
    CheckersState state = InitialState();
    auto set = [&state](int row, int column, int32_t code) {
        state.board[size_t(row * kCheckersColumns + column)] = code;
    };
    set(2, 1, kCheckersEmpty);
    set(3, 2, kCheckersBlackMan);
    set(5, 4, kCheckersEmpty);
    set(4, 5, kCheckersWhiteMan);
    state.currentSeat = 0;
    struct Seat
    {
        const char* name;
        int32_t id;
        int32_t hostSeat;
    };
    for (const Seat& seat : {Seat{"black", kLeader, 1}, Seat{"white", kWhite, 2}, Seat{"viewer", 7, 3}}) {
        SCOPED_TRACE(seat.name);
        if (seat.hostSeat == 1) {
            SeatLeader();
            ConfirmRulesWithFlyingKings();
            // The leader's move, White's answer through him, then the leader picks his man again.
            Click(2, 1);
            Click(3, 2);
            Deliver(kWhite, MSG_PICK_REQUEST, WriteCheckersPick({1, 5, 4, kCheckersWhiteMan}));
            Deliver(kWhite, MSG_MOVE_REQUEST, WriteCheckersMove({1, 5, 4, 4, 5, 1, 0, 1, 0, 0, 0}));
            for (int tick = 0; tick < 100 && Game().BoardView().IsAnimating(); ++tick)
                Tick();
            Click(3, 2);
            EXPECT_EQ(Game().Play().Rules().Board(), [&] {
                auto board = state.board;
                board[3 * kCheckersColumns + 2] = -kCheckersBlackMan;
                return board;
            }());
        } else {
            Group().StartGame(seat.id, "me", 40, "table", kLeader, 6, seat.hostSeat);
            Deliver(kLeader, 1010, WriteCheckersState(state));
            ShowBoard();
            if (const HWND rules = FindWindow(nullptr, "The set of rules has been detemined by the leader"))
                SendMessage(rules, WM_COMMAND, IDOK, 0);
            if (seat.hostSeat == 2) {
                // White keeps its own board: the game is played to the same position.
                Deliver(kLeader, MSG_PICK, WriteCheckersPick({0, 2, 1, kCheckersBlackMan}));
                Deliver(kLeader, MSG_MOVE, WriteCheckersMove({0, 2, 1, 3, 2, 2, 0, 1, 0, 0, 0}));
                Deliver(kLeader, MSG_TURN, WriteCheckersSeat(1));
                for (int tick = 0; tick < 100 && Game().BoardView().IsAnimating(); ++tick)
                    Tick();
                Click(5, 4);
                Click(4, 5);
                Deliver(kLeader, MSG_TURN, WriteCheckersSeat(0));
            }
            Deliver(kLeader, MSG_PICK, WriteCheckersPick({0, 3, 2, kCheckersBlackMan}));
        }
        EXPECT_EQ(Game().Play().Rules().Cell(3, 2), -kCheckersBlackMan) << "in hand";
        Pump();
        const HWND board = Game().Board()->GetSafeHwnd();
        const std::string name = std::string("checkers_") + seat.name + ".png";
        const std::string shot = testing::TempDir() + name;
        ASSERT_TRUE(present::HeadlessPresenter::SaveWindowPng(board, shot));
        const CheckersRect man = Game().BoardView().Geometry().PieceRect(4, 5);
        EXPECT_EQ(Pixel(board, (man.left + man.right) / 2, (man.top + man.bottom) / 2), RGB(255, 255, 255))
            << "White's man's face";
        // The pieces are round on their transparent black: the board shows around a man and on
        // an empty square.
        EXPECT_NE(Pixel(board, man.left + 1, man.top + 1), RGB(0, 0, 0)) << "beside White's man";
        for (int row = 3; row <= 4; ++row)
            for (int column = 0; column < kCheckersColumns; ++column)
                if (IsDarkSquare(row, column) && Game().Play().Rules().Cell(row, column) == 0) {
                    const CheckersRect empty = Game().BoardView().Geometry().PieceRect(row, column);
                    EXPECT_NE(Pixel(board, (empty.left + empty.right) / 2, (empty.top + empty.bottom) / 2),
                              RGB(0, 0, 0))
                        << "the empty square " << row << "," << column;
                }
        const std::string reference = ZX_TEST_DATA_DIR "/reference/" + name;
        if (!test::UpdateReference(shot, reference, /*writeMissing=*/true)) {
            EXPECT_TRUE(test::SamePicture(reference, shot));
        }
        Group().EndGame();
        Pump();
    }
}

} // namespace

namespace {

// The menu's commands: the sound and visual-effects options follow on the board's buttons (and a
// button's own click is not undone); a non-leader's new game opens dialog 212 and sends nothing;
// Exit leaves the table.
TEST_F(DolkBoardTest, MenuCommandsAndTheButtonsTheyShare)
{
    SeatWhite(InitialState());
    CToggleButton* sound = Game().Board()->FindButton(CCheckersBoard::kSoundCommand);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->GetState(), 0) << "sound on";
    Game().RunCommand(CCheckersBoard::kSoundCommand, /*fromButton=*/false);
    EXPECT_FALSE(Game().BoardView().SoundOn());
    EXPECT_EQ(sound->GetState(), 2) << "the button shows sound off";
    Game().OnBoardCommand(CCheckersBoard::kSoundCommand);
    EXPECT_TRUE(Game().BoardView().SoundOn());
    EXPECT_EQ(sound->GetState(), 2) << "a click's button changes itself";

    hostLog.clear();
    SendMessage(Game().Board()->GetSafeHwnd(), WM_COMMAND, CDolkGame::kNewGameCommand, 0);
    Pump();
    EXPECT_TRUE(FindWindow(nullptr, "New Game"));
    EXPECT_TRUE(Sends().empty());
    SendMessage(Game().Board()->GetSafeHwnd(), WM_COMMAND, CDolkGame::kExitCommand, 0);
    Pump();
    EXPECT_NE(std::find(hostLog.begin(), hostLog.end(), "LeaveGroup"), hostLog.end());
}

// The board's messages come from the program's loop, where the program's resources are current
// (here the resource library's, without the game's dialogs): the board's commands still open the
// game's own dialogs, and the program's resources are current again afterwards.
TEST_F(DolkBoardTest, BoardCommandsOpenTheGamesDialogsWhileTheProgramsResourcesAreCurrent)
{
    SeatWhite(InitialState());
    const HWND board = Game().Board()->GetSafeHwnd();
    SendMessage(FindWindow(nullptr, "The set of rules has been detemined by the leader"), WM_COMMAND, IDOK, 0);
    Pump();
    test::ZxResLibrary program;
    const HMODULE own = GetCurrentResourceModule();
    SetCurrentResourceModule(program.get());
    struct Case
    {
        int command;
        const char* title;
        int item;
    };
    const Case cases[] = {
        {CDolkGame::kRulesCommand, "The set of rules has been detemined by the leader", 203},
        {CDolkGame::kAboutCommand, "About Checkers", IDOK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        SendMessage(board, WM_COMMAND, WPARAM(c.command), 0);
        Pump();
        EXPECT_EQ(GetCurrentResourceModule(), program.get());
        const HWND dialog = FindWindow(nullptr, c.title);
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(GetDlgItem(dialog, c.item));
        SendMessage(dialog, WM_COMMAND, IDOK, 0);
        Pump();
    }
    SetCurrentResourceModule(own);
}

} // namespace

namespace {

// The turn lamps on the board's timer: for a player the lower lamp during his own turn, blinking
// dark on two ticks of every 24 while the opponent is present, the upper one during the
// opponent's; for a viewer the lower one while Black is to move.
TEST_F(DolkBoardTest, TurnLampsByWhoIsToMove)
{
    SeatLeader();
    std::vector<int> dark;
    for (int tick = 1; tick <= 48; ++tick) {
        Tick();
        EXPECT_FALSE(Game().BoardView().UpperLampLit()) << tick;
        if (!Game().BoardView().LowerLampLit())
            dark.push_back(tick);
    }
    ASSERT_EQ(dark.size(), 4u);
    EXPECT_EQ(dark[1], dark[0] + 1);
    EXPECT_EQ(dark[2], dark[0] + 24);
    EXPECT_EQ(dark[3], dark[0] + 25);
    Group().EndGame();
    Pump();

    struct Case
    {
        int32_t id;
        int32_t hostSeat;
        int32_t toMove;
        bool lower;
        bool upper;
    };
    const Case cases[] = {
        {kWhite, 2, 0, false, true},
        {kWhite, 2, 1, true, false},
        {7, 3, 0, true, false},
        {7, 3, 1, false, true},
    };
    for (const Case& c : cases) {
        CheckersState state = InitialState();
        state.currentSeat = c.toMove;
        Group().StartGame(c.id, "me", 40, "table", kLeader, 6, c.hostSeat);
        Deliver(kLeader, 1010, WriteCheckersState(state));
        Deliver(kLeader, MSG_TURN, WriteCheckersSeat(c.toMove));
        ShowBoard();
        Tick();
        EXPECT_EQ(Game().BoardView().LowerLampLit(), c.lower) << c.hostSeat << " " << c.toMove;
        EXPECT_EQ(Game().BoardView().UpperLampLit(), c.upper) << c.hostSeat << " " << c.toMove;
        Group().EndGame();
        Pump();
    }
}

} // namespace
