#pragma once
// The process-wide socket manager: a hidden message-only window that receives every socket
// event, host-lookup result and socket start message, the registry of live sockets (1024
// buckets by handle), and the periodic timers. Everything runs on the user-interface thread.

#include "lib/tmbl/TmblLinkList.h"
#include "lib/tmbl/TmblObject.h"
#include "lib/tmbl/TmblPtrArray.h"
#include "lib/tmbl/TmblSocketBase.h"
#include "platform/base/WinTypes.h"
#include "platform/net/WinSock.h"

#include <cstdint>
#include <string>

class TmblSocketBase;

// Messages and timers of the hidden window.
constexpr win::UINT TMBL_WM_SOCKET = 1280;
constexpr win::UINT TMBL_WM_HOSTLOOKUP = 1281;
constexpr win::UINT TMBL_TIMER_SELECT = 1282;
constexpr win::UINT TMBL_TIMER_KEEPALIVE = 1283;
constexpr win::UINT TMBL_WM_START = 1284;
// Checks the time-out of connections that are still connecting or shaking hands.
constexpr win::UINT TMBL_TIMER_HANDSHAKE = 1285;

constexpr uint32_t kTmblBuckets = 1024;
constexpr win::UINT kTmblKeepAliveMs = 60000;
constexpr win::UINT kTmblHandshakeCheckMs = 1000;

class TmblSockManager : public TmblObject
{
public:
    static TmblSockManager& instance();

    void start(const char* className);
    void stop();
    // Deletes every registered socket, then stops (program end; tests between cases).
    void reset();

    // From now on the manager owns the socket. 1 for a null socket or one without a handle.
    uint32_t add(TmblSocketBase* socket);
    TmblSocketBase* find(win::SOCKET handle) const;
    void reap();
    uint32_t select(TmblSocketBase* socket, uint32_t mask);
    void postStart(win::SOCKET handle);
    win::HANDLE lookupHost(const char* name, char* buffer, int bufferSize, uint32_t& code);
    void cancelLookup(win::HANDLE lookup);
    void restartIfIdle();
    // A socket started connecting: make sure the handshake timer runs.
    void armHandshakeTimer();

    win::HWND window() const { return m_window; }
    const std::string& className() const { return m_className; }
    uint32_t usedBuckets() const { return m_usedBuckets; }
    bool bucketInUse(uint32_t slot) const { return slot < kTmblBuckets && m_buckets[slot] != nullptr; }
    bool selectTimerRunning() const { return m_selectTimer != 0; }
    bool keepAliveTimerRunning() const { return m_keepAliveTimer != 0; }
    // Calls fn for every registered socket in slot and list order.
    template <typename Fn> void forEach(Fn&& fn);

private:
    TmblSockManager() = default;
    static win::LRESULT windowProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);
    void onSocketMessage(win::SOCKET handle, uint32_t event, uint32_t error);
    void onLookupMessage(win::HANDLE lookup, uint32_t error);
    void onStartMessage(win::SOCKET handle);
    void onTimer(win::UINT_PTR id);
    void dispatch(const char* what, win::SOCKET handle, uint32_t event, uint32_t code);
    bool repostWhileBlocking(win::UINT message, win::WPARAM wParam, win::LPARAM lParam);

    TmblLinkList* m_buckets[kTmblBuckets] = {};
    uint32_t m_usedBuckets = 0;
    win::HWND m_window = nullptr;
    win::HINSTANCE m_instance = nullptr;
    std::string m_className;
    win::UINT_PTR m_selectTimer = 0;
    win::UINT_PTR m_keepAliveTimer = 0;
    win::UINT_PTR m_handshakeTimer = 0;
    uint32_t m_registrations = 0;
    // Sockets whose handlers run now (nested loops stack them): a reap inside their hooks must
    // not delete them. While a walk over the registry runs, reaping waits until it is over.
    TmblPtrArray m_dispatching;
    uint32_t m_walking = 0;
    bool m_reapPending = false;
};

template <typename Fn> void TmblSockManager::forEach(Fn&& fn)
{
    ++m_walking;
    for (uint32_t slot = 0; slot < m_usedBuckets; ++slot) {
        TmblLinkList* list = m_buckets[slot];
        if (!list)
            continue;
        for (TmblLink* link = list->head(); link;) {
            TmblLink* next = link->next();
            fn(static_cast<TmblSocketBase*>(link));
            link = next;
        }
    }
    if (--m_walking == 0 && m_reapPending)
        reap();
}
