#pragma once
// A board that records what the rules model asks of it, and small helpers that set up positions
// from FEN text and play moves by their engine names ("e2e4"), in both colours.

#include "games/chess/model/CChessModel.h"
#include "games/chess/perft/ChessFen.h"

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

class RecordingChessDisplay : public IChessBoardDisplay
{
public:
    void SquareSet(int, int, int32_t, bool) override { ++squareWrites; }
    void FinishAnimations() override {}
    void PlaySound(const char* name) override { sounds.push_back(name); }
    void ClearCapturedStrips() override { ++stripClears; }
    bool StartCaptureAnimation(const ChessCapture& capture) override
    {
        captures.push_back(capture);
        return visualEffects;
    }
    void OpenPromotionDialog() override { ++promotionDialogs; }
    void InvalidPieceId() override { ++invalidNotices; }

    bool visualEffects = false;
    int squareWrites = 0;
    int stripClears = 0;
    int promotionDialogs = 0;
    int invalidNotices = 0;
    std::vector<std::string> sounds;
    std::vector<ChessCapture> captures;
};

// The same position seen from the other colour: ranks reversed, colours, side to move, rights
// and the en-passant rank swapped. Takes placement, side, rights and en-passant square.
inline std::string MirroredFen(const std::string& fen)
{
    std::istringstream in(fen);
    std::string placement, side, rights, passed;
    in >> placement >> side >> rights >> passed;
    auto swapCase = [](char ch) {
        return char(std::isupper(static_cast<unsigned char>(ch)) ? std::tolower(ch) : std::toupper(ch));
    };
    std::string mirrored;
    for (size_t end = placement.size();;) {
        size_t slash = placement.rfind('/', end - 1);
        size_t start = slash == std::string::npos ? 0 : slash + 1;
        if (!mirrored.empty())
            mirrored += '/';
        for (size_t i = start; i < end; ++i)
            mirrored += swapCase(placement[i]);
        if (slash == std::string::npos)
            break;
        end = slash;
    }
    for (char& ch : rights)
        ch = ch == '-' ? ch : swapCase(ch);
    if (passed != "-")
        passed[1] = char('0' + 9 - (passed[1] - '0'));
    return mirrored + (side == "w" ? " b " : " w ") + rights + " " + passed;
}

// "e2e4" with its ranks reversed: "e7e5".
inline std::string MirroredMove(const std::string& name)
{
    std::string m = name;
    m[1] = char('0' + 9 - (m[1] - '0'));
    m[3] = char('0' + 9 - (m[3] - '0'));
    return m;
}

struct ChessNamedSquare
{
    int row;
    int column;
};

inline ChessNamedSquare SquareNamed(const std::string& name)
{
    return {'8' - name[1], name[0] - 'a'};
}

// The move by name as its record carries it: the piece on the first square, what stands on the
// second.
inline ChessMove MoveNamed(const CChessModel& model, const std::string& name)
{
    ChessNamedSquare from = SquareNamed(name.substr(0, 2)), to = SquareNamed(name.substr(2, 2));
    return ChessMove{from.row,
                     from.column,
                     to.row,
                     to.column,
                     AbsCode(model.Square(from.row, from.column)),
                     AbsCode(model.Square(to.row, to.column))};
}

// Applies the move as a receiving control does (with display).
inline void PlayNamed(CChessModel& model, const std::string& name)
{
    model.ApplyMove(MoveNamed(model, name), /*display=*/true, /*inputFlag=*/false);
}

inline ChessSide LoadFen(CChessModel& model, const std::string& fen)
{
    std::optional<ChessSide> side = LoadChessFen(model, fen);
    EXPECT_TRUE(side) << fen;
    return side.value_or(ChessSide::White);
}

// The legality a player's click asks: CanMove and not LeavesKingInCheck, for the side to move.
inline bool IsLegalNamed(CChessModel& model, ChessSide side, const std::string& name)
{
    ChessMove m = MoveNamed(model, name);
    return model.CanMove(side, m.piece, m.fromRow, m.fromColumn, m.toRow, m.toColumn, false) &&
           !model.LeavesKingInCheck(side, m.fromRow, m.fromColumn, m.toRow, m.toColumn);
}
