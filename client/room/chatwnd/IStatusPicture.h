#pragma once
// The status picture (CStatusPicture): where the local member stands in the current place.
// States: 0 waiting for a move, 1 in the room, 2 placed outside the room, 3 disconnected; 4 is
// not a picture state and changes nothing.

#include <cstdint>

class IStatusPicture
{
public:
    virtual ~IStatusPicture() = default;
    virtual void SetState(uint32_t state) = 0;
    virtual uint32_t GetState() const = 0;
    // The member is placed in the current place (state 1 or 2): member, seat, game and drag
    // commands require it.
    virtual bool IsActive() const = 0;
    // Paints a state's frame once; the next paint shows the state again.
    virtual void ShowState(int shown) = 0;
};
