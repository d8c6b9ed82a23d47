#pragma once
// Base of every socket of the library: the platform socket handle and what the socket manager
// needs to deliver its events. A socket is itself the node of its registry list.

#include "lib/tmbl/TmblLinkList.h"
#include "platform/base/WinTypes.h"
#include "platform/net/WinSock.h"

#include <cstdint>

// Event masks of the platform's asynchronous select.
constexpr uint32_t kTmblRead = 1;
constexpr uint32_t kTmblWrite = 2;
constexpr uint32_t kTmblAccept = 8;
constexpr uint32_t kTmblConnect = 16;
constexpr uint32_t kTmblClose = 32;
// What a connected socket selects while it reads and writes (35).
constexpr uint32_t kTmblReadWriteClose = kTmblRead | kTmblWrite | kTmblClose;

class TmblSocketBase : public TmblLink
{
public:
    // checkIdle: restart the socket layer first when no registered socket holds a handle.
    TmblSocketBase(bool blocking, bool checkIdle);
    ~TmblSocketBase() override;

    // The two constant queries of the socket kinds: a listener and a connection.
    virtual uint32_t isListener() const { return 0; }
    virtual uint32_t isConnection() const { return 0; }
    // True when the manager may delete the socket.
    virtual bool isDead() const = 0;
    virtual win::HANDLE lookupHandle() const { return nullptr; }
    virtual void onReadEvent() = 0;
    virtual void onWriteEvent() = 0;
    virtual void onCloseEvent(uint32_t code) = 0;
    virtual void hostLookupDone(bool ok, uint32_t code);
    // The keep-alive tick (every 60 s).
    virtual void SendKeep() {}
    // The select timer's tick.
    virtual void selectTick() {}
    // The handshake timer's tick (every second while a socket connects).
    virtual void handshakeTick(uint64_t nowMs);
    virtual bool isConnecting() const { return false; }

    uint32_t attach(win::SOCKET handle, uint32_t mask);
    uint32_t select(uint32_t mask);
    void makeBlocking();
    void makeNonBlocking();
    void closeHandle();

    win::SOCKET handle() const { return m_handle; }
    bool hasHandle() const { return m_handle != win::INVALID_SOCKET; }
    uint32_t eventMask() const { return m_eventMask; }
    bool started() const { return m_started != 0; }
    void markStarted() { m_started = 1; }
    bool blocking() const { return m_blocking != 0; }

protected:
    // Handles in traces: the platform's ids fit the 32-bit %d of the texts.
    int traceHandle() const { return static_cast<int>(static_cast<uint32_t>(m_handle)); }

    win::SOCKET m_handle = win::INVALID_SOCKET;
    uint32_t m_blocking;
    uint32_t m_eventMask = 0;
    uint32_t m_started = 1;
};
