// The movement rules of the chess model as small positions: castling, the pawns' double step and
// en passant, pins, mate, the side test and the path tests. Positions with white to move are also
// asked mirrored, for black, through the side parameter of the same kind of model.

#include "games/chess/model/CChessModel.h"

#include "platform/base/Trace.h"
#include "tests/games/chess/model/ChessModelFixture.h"

#include <gtest/gtest.h>

namespace {

// A model of the white side's control; black is asked through the side parameter.
struct BothColours
{
    // Written so that white is the side asked; the mirrored run derives black's position from it.
    const char* fen;
    std::vector<const char*> moves; // played before the question, alternately
    const char* question;           // a move of the side to move after them
    bool legal;
    const char* why;
};

// Asks each case twice, as written and with the position, moves and question mirrored, so "e1g1"
// also becomes "e8g8". The model keeps the white side's view in both runs; only the side argument
// changes. A rule that wrongly reads the local side instead of the argument therefore fails in the
// black run.
void CheckInBothColours(const BothColours& c)
{
    for (bool mirrored : {false, true}) {
        RecordingChessDisplay display;
        CChessModel model(&display, /*whiteSide=*/true);
        ChessSide side = LoadFen(model, mirrored ? MirroredFen(c.fen) : std::string(c.fen));
        for (const char* move : c.moves) {
            // Applied without asking the rules, so a mistyped move here is not refused but
            // silently changes the position. It is applied with display, which the en-passant
            // cases need, because only that path records the square passed over.
            PlayNamed(model, mirrored ? MirroredMove(move) : std::string(move));
            // The side flips with each move, so the question goes to whoever is to move after the
            // list. A case asking white therefore needs an even number of moves from a "w"
            // position and an odd number from a "b" position.
            side = OtherSide(side);
        }
        const std::string question = mirrored ? MirroredMove(c.question) : std::string(c.question);
        EXPECT_EQ(IsLegalNamed(model, side, question), c.legal)
            << c.why << (mirrored ? " (black)" : " (white)") << ": " << question;
    }
}

// The attack cases put a rook on an open column above e1, f1, g1, d1 or c1, the squares the king
// leaves, crosses or lands on; a rook on the b column attacks only b1, which the king never
// touches. In the cases with moves the king or rook returns to its square, or another rook reaches
// the corner, so the board looks ready for castling and only the remembered flags can refuse it.
TEST(ChessModelRules, Castling)
{
    const BothColours cases[] = {
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", {}, "e1g1", true, "king side with both squares empty"},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", {}, "e1c1", true, "queen side with three squares empty"},
        {"4k3/4r3/8/8/8/8/8/R3K2R w KQ -", {}, "e1g1", false, "king in check"},
        {"4k3/4r3/8/8/8/8/8/R3K2R w KQ -", {}, "e1c1", false, "king in check"},
        {"4k3/5r2/8/8/8/8/8/R3K2R w KQ -", {}, "e1g1", false, "passes an attacked square"},
        {"4k3/3r4/8/8/8/8/8/R3K2R w KQ -", {}, "e1c1", false, "passes an attacked square"},
        {"4k3/6r1/8/8/8/8/8/R3K2R w KQ -", {}, "e1g1", false, "lands on an attacked square"},
        {"2r1k3/8/8/8/8/8/8/R3K2R w KQ -", {}, "e1c1", false, "lands on an attacked square"},
        {"1r2k3/8/8/8/8/8/8/R3K2R w KQ -", {}, "e1c1", true, "the rook's neighbour may be attacked"},
        {"4k3/8/8/8/8/8/8/R3K1NR w KQ -", {}, "e1g1", false, "a square between is occupied"},
        {"4k3/8/8/8/8/8/8/RN2K2R w KQ -", {}, "e1c1", false, "the rook's neighbour is occupied"},
        {"4k3/8/8/8/8/8/8/R3K2R w KQ -",
         {"e1f1", "e8d8", "f1e1", "d8e8"},
         "e1g1",
         false,
         "the king has moved"},
        {"4k3/8/8/8/8/8/8/R3K2R w KQ -",
         {"e1f1", "e8d8", "f1e1", "d8e8"},
         "e1c1",
         false,
         "the king has moved"},
        {"4k3/8/8/8/8/8/8/R3K2R w KQ -",
         {"h1h2", "e8d8", "h2h1", "d8e8"},
         "e1g1",
         false,
         "that rook has moved"},
        {"4k3/8/8/8/8/8/8/R3K2R w KQ -",
         {"h1h2", "e8d8", "h2h1", "d8e8"},
         "e1c1",
         true,
         "the other rook moved"},
        {"4k3/8/8/8/8/8/8/R3K2B w KQ -", {}, "e1g1", false, "the corner holds no rook"},
        {"4k3/8/8/8/8/8/8/r3K2R w KQ -", {}, "e1c1", false, "the corner holds the other colour's rook"},
        {"4k3/8/8/8/7R/6n1/8/R3K2R b KQ -",
         {"g3h1", "h4h1", "e8d8"},
         "e1g1",
         false,
         "the rook was captured on its corner and another arrived later"},
        {"4k3/8/8/8/7R/6n1/8/R3K2R b KQ -",
         {"g3h1", "h4h1", "e8d8"},
         "e1c1",
         true,
         "a capture on the other corner"},
    };
    for (const BothColours& c : cases)
        CheckInBothColours(c);
}

// The single steps d7d6 and d6d5 leave the pawn where a double step would, so only the recorded
// en-passant square can tell the two apart. In the row case both the e5 and d5 pawns leave row 5,
// which opens the h5 rook's line to the king on a5; testing the capturing pawn alone would miss
// that.
TEST(ChessModelRules, PawnDoubleStepAndEnPassant)
{
    const BothColours cases[] = {
        {"4k3/8/8/8/8/8/4P3/4K3 w - -", {}, "e2e4", true, "double step over empty squares"},
        {"4k3/8/8/8/8/4n3/4P3/4K3 w - -", {}, "e2e4", false, "double step over an occupied square"},
        {"4k3/8/8/8/4n3/8/4P3/4K3 w - -", {}, "e2e4", false, "double step onto an occupied square"},
        {"4k3/8/8/8/4n3/8/4P3/4K3 w - -", {}, "e2e3", true, "single step before the blocked square"},
        {"4k3/8/8/8/8/4P3/8/4K3 w - -", {}, "e3e5", false, "double step away from the start row"},
        {"4k3/3p4/8/4P3/8/8/8/4K3 b - -", {"d7d5"}, "e5d6", true, "en passant right after the double step"},
        {"4k3/3p4/8/4P3/8/8/8/4K3 b - -",
         {"d7d5", "e1e2", "e8e7"},
         "e5d6",
         false,
         "en passant one move later"},
        {"4k3/3p4/8/4P3/8/8/8/4K3 b - -",
         {"d7d6", "e1e2", "d6d5"},
         "e5d6",
         false,
         "no en passant after two single steps"},
        {"8/3p4/8/K3P2r/8/8/8/4k3 b - -",
         {"d7d5"},
         "e5d6",
         false,
         "en passant that opens the row to the own king"},
        {"8/3p4/8/K3P3/8/8/8/4k3 b - -", {"d7d5"}, "e5d6", true, "en passant with the row closed"},
    };
    for (const BothColours& c : cases)
        CheckInBothColours(c);
}

// The en-passant square is the square passed over, for exactly one move of any kind, and only
// the application with display sets it.
TEST(ChessModelRules, EnPassantSquareLivesOneMove)
{
    RecordingChessDisplay display;
    CChessModel model(&display, /*whiteSide=*/true);
    LoadFen(model, "4k3/3p4/8/8/8/8/4P3/4K1N1 w - -");
    // The record is built once and applied twice, as the mover does: first without display, then
    // with it.
    ChessMove doubleStep = MoveNamed(model, "e2e4");
    model.ApplyMove(doubleStep, /*display=*/false, /*inputFlag=*/true);
    EXPECT_EQ(model.EnPassantSquare(), kChessNoSquare) << "set on the display path only";
    model.ApplyMove(doubleStep, /*display=*/true, /*inputFlag=*/true);
    // The square passed over and not the one reached: e3 is row 8 - 3 = 5, column 4. For black's
    // d7d5 below it is d6, (2, 3).
    EXPECT_EQ(model.EnPassantSquare(), (ChessSquare{5, 4}));
    PlayNamed(model, "e8f8");
    EXPECT_EQ(model.EnPassantSquare(), kChessNoSquare) << "a king move ends it";
    // A quiet white move, so that black is to move again for its own double step.
    PlayNamed(model, "g1f3");
    PlayNamed(model, "d7d5");
    EXPECT_EQ(model.EnPassantSquare(), (ChessSquare{2, 3}));
    PlayNamed(model, "f3g5");
    EXPECT_EQ(model.EnPassantSquare(), kChessNoSquare) << "a knight move ends it";
}

// The capture removes the passed pawn, counts as a captured pawn and sounds "WAV_DIE"; the
// self-check test removes it too while the capturing pawn is lifted (stored negative).
TEST(ChessModelRules, EnPassantCapture)
{
    RecordingChessDisplay display;
    CChessModel model(&display, /*whiteSide=*/true);
    LoadFen(model, "8/3p4/8/K3P2r/8/8/8/4k3 b - -");
    PlayNamed(model, "d7d5");
    // The question is asked with the pawn lifted, as it is during a click, so the self-check test
    // has to work with a negative code on the from square.
    model.LiftPiece(3, 4, kChessWhitePawn);
    // The test tries the capture on the board and then restores it. The two checks after it make
    // sure that neither the lifted pawn nor the passed pawn is changed by the refusal.
    EXPECT_EQ(model.LeavesKingInCheck(ChessSide::White, 3, 4, 2, 3), 1) << "the row to a5 opens";
    EXPECT_EQ(model.Square(3, 4), -kChessWhitePawn) << "still lifted";
    EXPECT_EQ(model.Square(3, 3), kChessBlackPawn) << "put back after the test";

    // The same position without the h5 rook: row 5 still opens, but nothing attacks along it, so
    // the capture is allowed.
    LoadFen(model, "8/3p4/8/K3P3/8/8/8/4k3 b - -");
    PlayNamed(model, "d7d5");
    model.LiftPiece(3, 4, kChessWhitePawn);
    EXPECT_EQ(model.LeavesKingInCheck(ChessSide::White, 3, 4, 2, 3), 0);
    // Drops whatever the moves before have sounded, so that the list compared at the end holds the
    // capture alone.
    display.sounds.clear();
    // The captured code is empty because d6, the target, is empty. The model has to find the
    // victim from its en-passant square, which the preceding d7d5 set.
    model.ApplyMove(ChessMove{3, 4, 2, 3, kChessWhitePawn, kChessEmpty}, /*display=*/true,
                    /*inputFlag=*/true);
    EXPECT_EQ(model.Square(3, 3), kChessEmpty) << "the passed pawn is taken";
    EXPECT_EQ(model.Square(2, 3), kChessWhitePawn);
    EXPECT_EQ(model.Square(3, 4), kChessEmpty);
    EXPECT_EQ(model.LiftedCode(), 0);
    ASSERT_EQ(display.captures.size(), 1u);
    const ChessCapture& capture = display.captures[0];
    // The capture square is (3, 3), d5, where the taken pawn stood, and not the target d6; an
    // animation started from the target would begin on the wrong square.
    EXPECT_EQ(
        (std::vector<int>{capture.fromRow, capture.fromColumn, capture.captureRow, capture.captureColumn}),
        (std::vector<int>{3, 4, 3, 3}));
    EXPECT_EQ(capture.code, kChessBlackPawn);
    EXPECT_EQ(capture.strip, kChessOpponentLossStrip);
    EXPECT_EQ(model.CaptureCounters().CountOf(kChessOpponentLossStrip, kChessBlackPawn), 1);
    EXPECT_EQ(display.sounds, (std::vector<std::string>{"WAV_DIE"}));
}

// A pinned piece may not leave the line; the refused question leaves it lifted.
TEST(ChessModelRules, PinnedPieceIsRefusedAndStaysLifted)
{
    RecordingChessDisplay display;
    CChessModel model(&display, /*whiteSide=*/true);
    // The bishop on e2 is the only piece between the e7 rook and the king on e1.
    LoadFen(model, "4k3/4r3/8/8/8/8/4B3/4K3 w - -");
    model.LiftPiece(6, 4, kChessWhiteBishop);
    // CanMove judges only how the piece moves, so the diagonal step to d3 passes; the pin shows
    // only in LeavesKingInCheck. A caller has to ask both before it plays a move.
    EXPECT_EQ(model.CanMove(ChessSide::White, kChessWhiteBishop, 6, 4, 5, 3, false), 1);
    EXPECT_EQ(model.LeavesKingInCheck(ChessSide::White, 6, 4, 5, 3), 1);
    EXPECT_EQ(model.Square(6, 4), -kChessWhiteBishop);
    EXPECT_EQ(model.Square(5, 3), kChessEmpty);
    EXPECT_EQ(model.LiftedCode(), kChessWhiteBishop);
    EXPECT_EQ(model.LiftedSquare(), (ChessSquare{6, 4}));
    EXPECT_EQ(model.HasLegalMove(ChessSide::White), 1) << "the king can still move";
}

// HasLegalMove answers 1 when a move exists and 2 for the three mates here. In the fifth position
// the king on h8 is shut in by its own rook and pawns, yet the answer is 1 because those pieces
// can move, so looking at the king alone is not enough.
TEST(ChessModelRules, LegalMovesOfTheStartAndOfMate)
{
    struct Case
    {
        const char* fen;
        ChessSide side;
        int hasLegalMove;
    };
    const Case cases[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", ChessSide::White, 1},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", ChessSide::Black, 1},
        {"rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq -", ChessSide::White, 2},
        {"rnbqkbnr/ppppp2p/5p2/6pQ/4P3/8/PPPP1PPP/RNB1KBNR b KQkq -", ChessSide::Black, 2},
        {"6rk/6pp/8/8/8/8/8/K5R1 b - -", ChessSide::Black, 1},
        {"R5k1/5ppp/8/8/8/8/8/K7 b - -", ChessSide::Black, 2},
    };
    // The answer must follow the side argument and not the model's own view, so every position is
    // asked in both. The side comes from the table and not from the FEN; the second row asks black
    // where white is to move.
    for (bool whiteSide : {true, false}) {
        for (const Case& c : cases) {
            RecordingChessDisplay display;
            CChessModel model(&display, whiteSide);
            LoadFen(model, c.fen);
            EXPECT_EQ(model.HasLegalMove(c.side), c.hasLegalMove) << c.fen << " white side " << whiteSide;
            // A mate also needs check, so the other side must be giving it.
            if (c.hasLegalMove == 2) {
                EXPECT_EQ(model.GivesCheck(OtherSide(c.side)), 1) << c.fen;
            }
        }
    }
}

TEST(ChessModelRules, SetInitialPositionForEitherView)
{
    for (bool whiteSide : {true, false}) {
        RecordingChessDisplay display;
        CChessModel model(&display, whiteSide);
        // Loads leftovers first, a position without castling rights and with an en-passant square,
        // so that the checks below show the set-up clearing them and not merely a new model's
        // defaults.
        LoadFen(model, "4k3/8/8/8/8/8/8/R3K2R w - e3");
        model.SetInitialPosition();
        // Row 0 is black's back rank and row 7 white's, in plain numbers so that a change of the
        // code values shows here. Within one kind white has the odd code and black the next even
        // one, such as 5 and 6 for the rooks.
        const int32_t backRanks[2][8] = {{6, 8, 10, 4, 2, 10, 8, 6}, {5, 7, 9, 3, 1, 9, 7, 5}};
        for (int column = 0; column < kChessColumns; ++column) {
            EXPECT_EQ(model.Square(0, column), backRanks[0][column]);
            EXPECT_EQ(model.Square(1, column), kChessBlackPawn);
            for (int row = 2; row <= 5; ++row)
                EXPECT_EQ(model.Square(row, column), kChessEmpty);
            EXPECT_EQ(model.Square(6, column), kChessWhitePawn);
            EXPECT_EQ(model.Square(7, column), backRanks[1][column]);
        }
        // The board is the same for both views; only which king counts as the own one changes.
        EXPECT_EQ(model.OwnKingSquare(), whiteSide ? (ChessSquare{7, 4}) : (ChessSquare{0, 4}));
        EXPECT_EQ(model.OpponentKingSquare(), whiteSide ? (ChessSquare{0, 4}) : (ChessSquare{7, 4}));
        EXPECT_EQ(model.CastlingFlags(ChessSide::White), ChessCastlingFlags{});
        EXPECT_EQ(model.CastlingFlags(ChessSide::Black), ChessCastlingFlags{});
        EXPECT_EQ(model.EnPassantSquare(), kChessNoSquare);
        // A lower bound, since any clearing done while the FEN was loaded is counted as well.
        EXPECT_GE(display.stripClears, 1);
    }
}

// A lifted piece is stored negative; it stays its side's piece.
TEST(ChessModelRules, SideTestReadsTheAbsoluteCode)
{
    struct Case
    {
        bool whiteSide;
        int32_t code;
        bool own;
    };
    // Each sign is tried for own and foreign pieces, because a test on the raw code would misjudge
    // a piece while it is lifted. The empty square belongs to neither side, so it is false in both
    // views.
    const Case cases[] = {
        {true, kChessWhitePawn, true},    {true, -kChessWhitePawn, true}, {true, kChessBlackPawn, false},
        {true, -kChessBlackKing, false},  {false, kChessBlackRook, true}, {false, -kChessBlackRook, true},
        {false, -kChessWhiteKing, false}, {false, kChessEmpty, false},    {true, kChessEmpty, false},
    };
    for (const Case& c : cases) {
        RecordingChessDisplay display;
        CChessModel model(&display, c.whiteSide);
        EXPECT_EQ(model.IsOwnSide(c.code), c.own) << c.whiteSide << " " << c.code;
    }
}

// Row tests take the row and then two columns, column tests the column and then two rows, and
// diagonal tests two full squares. Both directions are asked, since the walk has to step down as
// well as up.
TEST(ChessModelRules, PathTestsLookStrictlyBetweenTheEnds)
{
    RecordingChessDisplay display;
    CChessModel model(&display);
    LoadFen(model, "4k3/8/8/8/3p4/8/8/R2n3K w - -");
    struct Case
    {
        const char* what;
        int result;
        int clear;
    };
    // The calls run while the table is built, so the position must be loaded before it. The
    // blockers are the pieces on d1 and d4: columns 0 to 3 of row 7 end on d1 and are clear, 0 to
    // 4 cross it and are not. The diagonal from (1, 0) to (4, 3) likewise ends on d4 and is clear.
    const Case cases[] = {
        {"row a1-c1", model.IsRowPathClear(7, 0, 2), 1},
        {"row a1-d1 (the end may be occupied)", model.IsRowPathClear(7, 0, 3), 1},
        {"row a1-e1", model.IsRowPathClear(7, 0, 4), 0},
        {"row h1-a1", model.IsRowPathClear(7, 7, 0), 0},
        {"row h1-e1", model.IsRowPathClear(7, 7, 4), 1},
        {"column d1-d8", model.IsColumnPathClear(3, 7, 0), 0},
        {"column d8-d5", model.IsColumnPathClear(3, 0, 3), 1},
        {"column d8-d3", model.IsColumnPathClear(3, 0, 5), 0},
        {"diagonal a1-h8 over d4", model.IsDiagonalPathClear(7, 0, 0, 7), 0},
        {"diagonal h8-e5", model.IsDiagonalPathClear(0, 7, 3, 4), 1},
        {"diagonal g1-a7", model.IsDiagonalPathClear(7, 6, 1, 0), 0},
        {"diagonal a7-e3 (the far end)", model.IsDiagonalPathClear(1, 0, 4, 3), 1},
        {"neighbours", model.IsDiagonalPathClear(4, 3, 5, 4), 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, c.clear) << c.what;
}

// A code outside 1 to 12 is no piece: refused, with a notice that does not block and a trace.
TEST(ChessModelRules, InvalidPieceCodeIsRefusedWithANotice)
{
    std::vector<std::string> traces;
    // The callback holds a reference to the local list, so it must be removed before this test
    // returns.
    win::trace::SetCallback([&](std::string_view line) { traces.emplace_back(line); });
    RecordingChessDisplay display;
    CChessModel model(&display);
    model.SetInitialPosition();
    // -3 is refused although a lifted piece is stored that way: CanMove expects the absolute code,
    // and callers convert what they read from the board.
    for (int32_t code : {0, 13, -3, 99})
        EXPECT_EQ(model.CanMove(ChessSide::White, code, 4, 4, 3, 4, false), 0) << code;
    EXPECT_EQ(display.invalidNotices, 4);
    // Comes before the ASSERT below, which leaves the function when it fails and would otherwise
    // keep a callback that refers to a destroyed list.
    win::trace::SetNone();
    ASSERT_EQ(traces.size(), 4u);
    EXPECT_NE(traces[0].find("Invalid piece ID !"), std::string::npos);
}

} // namespace
