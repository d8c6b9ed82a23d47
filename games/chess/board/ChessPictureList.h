#pragma once
// The chess board's 148 pictures ("GIFIMAGE" resources of the module) in the order of the game's
// picture list, and where each group starts in it.

#include <string>
#include <vector>

constexpr int kChessPictureCount = 148;
constexpr int kChessFirstPiecePicture = 2;  // square picture n is list entry n + 1
constexpr int kChessFirstOpponentLoss = 98; // the upper strip's slots 0 to 14
constexpr int kChessFirstOwnLoss = 113;     // the lower strip's slots 0 to 14
constexpr int kChessDeadNul = 128;
constexpr int kChessEmptyPicture = 129;
constexpr int kChessFirstDrawFace = 130;
constexpr int kChessFirstResignFace = 134;
constexpr int kChessOwnTurnMarker = 138;
constexpr int kChessOpponentTurnMarker = 139;
constexpr int kChessFirstSoundFace = 140;
constexpr int kChessFirstVisualFace = 144;

// The resource names, index = list position.
const std::vector<std::string>& ChessPictureNames();
