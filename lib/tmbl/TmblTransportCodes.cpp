/*
 * Folds the platform's many socket errors into the library's smaller set of transport codes and
 * traces each mapping.
 */
#include "lib/tmbl/TmblTransportCodes.h"

#include "lib/tmbl/TmblTrace.h"
#include "platform/net/WinSock.h"

uint32_t tmblMapError(uint32_t defaultCode, int error)
{
    using namespace win;
    // Call this straight after the failed operation, since a later socket call can replace the
    // thread's last error.
    if (error == 0)
        error = WSAGetLastError();
    uint32_t rc;
    switch (error) {
    case WSAEBADF:
    case WSAEINVAL:
    case WSAEISCONN:
    case WSAENOTCONN:
    case WSAESHUTDOWN:
        rc = kTmblBadState;
        break;
    case WSAENOBUFS:
        rc = kTmblNoBuffers;
        break;
    case WSAEACCES:
        rc = kTmblAccessDenied;
        break;
    case WSAEMFILE:
        rc = kTmblTooManySockets;
        break;
    case WSAEADDRINUSE:
        rc = kTmblAddressInUse;
        break;
    case WSAENETDOWN:
    case WSAENETUNREACH:
    case WSASYSNOTREADY:
        rc = kTmblNetworkDown;
        break;
    case WSAEHOSTDOWN:
        rc = kTmblHostDown;
        break;
    case WSAEHOSTUNREACH:
        rc = kTmblHostUnreachable;
        break;
    case WSAHOST_NOT_FOUND:
    // WSANO_DATA means the name exists but has no address record; for a connection that is the
    // same as an unknown host.
    case WSANO_DATA:
        rc = kTmblHostNotFound;
        break;
    case WSANO_RECOVERY:
        rc = kTmblLookupFailed;
        break;
    case WSATRY_AGAIN:
        rc = kTmblLookupTryAgain;
        break;
    case WSAECONNABORTED:
        rc = kTmblConnectionAborted;
        break;
    case WSAECONNREFUSED:
        rc = kTmblConnectionRefused;
        break;
    case WSAENETRESET:
    case WSAECONNRESET:
        rc = kTmblConnectionReset;
        break;
    case WSAETIMEDOUT:
        rc = kTmblTimedOut;
        break;
    case WSAEDISCON:
        rc = kTmblDisconnected;
        break;
    default:
        // With kTmblNoBuffers as default, WSAEMFILE still gives 4 and only an unlisted error gives
        // 2. WSAEWOULDBLOCK has no case either, so a caller that means to wait and retry must test
        // for it first.
        rc = defaultCode;
        break;
    }
    tmblTrace(QSM_DEBUG, "sys error = %d, rc = %d", error, rc);
    return rc;
}
