#pragma once
// What the board model asks of the board window when it places or removes a piece with show: the
// piece's picture goes to a location's stack slot, or is hidden. The model draws nothing itself.

#include <cstdint>

class ILorvexPieceDisplay
{
public:
    virtual ~ILorvexPieceDisplay() = default;

    // The piece (side 0 or 1, identity 0 to 14) now lies in the location's stack slot (1 to 15).
    virtual void PieceShown(int side, int32_t identity, int location, int slot) = 0;
    virtual void PieceHidden(int side, int32_t identity) = 0;
};
