#pragma once
// One place bound to a session channel under a 16-bit place handle.

#include "lib/tmbl/TmblObject.h"

#include <cstdint>

class ZxBoundPlace;
class ZxChannel;

class ZxPlaceLink : public TmblObject
{
public:
    ZxPlaceLink(uint16_t handle, ZxChannel* channel, ZxBoundPlace* place)
        : handle(handle), channel(channel), place(place)
    {
    }

    uint16_t handle;
    ZxChannel* channel;
    ZxBoundPlace* place;
};
