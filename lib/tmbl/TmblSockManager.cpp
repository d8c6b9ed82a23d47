/*
 * Routes socket, host-lookup and start messages from one hidden window to the sockets they
 * concern, and keeps those sockets in lists chosen by handle. Messages and timers enter at
 * windowProc; socket events pass through onSocketMessage to dispatch, which finds the socket and
 * calls its handler, while timers walk the registry with forEach. Handlers may re-enter the
 * manager, so m_dispatching and m_walking hold back deletion in reap. start has to make the window
 * before select, postStart or lookupHost can bring anything back, and dispatch drops a socket's
 * events until its start message was handled.
 */
#include "lib/tmbl/TmblSockManager.h"

#include "lib/tmbl/TmblDebug.h"
#include "lib/tmbl/TmblSocketBase.h"
#include "lib/tmbl/TmblTrace.h"
#include "lib/tmbl/TmblTransportCodes.h"
#include "lib/tmbl/TmblWinsock.h"
#include "platform/base/Clock.h"
#include "platform/user/core/WinUser.h"

TmblSockManager& TmblSockManager::instance()
{
    // Made once and never destroyed: the program's end calls reset while the platform is up.
    static TmblSockManager* manager = new TmblSockManager;
    return *manager;
}

// Does nothing once the window exists. If the class or the window can't be made, m_window stays
// null and a later call runs through the whole setup again.
void TmblSockManager::start(const char* className)
{
    if (m_window)
        return;
    tmblInitTraceChannels();
    TmblWinsock::instance().startup();
    // Kept as a member because stop needs the same name to unregister the class.
    m_className = (className && *className) ? className : "TmblSock";
    m_instance = nullptr;

    win::WNDCLASS wc;
    wc.style = win::CS_HREDRAW | win::CS_VREDRAW;
    wc.lpfnWndProc = &TmblSockManager::windowProc;
    wc.hInstance = m_instance;
    wc.lpszClassName = m_className.c_str();
    // HWND_MESSAGE makes a message-only window, which is not shown but still receives posted
    // messages and timers. Its creation messages reach windowProc while m_window is still null.
    if (win::RegisterClass(&wc))
        m_window = win::CreateWindow(m_className.c_str(), m_className.c_str(), win::WS_MINIMIZEBOX, 10, 10,
                                     240, 140, win::HWND_MESSAGE, nullptr, m_instance, nullptr);
    if (!m_window) {
        tmblTrace(QSM_DEBUG, "Failed to create Winsock task");
        return;
    }
    if (!m_keepAliveTimer) {
        m_keepAliveTimer = win::SetTimer(m_window, TMBL_TIMER_KEEPALIVE, kTmblKeepAliveMs, nullptr);
        if (!m_keepAliveTimer)
            tmblTrace(QSM_DEBUG, "Failed to create keep alive timer");
    }
    // Zero leaves the select timer off; 15 gives 15 * 1000 = 15000 ms. Even the largest 16-bit
    // value, 65535, gives 65535000, which fits the 32-bit argument.
    uint16_t seconds = tmblDebugU16("QSM_SELECT_TIMER", 15);
    if (seconds && !m_selectTimer) {
        m_selectTimer = win::SetTimer(m_window, TMBL_TIMER_SELECT, seconds * 1000u, nullptr);
        if (!m_selectTimer)
            tmblTrace(QSM_DEBUG, "Failed to create select timer");
    }
}

void TmblSockManager::stop()
{
    if (m_window) {
        // The window has to go before its class, since Windows refuses to unregister a class that
        // still has a window. Destroying the window also ends its timers, so their ids are merely
        // cleared below and a later start sets new ones.
        win::DestroyWindow(m_window);
        win::UnregisterClass(m_className.c_str(), m_instance);
    }
    m_window = nullptr;
    m_instance = nullptr;
    m_selectTimer = 0;
    m_keepAliveTimer = 0;
    m_handshakeTimer = 0;
}

// The sockets are deleted while the window still exists; stop comes last. The loop covers the
// whole table rather than ending at m_usedBuckets.
void TmblSockManager::reset()
{
    for (uint32_t slot = 0; slot < kTmblBuckets; ++slot) {
        delete m_buckets[slot];
        m_buckets[slot] = nullptr;
    }
    m_usedBuckets = 0;
    m_registrations = 0;
    m_dispatching.clear();
    m_reapPending = false;
    stop();
}

uint32_t TmblSockManager::add(TmblSocketBase* socket)
{
    // Dead sockets are swept on every sixth call, refused calls included: the sixth brings the
    // counter to 6, which resets it and reaps. The new socket is not in a list yet, so this sweep
    // can't touch it.
    if (++m_registrations > 5) {
        m_registrations = 0;
        reap();
    }
    if (!socket || !socket->hasHandle())
        return kTmblBadState;
    // Handles 6 and 1030 both give slot 6 (1030 % 1024 = 6) and share one list.
    uint32_t slot = static_cast<uint32_t>(socket->handle() % kTmblBuckets);
    if (!m_buckets[slot]) {
        m_buckets[slot] = new TmblLinkList(0);
        // m_usedBuckets is one past the highest slot in use and bounds the walks in forEach and
        // reap. A first socket in slot 6 raises it from 0 to 7.
        if (slot >= m_usedBuckets)
            m_usedBuckets = slot + 1;
    }
    m_buckets[slot]->append(socket);
    return kTmblOk;
}

TmblSocketBase* TmblSockManager::find(win::SOCKET handle) const
{
    if (handle == win::INVALID_SOCKET)
        return nullptr;
    TmblLinkList* list = m_buckets[handle % kTmblBuckets];
    if (!list)
        return nullptr;
    // Different handles can share a slot, so the full handle is compared.
    for (TmblLink* link = list->head(); link; link = link->next()) {
        auto* socket = static_cast<TmblSocketBase*>(link);
        if (socket->handle() == handle)
            return socket;
    }
    return nullptr;
}

// Removes dead sockets, drops lists left empty and works out m_usedBuckets afresh from the lists
// that remain, so the bound can shrink again.
void TmblSockManager::reap()
{
    // A forEach further up the stack holds a link and its successor, and removing either would
    // leave it with a dangling pointer. The outermost forEach sees the flag when it ends and calls
    // reap again.
    if (m_walking) {
        m_reapPending = true;
        return;
    }
    m_reapPending = false;
    uint32_t highest = 0;
    for (uint32_t slot = 0; slot < m_usedBuckets; ++slot) {
        TmblLinkList* list = m_buckets[slot];
        if (!list)
            continue;
        for (TmblLink* link = list->head(); link;) {
            // Read before the removal, after which this link may no longer exist.
            TmblLink* next = link->next();
            auto* socket = static_cast<TmblSocketBase*>(link);
            bool running = false;
            // A socket whose handler is still on the stack stays in its list even when dead; a
            // later reap takes it.
            for (int32_t i = 0; i < m_dispatching.count(); ++i)
                running = running || m_dispatching.at(i) == socket;
            if (!running && socket->isDead())
                list->remove(socket);
            link = next;
        }
        if (!list->count()) {
            delete list;
            m_buckets[slot] = nullptr;
        } else {
            highest = slot + 1;
        }
    }
    m_usedBuckets = highest;
}

// In Winsock each call replaces the socket's earlier mask, and conditions that already hold, such
// as unread data, are posted anew. TmblSocket relies on this to get back events it had put off.
uint32_t TmblSockManager::select(TmblSocketBase* socket, uint32_t mask)
{
    if (!socket || !socket->hasHandle())
        return kTmblBadState;
    if (win::WSAAsyncSelect(socket->handle(), m_window, TMBL_WM_SOCKET, static_cast<win::LONG>(mask)) != 0) {
        tmblTrace(QSM_DEBUG, "Winsock failed on WSAAsyncSelect()");
        return tmblMapError(kTmblBadState, win::WSAGetLastError());
    }
    return kTmblOk;
}

void TmblSockManager::postStart(win::SOCKET handle)
{
    if (!win::PostMessage(m_window, TMBL_WM_START, handle, 0))
        tmblTrace(QSM_DEBUG, "error posting start message for socket %d", static_cast<uint32_t>(handle));
}

// The buffer must stay alive until the result message arrives or the lookup is cancelled, because
// the host entry is written into it later. On failure the caller gets null and a code mapped from
// the try-again error; the Winsock error itself goes only to the trace.
win::HANDLE TmblSockManager::lookupHost(const char* name, char* buffer, int bufferSize, uint32_t& code)
{
    tmblTrace(QSM_DEBUG, "Calling gethostbyname(%s)", name ? name : "");
    win::HANDLE lookup = win::WSAAsyncGetHostByName(m_window, TMBL_WM_HOSTLOOKUP, name, buffer, bufferSize);
    if (!lookup) {
        int error = win::WSAGetLastError();
        code = tmblMapError(kTmblLookupTryAgain, 0);
        tmblTrace(QSM_DEBUG, "WSAAsyncGetHostByName failed (%d)", error);
        return nullptr;
    }
    code = kTmblOk;
    tmblTrace(QSM_DEBUG, "WSAAsyncGetHostByName assigned handle %lu",
              static_cast<uint32_t>(reinterpret_cast<uintptr_t>(lookup)));
    return lookup;
}

void TmblSockManager::cancelLookup(win::HANDLE lookup)
{
    if (lookup)
        win::WSACancelAsyncRequest(lookup);
}

// One registered socket with a handle is enough to rule out the restart, so the walk stops at the
// first it meets.
void TmblSockManager::restartIfIdle()
{
    bool anyHandle = false;
    for (uint32_t slot = 0; slot < m_usedBuckets && !anyHandle; ++slot) {
        if (!m_buckets[slot])
            continue;
        for (TmblLink* link = m_buckets[slot]->head(); link && !anyHandle; link = link->next())
            anyHandle = static_cast<TmblSocketBase*>(link)->hasHandle();
    }
    if (!anyHandle)
        TmblWinsock::instance().restart();
}

// The timer id doubles as the running flag: further connecting sockets don't restart the period.
// onTimer clears it once no socket connects any more.
void TmblSockManager::armHandshakeTimer()
{
    if (m_window && !m_handshakeTimer)
        m_handshakeTimer = win::SetTimer(m_window, TMBL_TIMER_HANDSHAKE, kTmblHandshakeCheckMs, nullptr);
}

// While a blocking Winsock call is in progress, the message goes to the back of the queue to be
// tried again later. True tells windowProc not to handle it now, whether or not the posting
// worked.
bool TmblSockManager::repostWhileBlocking(win::UINT message, win::WPARAM wParam, win::LPARAM lParam)
{
    if (!win::WSAIsBlocking())
        return false;
    bool posted = win::PostMessage(m_window, message, wParam, lParam);
    if (message == TMBL_WM_SOCKET) {
        static const char* const names[] = {"READ   ", "WRITE  ", "ACCEPT ", "CONNECT", "CLOSE  ", "UNKNOWN"};
        uint32_t event = win::WSAGETSELECTEVENT(lParam);
        const char* name = event == 1    ? names[0]
                           : event == 2  ? names[1]
                           : event == 8  ? names[2]
                           : event == 16 ? names[3]
                           : event == 32 ? names[4]
                                         : names[5];
        if (posted)
            tmblTrace(QSM_KERNEL, "%s event on %d postpond", name, static_cast<uint32_t>(wParam));
        else
            tmblTrace(QSM_KERNEL, "PostMessage of blocked %s event on %d failed", name,
                      static_cast<uint32_t>(wParam));
    } else if (posted) {
        tmblTrace(QSM_KERNEL, "gethostbyname event on postpond");
    } else {
        tmblTrace(QSM_KERNEL, "PostMessage of gethostbyname event failed");
    }
    return true;
}

// Static because Windows calls it without an object. Messages it doesn't know, and timers with
// other ids, go on to DefWindowProc.
win::LRESULT TmblSockManager::windowProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam,
                                         win::LPARAM lParam)
{
    TmblSockManager& self = instance();
    switch (message) {
    case TMBL_WM_SOCKET:
        if (!self.repostWhileBlocking(message, wParam, lParam))
            self.onSocketMessage(wParam, win::WSAGETSELECTEVENT(lParam), win::WSAGETSELECTERROR(lParam));
        return 0;
    case TMBL_WM_HOSTLOOKUP:
        if (!self.repostWhileBlocking(message, wParam, lParam))
            self.onLookupMessage(reinterpret_cast<win::HANDLE>(wParam), win::WSAGETASYNCERROR(lParam));
        return 0;
    case TMBL_WM_START:
        if (!self.repostWhileBlocking(message, wParam, lParam))
            self.onStartMessage(wParam);
        return 0;
    case win::WM_TIMER:
        if (wParam == TMBL_TIMER_SELECT || wParam == TMBL_TIMER_KEEPALIVE || wParam == TMBL_TIMER_HANDSHAKE) {
            self.onTimer(wParam);
            return 0;
        }
        break;
    default:
        break;
    }
    return win::DefWindowProc(hwnd, message, wParam, lParam);
}

void TmblSockManager::onLookupMessage(win::HANDLE lookup, uint32_t error)
{
    uint32_t code = error ? tmblMapError(kTmblLookupFailed, static_cast<int>(error)) : kTmblOk;
    tmblTrace(QSM_DEBUG, "async gothostbyname(%lu) returned %lx,%d",
              static_cast<uint32_t>(reinterpret_cast<uintptr_t>(lookup)), code == kTmblOk, code);
    // The walk only finds the socket. Its handler runs afterwards, when a reap it causes need not
    // wait for this walk, and the entry in m_dispatching keeps that reap from deleting the socket.
    TmblSocketBase* target = nullptr;
    forEach([&](TmblSocketBase* socket) {
        if (!target && lookup && socket->lookupHandle() == lookup)
            target = socket;
    });
    if (!target)
        return;
    m_dispatching.append(target);
    target->hostLookupDone(code == kTmblOk, code);
    m_dispatching.remove(target);
}

void TmblSockManager::onStartMessage(win::SOCKET handle)
{
    if (TmblSocketBase* socket = find(handle)) {
        socket->markStarted();
        tmblTrace(QSM_DEBUG, "Start event on socket %d", static_cast<uint32_t>(handle));
    } else {
        tmblTrace(QSM_DEBUG, "Start event on non-existing socket %d", static_cast<uint32_t>(handle));
    }
}

void TmblSockManager::onSocketMessage(win::SOCKET handle, uint32_t event, uint32_t error)
{
    const char* name = event == 1    ? "READ   "
                       : event == 2  ? "WRITE  "
                       : event == 8  ? "ACCEPT "
                       : event == 16 ? "CONNECT"
                       : event == 32 ? "CLOSE  "
                                     : "UNKNOWN";
    tmblTrace(QSM_DEBUG, "%s event on socket %d", name, static_cast<uint32_t>(handle));
    switch (event) {
    case kTmblRead:
    case kTmblAccept:
        dispatch("Read", handle, event, 0);
        break;
    case kTmblWrite:
        dispatch("Write", handle, event, 0);
        break;
    // A successful connect is not passed on: TmblSocket recognises it by the first read or write
    // event. A failed one becomes a close event carrying the mapped error.
    case kTmblConnect:
        if (error)
            dispatch("Close", handle, kTmblClose, tmblMapError(kTmblConnectionLost, static_cast<int>(error)));
        break;
    case kTmblClose:
        dispatch("Close", handle, kTmblClose, tmblMapError(kTmblConnectionLost, static_cast<int>(error)));
        break;
    default:
        break;
    }
}

void TmblSockManager::dispatch(const char* what, win::SOCKET handle, uint32_t event, uint32_t code)
{
    TmblSocketBase* socket = find(handle);
    if (!socket) {
        tmblTrace(QSM_DEBUG, "%s event on non-existing socket %d", what, static_cast<uint32_t>(handle));
        return;
    }
    if (!socket->started())
        return;
    // The handler may end its own connection, and a reap in a nested loop would then delete the
    // object under it; the entry prevents that.
    m_dispatching.append(socket);
    if (event == kTmblClose)
        socket->onCloseEvent(code);
    else if (event == kTmblWrite)
        socket->onWriteEvent();
    else
        socket->onReadEvent();
    m_dispatching.remove(socket);
}

void TmblSockManager::onTimer(win::UINT_PTR id)
{
    if (id == TMBL_TIMER_SELECT) {
        tmblTrace(QSM_SELECT, "Asynch select timer");
        forEach([](TmblSocketBase* socket) { socket->selectTick(); });
    } else if (id == TMBL_TIMER_KEEPALIVE) {
        // Connections that break in this pass are already dead when the sweep follows.
        forEach([](TmblSocketBase* socket) { socket->SendKeep(); });
        reap();
    } else if (id == TMBL_TIMER_HANDSHAKE) {
        uint64_t now = win::clock::NowMs();
        forEach([now](TmblSocketBase* socket) { socket->handshakeTick(now); });
        // The timer runs only while some socket still connects.
        bool connecting = false;
        // A second walk is needed because the ticks just made may have timed out the last
        // connecting socket.
        forEach([&](TmblSocketBase* socket) { connecting = connecting || socket->isConnecting(); });
        if (!connecting && m_window) {
            win::KillTimer(m_window, TMBL_TIMER_HANDSHAKE);
            m_handshakeTimer = 0;
        }
    }
}
