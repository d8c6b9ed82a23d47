/*
 * Passes the events of a non-blocking, bulk-reading socket on to its owner. Each hook tests the
 * owner first, because setOwner can set it to null while events may still come; these are then
 * dropped.
 */
#include "lib/zx/ZxSessionSocket.h"

#include "lib/zx/ZxSessionSocketOwner.h"

ZxSessionSocket::ZxSessionSocket(ZxSessionSocketOwner* owner, uint32_t& error)
    : TmblSocket(/*blocking=*/false, error, kOptions, /*bulkRead=*/true), m_owner(owner)
{
}

void ZxSessionSocket::addressesResolved(TmblList& addresses)
{
    if (m_owner)
        m_owner->addressesResolved(addresses);
}

void ZxSessionSocket::resolveFailed(uint32_t code)
{
    if (m_owner)
        m_owner->resolveFailed(code);
}

void ZxSessionSocket::connectFailed(uint32_t code)
{
    if (m_owner)
        m_owner->connectFailed(code);
}

// The bytes go on as given, with no copy made here.
void ZxSessionSocket::messageReceived(uint32_t length, const uint8_t* bytes)
{
    if (m_owner)
        m_owner->messageReceived(length, bytes);
}

void ZxSessionSocket::broken(uint32_t code)
{
    if (m_owner)
        m_owner->broken(code);
}

void ZxSessionSocket::eventDone()
{
    if (m_owner)
        m_owner->eventDone();
}
