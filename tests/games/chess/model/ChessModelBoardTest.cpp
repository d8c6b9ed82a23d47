// How the chess model changes its board: move records, castling's rook, captures with their
// counters and strip slots, promotion and the gives-check flag of the mover's first application.

#include "games/chess/model/CChessModel.h"

#include "tests/games/chess/model/ChessModelFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

// One counters object runs through the whole table, so each expected slot depends on the rows
// above it, and moving or removing a row changes the answers after it. Slots go by kind and not by
// colour: the white rook gets slot 2 because a black rook already took slot 1.
TEST(ChessModelBoard, CaptureCountersAndStripSlots)
{
    struct Case
    {
        int32_t code;
        // Empty for codes that have no place on a strip: the king, the empty square and 13, which
        // is past the last piece code.
        std::optional<int> slot;
    };
    // One strip's captures in order: a third rook (after a promotion) still shows slot 2, a
    // second queen slot 0 again, a ninth pawn the last pawn slot.
    const Case cases[] = {
        {kChessBlackQueen, 0},       {kChessBlackQueen, 0},
        {kChessBlackRook, 1},        {kChessWhiteRook, 2},
        {kChessBlackRook, 2},        {kChessBlackKnight, 3},
        {kChessBlackKnight, 4},      {kChessBlackKnight, 4},
        {kChessBlackBishop, 5},      {kChessBlackBishop, 6},
        {kChessBlackPawn, 7},        {kChessBlackPawn, 8},
        {kChessBlackPawn, 9},        {kChessBlackPawn, 10},
        {kChessBlackPawn, 11},       {kChessBlackPawn, 12},
        {kChessBlackPawn, 13},       {kChessBlackPawn, 14},
        {kChessBlackPawn, 14},       {kChessBlackKing, std::nullopt},
        {kChessEmpty, std::nullopt}, {13, std::nullopt},
    };
    ChessCaptureCounters counters;
    for (const Case& c : cases)
        EXPECT_EQ(counters.Count(kChessOpponentLossStrip, c.code), c.slot) << c.code;
    EXPECT_EQ(counters.CountOf(kChessOpponentLossStrip, kChessBlackRook), 2);
    // Nine black pawns were counted above, yet the answer is 8: the count stops at the number of
    // pawn slots, 7 to 14.
    EXPECT_EQ(counters.CountOf(kChessOpponentLossStrip, kChessBlackPawn), 8);
    EXPECT_EQ(counters.CountOf(kChessOwnLossStrip, kChessBlackPawn), 0) << "the strips count apart";
    // After the reset a rook gets slot 1 again; without it this one would be a further rook and
    // get slot 2.
    counters.Reset();
    EXPECT_EQ(counters.Count(kChessOpponentLossStrip, kChessBlackRook), 1);
}

// The strip is chosen by the side test: the local side's losses go to its own strip.
TEST(ChessModelBoard, CaptureGoesToTheLosingSidesStrip)
{
    // The same two captures are played for either local side, so the strips must swap while codes
    // and slots stay the same.
    for (bool whiteSide : {true, false}) {
        RecordingChessDisplay display;
        CChessModel model(&display, whiteSide);
        LoadFen(model, "4k3/8/8/8/3p4/2N5/8/4K3 b - -");
        PlayNamed(model, "d4c3"); // the pawn takes the knight
        // The display is kept across this second load, so its list grows to two captures. The
        // second victim is of another kind than the first, so its slot 7, the first pawn slot,
        // does not depend on the knight counted before.
        LoadFen(model, "4k3/8/3p4/8/4N3/8/8/4K3 w - -");
        PlayNamed(model, "e4d6"); // the knight takes the pawn
        ASSERT_EQ(display.captures.size(), 2u);
        EXPECT_EQ(display.captures[0].code, kChessWhiteKnight);
        EXPECT_EQ(display.captures[0].strip, whiteSide ? kChessOwnLossStrip : kChessOpponentLossStrip);
        EXPECT_EQ(display.captures[0].slot, 3);
        EXPECT_EQ(display.captures[1].code, kChessBlackPawn);
        EXPECT_EQ(display.captures[1].strip, whiteSide ? kChessOpponentLossStrip : kChessOwnLossStrip);
        EXPECT_EQ(display.captures[1].slot, 7);
    }
}

// A peer's move that takes a king is applied as it comes; the capture is not counted and both
// squares are shown from the board at once.
TEST(ChessModelBoard, CapturedKingIsNotCounted)
{
    RecordingChessDisplay display;
    // With effects on, a counted capture would ask for an animation, so the empty capture list
    // below shows that the king never got that far.
    display.visualEffects = true;
    CChessModel model(&display);
    LoadFen(model, "4k3/8/8/8/8/8/8/4K2R w - -");
    // Rows count down from rank 8, so (7, 7) is h1 and (0, 7) is h8. This quiet move brings the
    // rook onto the king's row; the next record then takes the king on (0, 4), e8.
    model.ApplyMove(ChessMove{7, 7, 0, 7, kChessWhiteRook, kChessEmpty}, true, false);
    const int writes = display.squareWrites;
    model.ApplyMove(ChessMove{0, 7, 0, 4, kChessWhiteRook, kChessBlackKing}, true, false);
    EXPECT_EQ(display.invalidNotices, 1);
    EXPECT_TRUE(display.captures.empty()) << "no animation";
    EXPECT_EQ(model.Square(0, 4), kChessWhiteRook);
    EXPECT_GE(display.squareWrites - writes, 5) << "both squares drawn again after the three writes";
}

// The record names only the king's two squares; the model has to move the rook itself. The same
// record is applied twice, first without and then with display, as a mover does, and after the
// pair the rook must stand exactly once, beside the king.
TEST(ChessModelBoard, CastlingMovesTheRook)
{
    struct Case
    {
        const char* fen;
        const char* move;
        int row;
        int rookFrom;
        int rookTo;
        int32_t rook;
    };
    // The king side takes the rook from column 7 to 5, the queen side from column 0 to 3, in row 7
    // for white and row 0 for black. For "e1g1" the king ends on (7, 6) and the rook on (7, 5).
    const Case cases[] = {
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", "e1g1", 7, 7, 5, kChessWhiteRook},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", "e1c1", 7, 0, 3, kChessWhiteRook},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq -", "e8g8", 0, 7, 5, kChessBlackRook},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq -", "e8c8", 0, 0, 3, kChessBlackRook},
    };
    for (const Case& c : cases) {
        RecordingChessDisplay display;
        CChessModel model(&display);
        ChessSide side = LoadFen(model, c.fen);
        // Built once, before either application: MoveNamed reads the piece from the board, so
        // asking again after the king has left its square would give the code of an empty square.
        ChessMove move = MoveNamed(model, c.move);
        model.ApplyMove(move, false, true);
        model.ApplyMove(move, true, true);
        EXPECT_EQ(model.Square(c.row, c.rookFrom), kChessEmpty) << c.move;
        EXPECT_EQ(model.Square(c.row, c.rookTo), c.rook) << c.move;
        EXPECT_EQ(model.KingSquare(side), (ChessSquare{move.toRow, move.toColumn})) << c.move;
        EXPECT_TRUE(model.CastlingFlags(side).kingMoved) << c.move;
        // The FEN grants all four rights, so the side that did not castle must still have its
        // untouched default flags.
        EXPECT_EQ(model.CastlingFlags(OtherSide(side)), ChessCastlingFlags{}) << c.move;
    }
}

// A piece code carries its colour, so one choice gives two codes, picked by the side argument
// alone; no model or board is involved.
TEST(ChessModelBoard, PromotionCodes)
{
    struct Case
    {
        ChessPromotionChoice choice;
        int32_t white;
        int32_t black;
    };
    const Case cases[] = {
        {ChessPromotionChoice::Queen, kChessWhiteQueen, kChessBlackQueen},
        {ChessPromotionChoice::Rook, kChessWhiteRook, kChessBlackRook},
        {ChessPromotionChoice::Knight, kChessWhiteKnight, kChessBlackKnight},
        {ChessPromotionChoice::Bishop, kChessWhiteBishop, kChessBlackBishop},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PromotionCode(c.choice, ChessSide::White), c.white);
        EXPECT_EQ(PromotionCode(c.choice, ChessSide::Black), c.black);
    }
}

// The promotion dialog opens on the display pass: at once after a quiet move, after the capture
// animation for a capture (at once without visual effects).
TEST(ChessModelBoard, PromotionDialogOpensAfterTheMoveIsShown)
{
    struct Case
    {
        const char* move;
        bool visualEffects;
        // Counted after the application with display and before OnCaptureAnimationDone is called;
        // 0 means that the dialog still waits for the animation.
        int dialogsBeforeAnimationEnds;
    };
    const Case cases[] = {{"b7b8", true, 1}, {"b7a8", true, 0}, {"b7a8", false, 1}, {"b7b8", false, 1}};
    for (const Case& c : cases) {
        RecordingChessDisplay display;
        // StartCaptureAnimation returns this value, which tells the model whether an animation is
        // running. With true it holds the dialog back until OnCaptureAnimationDone; with false
        // nobody would report an end, so it has to open the dialog at once.
        display.visualEffects = c.visualEffects;
        CChessModel model(&display);
        LoadFen(model, "n3k3/1P6/8/8/8/8/8/4K3 w - -");
        ChessMove move = MoveNamed(model, c.move);
        // The promotion is marked before the first application because both passes depend on it;
        // the pass without display must leave it pending for the pass with display.
        model.SetPromotionPending(move.toRow, move.toColumn);
        model.ApplyMove(move, false, true);
        EXPECT_EQ(display.promotionDialogs, 0) << c.move << ": not without display";
        model.ApplyMove(move, true, true);
        EXPECT_EQ(display.promotionDialogs, c.dialogsBeforeAnimationEnds) << c.move << " " << c.visualEffects;
        // Plays the display's part and reports each animation as finished. For "b7a8" with effects
        // this raises the dialog count from 0 to 1; for the quiet "b7b8" the list is empty and
        // nothing is reported.
        for (const ChessCapture& capture : display.captures)
            if (c.visualEffects)
                model.OnCaptureAnimationDone(capture);
        EXPECT_EQ(display.promotionDialogs, 1) << c.move << " " << c.visualEffects;
        EXPECT_FALSE(model.PromotionPending());
    }
}

// The mover's first application (without display) gives the check flag; not with display, not
// for a receiver, not while a quiet move leaves a promotion to choose.
TEST(ChessModelBoard, GivesCheckFlagOfTheMoversFirstApplication)
{
    struct Case
    {
        const char* fen;
        const char* move;
        bool promotion;
        bool display;
        bool inputFlag;
        int flag;
    };
    // The first three rows play the same checking move, a1a8 along row 8 to e8, and differ only in
    // the two arguments, so they isolate the conditions for the flag. In the last row the pawn's
    // move is a capture, so the pending choice does not suppress the flag, and the d1 rook attacks
    // d8 along the open column.
    const Case cases[] = {
        {"4k3/8/8/8/8/8/8/R3K3 w - -", "a1a8", false, false, true, 1},
        {"4k3/8/8/8/8/8/8/R3K3 w - -", "a1a8", false, true, true, 0},
        {"4k3/8/8/8/8/8/8/R3K3 w - -", "a1a8", false, false, false, 0},
        {"4k3/8/8/8/8/8/8/R3K3 w - -", "a1a7", false, false, true, 0},
        {"r3k3/8/8/8/8/8/8/R3K3 w - -", "a1a8", false, false, true, 1},
        {"4k3/8/8/8/8/8/8/R3K3 b - -", "e8e7", false, false, true, 0},
        {"3k4/P7/8/8/8/8/8/1R2K3 w - -", "a7a8", true, false, true, 0},
        {"1n1k4/P7/8/8/8/8/8/3RK3 w - -", "a7b8", true, false, true, 1},
    };
    for (const Case& c : cases) {
        RecordingChessDisplay display;
        CChessModel model(&display, /*whiteSide=*/true);
        LoadFen(model, c.fen);
        ChessMove move = MoveNamed(model, c.move);
        if (c.promotion)
            model.SetPromotionPending(move.toRow, move.toColumn);
        EXPECT_EQ(model.ApplyMove(move, c.display, c.inputFlag), c.flag) << c.fen << " " << c.move;
    }
}

// Squares and codes come from peers' records: nothing reaches outside the 64 squares, and no code
// beyond ±12 is stored.
TEST(ChessModelBoard, WritesOffTheBoardOrOfBadCodesChangeNothing)
{
    struct Case
    {
        int row;
        int column;
        int32_t code;
    };
    // The first four rows pair a valid code with a square just off one edge; the last three pair a
    // valid square with a bad code. INT32_MIN has no positive counterpart in 32 bits, so a range
    // test that first negates the code would overflow on it.
    const Case cases[] = {{8, 0, 5},  {0, 8, 5},   {-1, 3, 5},       {3, -1, 5},
                          {3, 3, 13}, {3, 3, -13}, {3, 3, INT32_MIN}};
    for (const Case& c : cases) {
        RecordingChessDisplay display;
        CChessModel model(&display);
        model.SetInitialPosition();
        // Taken after the set-up, which writes squares of its own, so that only the two refused
        // calls are measured.
        const int writes = display.squareWrites;
        model.SetSquare(c.row, c.column, c.code, true);
        model.LiftPiece(c.row, c.column, c.code);
        EXPECT_EQ(display.squareWrites, writes) << c.row << " " << c.column << " " << c.code;
        EXPECT_EQ(model.Square(3, 3), kChessEmpty);
    }
}

// Entry 0 does not reach the move; entries 1 to 4 are the squares, 5 the piece and 6 the captured
// code. Seven entries are therefore enough and six are not. Coordinates must lie in 0 to 7 and
// both codes in -12 to 12, so a lifted piece's negative code is accepted.
TEST(ChessModelBoard, MoveRecordReader)
{
    struct Case
    {
        std::vector<int32_t> entries;
        bool read;
    };
    const Case cases[] = {
        {{0, 6, 4, 4, 4, 11, 0, 0}, true},    {{0, 6, 4, 4, 4, 11, 0}, true},
        {{0, 6, 4, 4, 4, 11}, false},         {{0, 8, 4, 4, 4, 11, 0, 0}, false},
        {{0, 6, -1, 4, 4, 11, 0, 0}, false},  {{0, 6, 4, 4, 8, 11, 0, 0}, false},
        {{0, 6, 4, 4, 4, 13, 0, 0}, false},   {{0, 6, 4, 4, 4, -12, -12, 0}, true},
        {{0, 6, 4, 4, 4, 11, -13, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadChessMoveRecord(c.entries).has_value(), c.read) << ::testing::PrintToString(c.entries);
    // Entries 1 to 6 all differ, so two fields read in the wrong order would show.
    std::optional<ChessMove> move = ReadChessMoveRecord(std::vector<int32_t>{1, 1, 2, 3, 4, 12, 7, 0});
    // Must stop the test when it fails, since the lines below dereference the optional.
    ASSERT_TRUE(move);
    EXPECT_EQ((std::array<int32_t, 6>{move->fromRow, move->fromColumn, move->toRow, move->toColumn,
                                      move->piece, move->captured}),
              (std::array<int32_t, 6>{1, 2, 3, 4, 12, 7}));
}

} // namespace
