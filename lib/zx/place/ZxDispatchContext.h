#pragma once
// The operation being dispatched: its link, its message and the place it is for. Process-wide
// (everything runs on the user-interface thread), saved and restored around each dispatch so
// that a handler that causes another dispatch leaves the outer one intact. While a place's
// operation is dispatched, received pictures are made by that place's buffer factory.

#include <cstdint>

class ZxInMsg;
class ZxPlace;
class ZxPlaceLink;

class ZxDispatchContext
{
public:
    ZxDispatchContext(ZxPlace* place, ZxPlaceLink* link, ZxInMsg* message);
    ~ZxDispatchContext();
    ZxDispatchContext(const ZxDispatchContext&) = delete;
    ZxDispatchContext& operator=(const ZxDispatchContext&) = delete;

    // The current operation's; null outside a dispatch.
    static ZxPlace* currentPlace();
    static ZxPlaceLink* currentLink();
    static ZxInMsg* currentMessage();

private:
    ZxPlace* m_place;
    ZxPlaceLink* m_link;
    ZxInMsg* m_message;
    ZxDispatchContext* m_outer;
};
