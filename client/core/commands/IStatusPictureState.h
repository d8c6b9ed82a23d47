#pragma once
// The status picture's state as the commands read it and show it for a moment: 0 waiting for a
// move, 1 in the room, 2 placed outside the room, 3 disconnected; 4 is not a picture state.

#include <cstdint>

class IStatusPictureState
{
public:
    virtual ~IStatusPictureState() = default;

    virtual uint32_t GetState() const = 0;
    // Paints a state's frame once; the next paint shows the state again.
    virtual void ShowState(int shown) = 0;
};
