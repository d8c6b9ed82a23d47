/*
 * Converts between FEN text and a model's position. LoadChessFen splits the text into fields,
 * parses them into local values and changes the model once they are all accepted; ChessFenOf walks
 * the model in the same row order, black's back rank first. Both directions share
 * kFenPieceLetters, whose order must follow the piece codes. Castling needs a translation, because
 * FEN lists the rights still held while the model's flags record what has moved.
 */
#include "games/chess/perft/ChessFen.h"

#include <array>
#include <sstream>

namespace {

// The leading space fills index 0, the empty square, so K is 1, k is 2 and N is 7.
constexpr std::string_view kFenPieceLetters = " KkQqRrNnBbPp"; // index = piece code

int32_t CodeOfFenLetter(char letter)
{
    size_t at = kFenPieceLetters.find(letter, 1);
    return at == std::string_view::npos ? kChessEmpty : static_cast<int32_t>(at);
}

bool ReadPlacement(std::string_view text, std::array<int32_t, kChessSquares>& board)
{
    int row = 0, column = 0;
    for (char ch : text) {
        if (ch == '/') {
            // A rank must fill its eight columns before the slash: 4P3 counts 4, then 5, then 8.
            if (column != kChessColumns)
                return false;
            ++row;
            column = 0;
        } else if (ch >= '1' && ch <= '8') {
            column += ch - '0';
            if (column > kChessColumns)
                return false;
        } else {
            int32_t code = CodeOfFenLetter(ch);
            // The row and column tests come before the write below, so surplus ranks or pieces
            // cannot reach past the 64 squares.
            if (code == kChessEmpty || column >= kChessColumns || row >= kChessRows)
                return false;
            board[row * kChessColumns + column++] = code;
        }
    }
    return row == kChessRows - 1 && column == kChessColumns;
}

// Nothing means bad text, while "-" is a valid answer, kChessNoSquare. For "e3" the result is row
// 5, column 4.
std::optional<ChessSquare> ReadSquareName(std::string_view text)
{
    if (text == "-")
        return kChessNoSquare;
    if (text.size() != 2 || text[0] < 'a' || text[0] > 'h' || text[1] < '1' || text[1] > '8')
        return std::nullopt;
    return ChessSquare{'8' - text[1], text[0] - 'a'};
}

} // namespace

std::optional<ChessSide> LoadChessFen(CChessModel& model, std::string_view fen)
{
    std::istringstream in{std::string(fen)};
    // A text that ends early leaves the later strings as they are, so missing castling and
    // en-passant fields count as "-".
    std::string placement, side, castling = "-", enPassant = "-";
    in >> placement >> side >> castling >> enPassant;
    std::array<int32_t, kChessSquares> board{};
    std::optional<ChessSquare> passed = ReadSquareName(enPassant);
    if (!ReadPlacement(placement, board) || (side != "w" && side != "b") || !passed)
        return std::nullopt;
    auto has = [&](char right) { return castling.find(right) != std::string::npos; };
    model.SetInitialPosition();
    // Empty squares are written too, so no piece of the initial position remains.
    for (int i = 0; i < kChessSquares; ++i)
        model.SetSquare(i / kChessColumns, i % kChessColumns, board[i], true);
    // Without either right the king counts as moved. With "Kq" white's king and king-side rook are
    // unmoved and its queen-side rook counts as moved.
    model.SetCastlingFlags(ChessSide::White,
                           ChessCastlingFlags{!has('K') && !has('Q'), !has('K'), !has('Q')});
    model.SetCastlingFlags(ChessSide::Black,
                           ChessCastlingFlags{!has('k') && !has('q'), !has('k'), !has('q')});
    model.SetEnPassantSquare(*passed);
    return side == "w" ? ChessSide::White : ChessSide::Black;
}

std::string ChessFenOf(const CChessModel& model, ChessSide toMove)
{
    std::string fen;
    for (int row = 0; row < kChessRows; ++row) {
        int empty = 0;
        for (int column = 0; column < kChessColumns; ++column) {
            // A lifted piece is written as if it stood on its square.
            int32_t code = AbsCode(model.Square(row, column));
            if (code == kChessEmpty || code > kChessHighestCode) {
                ++empty;
                continue;
            }
            // The run of empty squares goes out before the piece that ends it; a run reaching the
            // row's end is written after the loop.
            if (empty)
                fen += char('0' + empty);
            empty = 0;
            fen += kFenPieceLetters[code];
        }
        if (empty)
            fen += char('0' + empty);
        if (row != kChessRows - 1)
            fen += '/';
    }
    fen += toMove == ChessSide::White ? " w " : " b ";
    std::string rights;
    const ChessCastlingFlags& white = model.CastlingFlags(ChessSide::White);
    const ChessCastlingFlags& black = model.CastlingFlags(ChessSide::Black);
    if (!white.kingMoved && !white.kingSideRookMoved)
        rights += 'K';
    if (!white.kingMoved && !white.queenSideRookMoved)
        rights += 'Q';
    if (!black.kingMoved && !black.kingSideRookMoved)
        rights += 'k';
    if (!black.kingMoved && !black.queenSideRookMoved)
        rights += 'q';
    fen += rights.empty() ? "-" : rights;
    ChessSquare passed = model.EnPassantSquare();
    fen += ' ';
    fen += passed == kChessNoSquare ? "-" : ChessSquareName(passed.row, passed.column);
    fen += " 0 1";
    return fen;
}
