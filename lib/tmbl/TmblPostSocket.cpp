/*
 * Starts a non-blocking socket under the GET side's session number and passes a failed connect or
 * a break on as the GET side's close event.
 */
#include "lib/tmbl/TmblPostSocket.h"

TmblPostSocket::TmblPostSocket(TmblSocket& getSide, uint32_t& error)
    : TmblSocket(/*blocking=*/false, error, /*options=*/0, /*bulkRead=*/false)
{
    m_tunnelGetSide = 0;
    m_tunnelSession = getSide.tunnelSession();
}

void TmblPostSocket::connectFailed(uint32_t code)
{
    broken(code);
}

void TmblPostSocket::broken(uint32_t code)
{
    if (TmblSocket* getSide = tunnelPartner())
        getSide->onCloseEvent(code);
}
