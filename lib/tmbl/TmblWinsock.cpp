/*
 * Starts and ends the process's use of Winsock, with m_started keeping successful WSAStartup calls
 * and WSACleanup calls in pairs.
 */
#include "lib/tmbl/TmblWinsock.h"

#include "lib/tmbl/TmblTrace.h"
#include "platform/net/WinSock.h"

TmblWinsock& TmblWinsock::instance()
{
    static TmblWinsock* winsock = new TmblWinsock; // lives to the very end of the process
    return *winsock;
}

void TmblWinsock::startup()
{
    if (m_started)
        return;
    win::WSADATA data;
    // The low byte is the major version, so this asks for 1.1. WSAStartup returns its error
    // directly, not through WSAGetLastError.
    int rc = win::WSAStartup(0x0101, &data);
    if (rc != 0) {
        m_started = 0;
        tmblTrace(QSM_DEBUG, "Winsock error = %d", rc);
        return;
    }
    m_started = 1;
    tmblTrace(QSM_DEBUG, "Winsock version: %d", data.wVersion);
    tmblTrace(QSM_DEBUG, "Description:     %s", data.szDescription);
    tmblTrace(QSM_DEBUG, "Status:          %s", data.szSystemStatus);
    tmblTrace(QSM_DEBUG, "Max sockets:     %d\n", data.iMaxSockets);
}

void TmblWinsock::cleanup()
{
    if (!m_started)
        return;
    win::WSACleanup();
    m_started = 0;
}

void TmblWinsock::restart()
{
    // After a failed start this does nothing, so restart simply tries again.
    cleanup();
    startup();
}
