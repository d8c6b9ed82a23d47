/*
 * Keeps a chain of dispatch contexts with g_current at its head: construction pushes, destruction
 * pops, so contexts must end in reverse order. Both steps also switch ZxPictureRef's buffer
 * factory to the place now at the head, or clear it if there is none.
 */
#include "lib/zx/place/ZxDispatchContext.h"

#include "lib/zx/ZxPictureRef.h"
#include "lib/zx/place/ZxPlace.h"

namespace {

ZxDispatchContext* g_current = nullptr;

void useBuffersOf(ZxPlace* place)
{
    // The factory keeps the bare pointer, so the place must outlive its context.
    if (place)
        ZxPictureRef::setBufferFactory([place] { return place->newBuffer(); });
    else
        ZxPictureRef::setBufferFactory({});
}

} // namespace

ZxDispatchContext::ZxDispatchContext(ZxPlace* place, ZxPlaceLink* link, ZxInMsg* message)
    : m_place(place), m_link(link), m_message(message), m_outer(g_current)
{
    g_current = this;
    useBuffersOf(place);
}

ZxDispatchContext::~ZxDispatchContext()
{
    g_current = m_outer;
    useBuffersOf(m_outer ? m_outer->m_place : nullptr);
}

ZxPlace* ZxDispatchContext::currentPlace()
{
    return g_current ? g_current->m_place : nullptr;
}

ZxPlaceLink* ZxDispatchContext::currentLink()
{
    return g_current ? g_current->m_link : nullptr;
}

ZxInMsg* ZxDispatchContext::currentMessage()
{
    return g_current ? g_current->m_message : nullptr;
}
