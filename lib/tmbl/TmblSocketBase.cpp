/*
 * Ties a platform socket handle to the socket manager. attach takes the handle over, sets its mode
 * and keep-alive option, posts a start for it and, given a mask, selects its events. The object
 * owns the handle from then on and closes it in closeHandle or at the latest in the destructor.
 */
#include "lib/tmbl/TmblSocketBase.h"

#include "lib/tmbl/TmblSockManager.h"
#include "lib/tmbl/TmblTrace.h"
#include "lib/tmbl/TmblTransportCodes.h"

#include <sys/ioctl.h>
#include <sys/socket.h>

TmblSocketBase::TmblSocketBase(bool blocking, bool checkIdle) : m_blocking(blocking)
{
    // The base constructor runs before a derived constructor's body, so the restart comes before
    // any handle made there.
    if (checkIdle)
        TmblSockManager::instance().restartIfIdle();
}

TmblSocketBase::~TmblSocketBase()
{
    closeHandle();
}

void TmblSocketBase::hostLookupDone(bool, uint32_t) {}

void TmblSocketBase::handshakeTick(uint64_t) {}

uint32_t TmblSocketBase::attach(win::SOCKET handle, uint32_t mask)
{
    // Error 0 makes tmblMapError read the thread's last error, which the failed socket call has
    // set.
    if (handle == win::INVALID_SOCKET)
        return tmblMapError(kTmblNoBuffers, 0);
    m_handle = handle;
    if (m_blocking)
        makeBlocking();
    else
        makeNonBlocking();
    int on = 1;
    win::setsockopt(m_handle, SOL_SOCKET, SO_KEEPALIVE, reinterpret_cast<const char*>(&on), sizeof on);
    // Events still queued for an earlier socket with this handle must not reach this one.
    m_started = 0;
    TmblSockManager::instance().postStart(m_handle);
    if (mask)
        return select(mask);
    return kTmblOk;
}

uint32_t TmblSocketBase::select(uint32_t mask)
{
    uint32_t rc = TmblSockManager::instance().select(this, mask);
    // Recorded only on success, so eventMask() keeps telling the last selection the manager
    // accepted.
    if (rc == kTmblOk)
        m_eventMask = mask;
    return rc;
}

void TmblSocketBase::makeBlocking()
{
    unsigned long arg = 0;
    if (win::ioctlsocket(m_handle, FIONBIO, &arg) != 0) {
        tmblTrace(QSM_DEBUG, "Make blocking (%d) failed (%d)", traceHandle(),
                  tmblMapError(kTmblNoBuffers, 0));
        return;
    }
    m_blocking = 1;
}

void TmblSocketBase::makeNonBlocking()
{
    unsigned long arg = 1;
    if (win::ioctlsocket(m_handle, FIONBIO, &arg) != 0) {
        tmblTrace(QSM_DEBUG, "Make non blocking (%d) failed (%d)", traceHandle(),
                  tmblMapError(kTmblNoBuffers, 0));
        return;
    }
    m_blocking = 0;
}

void TmblSocketBase::closeHandle()
{
    if (m_handle != win::INVALID_SOCKET)
        win::closesocket(m_handle);
    // Resetting the handle makes a second call harmless, as when the destructor follows an
    // explicit close.
    m_handle = win::INVALID_SOCKET;
    m_eventMask = 0;
}
