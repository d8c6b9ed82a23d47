#include "ChessTableFixture.h"

#include "games/chess/board/ChessPictureList.h"
#include "games/framework/CBoardLabel.h"
#include "games/framework/CBoardPiece.h"
#include "games/framework/CSoundPlayer.h"
#include "games/framework/CToggleButton.h"

#include <algorithm>

namespace {

using namespace chesstest;

class ChessBoardSetUpTest : public ChessTable
{
protected:
    // Rectangles as text, so that a failure shows them.
    static std::string Text(const RECT& r)
    {
        return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
               std::to_string(r.bottom);
    }
    static std::string Rect(const CBoardButton* object) { return Text(object->Rect()); }
    // Any pixel of the rectangle in the colour.
    bool ShowsColour(const RECT& r, COLORREF colour)
    {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (BoardPixel(x, y) == colour)
                    return true;
        return false;
    }
};

TEST_F(ChessBoardSetUpTest, EveryObjectStandsAtItsPlaceWithItsPictures)
{
    CChessGame& game = Start();
    const std::vector<std::string>& names = ChessPictureNames();
    ASSERT_EQ(game.Pictures().size(), names.size());
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_TRUE(game.Pictures()[i]->Loaded()) << i << " " << names[i];

    // Square objects at (x - W/2, y - H - L) of their screen square, as large as that row's king.
    struct SquareCase
    {
        int row, column;
        RECT rect;
    };
    const SquareCase squares[] = {
        {7, 0, {29, 240, 65, 309}},  {0, 0, {69, -1, 97, 52}},     {0, 7, {320, -1, 348, 52}},
        {3, 5, {252, 88, 284, 146}}, {6, 7, {346, 192, 382, 261}}, {5, 2, {127, 158, 162, 223}},
    };
    for (const SquareCase& c : squares)
        EXPECT_EQ(Rect(game.SquareObject(c.row, c.column)), Text(c.rect)) << c.row << "," << c.column;

    // The strips' first and last slots, showing the empty slot.
    const CBoardPiece& deadQueen = *game.Pictures()[kChessFirstOpponentLoss];
    const CBoardPiece& deadPawn = *game.Pictures()[kChessFirstOwnLoss + 14];
    EXPECT_EQ(Rect(game.StripObject(kChessOpponentLossStrip, 0)),
              Text(RECT{12, 106, 12 + deadQueen.GetWidth(), 106 + deadQueen.GetHeight()}));
    EXPECT_EQ(Rect(game.StripObject(kChessOwnLossStrip, 14)),
              Text(RECT{446, 301, 446 + deadPawn.GetWidth(), 301 + deadPawn.GetHeight()}));
    for (int strip = 0; strip < 2; ++strip)
        for (int slot = 0; slot < 15; ++slot)
            EXPECT_EQ(game.StripObject(strip, slot)->GetState(), 0);

    // Draw and Resign disabled, the toggles usable in their first state, both markers empty.
    struct ButtonCase
    {
        int command;
        POINT at;
        bool disabled;
    };
    for (const ButtonCase& b : {ButtonCase{CChessGame::kDrawCommand, {367, 5}, true},
                                ButtonCase{CChessGame::kResignCommand, {367, 46}, true},
                                ButtonCase{CChessGame::kSoundCommand, {420, 95}, false},
                                ButtonCase{CChessGame::kVisualCommand, {384, 95}, false}}) {
        CToggleButton* button = Board().FindButton(b.command);
        ASSERT_NE(button, nullptr) << b.command;
        EXPECT_EQ(button->Rect().TopLeft(), CPoint(b.at)) << b.command;
        EXPECT_EQ(button->IsDisabled(), b.disabled) << b.command;
        if (!b.disabled) {
            EXPECT_EQ(button->GetState(), CToggleButton::kNormal) << b.command;
        }
    }
    EXPECT_EQ(game.TurnMarker(true)->Rect().TopLeft(), CPoint(412, 224));
    EXPECT_EQ(game.TurnMarker(false)->Rect().TopLeft(), CPoint(7, 31));

    // The labels at their places, drawn in their colours.
    struct LabelCase
    {
        int id;
        RECT rect;
        COLORREF text;
    };
    for (const LabelCase& l :
         {LabelCase{CChessGame::kOwnTimeLabel, {411, 208, 457, 218}, RGB(0, 255, 0)},
          LabelCase{CChessGame::kOwnMovesLabel, {424, 262, 448, 274}, RGB(218, 218, 170)},
          LabelCase{CChessGame::kOpponentTimeLabel, {11, 15, 57, 25}, RGB(0, 255, 0)},
          LabelCase{CChessGame::kOpponentMovesLabel, {19, 69, 43, 81}, RGB(218, 218, 170)}}) {
        CBoardLabel* label = Board().FindLabel(l.id);
        ASSERT_NE(label, nullptr) << l.id;
        EXPECT_EQ(Text(label->Rect()), Text(l.rect)) << l.id;
        Board().SetLabelText(l.id, "88");
        Board().UpdateWindow();
        EXPECT_TRUE(ShowsColour(l.rect, l.text)) << l.id;
    }

    // Effects on and heard; cursor 0 the arrow, 1 the module's own.
    EXPECT_TRUE(game.SoundEffects());
    EXPECT_TRUE(game.VisualEffects());
    ASSERT_NE(game.Sounds(), nullptr);
    EXPECT_FALSE(game.Sounds()->IsMuted());
    Board().SetCursorByIndex(1);
    const HCURSOR own = Board().CurrentCursor();
    Board().SetCursorByIndex(0);
    EXPECT_EQ(Board().CurrentCursor(), LoadCursor(nullptr, IDC_ARROW));
    EXPECT_NE(own, nullptr);
    EXPECT_NE(own, Board().CurrentCursor());
    EXPECT_TRUE(game.IsBoardReady());
}

// The roles and views of the seats: who plays which side, sees which background and starts with
// the start position; a member that does not lead asks the leader for the state.
TEST_F(ChessBoardSetUpTest, RolesAndViewsFollowTheSeatAndTheLeader)
{
    struct Case
    {
        int seat;
        int player;
        bool leader, playerFlag, whiteSide, opponent;
        // The near band below the board: light in white's view (background 211), dark in black's.
        COLORREF band;
    };
    const COLORREF light = RGB(255, 255, 255), dark = RGB(36, 36, 0);
    const Case cases[] = {
        {1, 0, true, true, true, false, light},
        {2, 1, false, true, false, true, dark},
        {3, 2, false, false, true, false, light},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("seat " + std::to_string(c.seat));
        sink.log.clear();
        CChessGame& game = Start(c.seat);
        EXPECT_EQ(game.PlayerNumber(), c.player);
        EXPECT_EQ(game.IsLeaderFlag(), c.leader);
        EXPECT_EQ(game.IsPlayerFlag(), c.playerFlag);
        EXPECT_EQ(game.IsWhiteSide(), c.whiteSide);
        EXPECT_EQ(game.HasOpponent(), c.opponent);
        EXPECT_EQ(Context().Group()->GetGameId(), CChessGame::kGameId);
        Board().UpdateWindow();
        EXPECT_EQ(BoardPixel(200, 312), c.band);
        const bool asks =
            std::count(sink.log.begin(), sink.log.end(), "Send " + std::to_string(kOtherLeader) + " 8") == 1;
        EXPECT_EQ(asks, !c.leader);
        if (c.playerFlag) {
            // The white king on its own square, seen from each side.
            const ChessScreenSquare king = ChessScreenOf(7, 4, c.whiteSide);
            EXPECT_EQ(ChessPictureNames()[ListEntryOn(king.row, king.column)],
                      c.whiteSide ? "GIF_K_W_1" : "GIF_K_W_4");
            const ChessScreenSquare pawn = ChessScreenOf(1, 0, c.whiteSide);
            EXPECT_EQ(ChessPictureNames()[ListEntryOn(pawn.row, pawn.column)],
                      c.whiteSide ? "GIF_P_B_4" : "GIF_P_B_1");
            EXPECT_EQ(ListEntryOn(4, 4), -1);
        }
        Context().Group()->EndGame();
        Pump();
    }
    // A member in seat 2 that leads plays black and leads.
    CChessGame& game = Start(2);
    Context().Group()->EndGame();
    Context().Group()->StartGame(kMe, "me", kTable, "table", kMe, 6, 2);
    EXPECT_TRUE(game.IsLeaderFlag());
    EXPECT_TRUE(game.IsPlayerFlag());
    EXPECT_FALSE(game.IsWhiteSide());
}

// The avatars of the two players' seats: the own copy at the near place, the other's at the far
// one, in the board's coordinates plus its origin, again after a resize.
TEST_F(ChessBoardSetUpTest, AvatarsStandAtTheirSeatsPlacesInBothViews)
{
    Start(1);
    EXPECT_EQ(sink.log,
              (std::vector<std::string>{"SetGameWnd board", "DupAvatar 1", "SetAvatarPos 1 419,226 24x32"}));
    sink.log.clear();
    Game().MemberJoined(77, 2);
    EXPECT_EQ(sink.log, (std::vector<std::string>{"DupAvatar 2", "SetAvatarPos 2 15,34 24x32"}));

    // A larger host centres the board: the avatars move with its origin.
    sink.log.clear();
    MoveWindow(sink.parent, 0, 0, 600, 400, TRUE);
    Board().MoveWindow(0, 0, 600, 400);
    Pump();
    const CPoint origin = Board().GetOrigin();
    EXPECT_EQ(origin, CPoint(70, 40));
    ASSERT_GE(sink.log.size(), 2u);
    const std::vector<std::string> last(sink.log.end() - 2, sink.log.end());
    EXPECT_EQ(last, (std::vector<std::string>{"SetAvatarPos 1 489,266 24x32", "SetAvatarPos 2 85,74 24x32"}));
    Context().Group()->EndGame();
    Pump();

    // Black's view: the members the host reports take their seats; seat 2 is near.
    MoveWindow(sink.parent, 0, 0, kChessBoardWidth, kChessBoardHeight, TRUE);
    sink.log.clear();
    sink.members = {{1, kOtherLeader}, {2, kMe}};
    Start(2);
    const std::vector<std::string> expected{"SetGameWnd board",
                                            "Send " + std::to_string(kOtherLeader) + " 8",
                                            "EnumMembers " + std::to_string(kTable) + " 1",
                                            "DupAvatar 1",
                                            "SetAvatarPos 1 15,34 24x32",
                                            "DupAvatar 2",
                                            "SetAvatarPos 2 419,226 24x32"};
    EXPECT_EQ(sink.log, expected);
}

} // namespace
