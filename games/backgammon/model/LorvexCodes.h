#pragma once
// The board's locations, the two sides and the small codes the rules and the move record share.

#include <cstdint>

constexpr int kLorvexPoints = 24; // locations 0 to 23
constexpr int kLorvexLocations = 30;
constexpr int kLorvexPiecesPerSide = 15;
constexpr int kLorvexNoLocation = -1;

enum LorvexLocation : int
{
    kLorvexBar0 = 24,
    kLorvexBar1 = 25,
    kLorvexStartTray0 = 26,
    kLorvexStartTray1 = 27,
    kLorvexBorneOff0 = 28,
    kLorvexBorneOff1 = 29,
};

// Side 0 counts positive and moves up the points, side 1 negative and down; a viewer (side 2)
// computes as side 0.
constexpr int kLorvexViewer = 2;

constexpr bool IsLorvexPoint(int location)
{
    return location >= 0 && location < kLorvexPoints;
}
constexpr bool IsLorvexLocation(int location)
{
    return location >= 0 && location < kLorvexLocations;
}
constexpr bool IsLorvexIdentity(int32_t identity)
{
    return identity >= 0 && identity < kLorvexPiecesPerSide;
}
constexpr int LorvexDirection(int side)
{
    return side == 1 ? -1 : 1;
}
constexpr int LorvexBarOf(int side)
{
    return side == 1 ? kLorvexBar1 : kLorvexBar0;
}
constexpr int LorvexStartTrayOf(int side)
{
    return side == 1 ? kLorvexStartTray1 : kLorvexStartTray0;
}
constexpr int LorvexBorneOffOf(int side)
{
    return side == 1 ? kLorvexBorneOff1 : kLorvexBorneOff0;
}
// The side whose pieces a signed count or slot holds.
constexpr int LorvexSideOfCount(int32_t count)
{
    return count < 0 ? 1 : 0;
}

// Doublet state: a roll of 1 and 2 is being played (a doublet is chosen next), or the chosen
// doublet is (a further roll follows).
enum LorvexDoubletState : int32_t
{
    kLorvexNoDoublet = 0,
    kLorvexOneTwoPlaying = 1,
    kLorvexChosenDoubletPlaying = 2,
};

// CTrelvGame::Occupancy, seen from the local side.
enum class LorvexOccupancy : int
{
    Empty = 0,
    Own = 1,
    Blocked = 2, // two or more opposing pieces
    Blot = 3,    // exactly one opposing piece
};

// CTrelvGame::CanMove's answer.
enum LorvexMoveKind : int32_t
{
    kLorvexMoveRefused = 0,
    kLorvexPlainMove = 1,
    kLorvexHitMove = 2,
};

// Word 11 of a move record; 2 to 4 are also CTrelvGame::GameResultKind.
enum LorvexMoveEnd : int32_t
{
    kLorvexMoverGoesOn = 0,
    kLorvexTurnOver = 1,
    kLorvexSingleGame = 2,
    kLorvexGammon = 3,
    kLorvexTripleGame = 4,
};
