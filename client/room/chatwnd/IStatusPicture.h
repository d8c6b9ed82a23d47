#pragma once
// The status picture (CStatusPicture): where the local member stands in the current place, with
// the state the commands read (4 is not a picture state and changes nothing when set).

#include "client/core/commands/IStatusPictureState.h"

#include <cstdint>

class IStatusPicture : public IStatusPictureState
{
public:
    virtual void SetState(uint32_t state) = 0;
    // The member is placed in the current place (state 1 or 2): member, seat, game and drag
    // commands require it.
    virtual bool IsActive() const = 0;
};
