#pragma once
// The library's TCP connection. It connects directly or through a proxy or the HTTP tunnel,
// cuts the incoming bytes into length-prefixed frames and hands each whole frame to its owner,
// queues outgoing frames and writes them as the socket accepts them, keeps idle connections
// alive, and turns every failure into one call of connectFailed or broken with a transport
// code. It works from the events and timers of the socket manager, on the user-interface thread.
//
// Frame: [sequence byte 0x80|n, when sequencing and not tunnelled] u32 big-endian length, then
// the message. A length of 0 is the close frame; a single 0x80 between frames is a keep-alive.

#include "lib/tmbl/TmblByteQueue.h"
#include "lib/tmbl/TmblNdrLimits.h"
#include "lib/tmbl/TmblSocketBase.h"
#include "lib/tmbl/ZxConnParams.h"

#include <cstdint>
#include <memory>
#include <string>

class TmblList;

// Exists from Connect until the connection is open.
class TmblConnectTarget : public TmblObject
{
public:
    TmblConnectTarget(uint32_t address, uint16_t port) : address(address), port(port) {}
    uint32_t step = 0;        // 0: TCP connect; 1-5: proxy and tunnel replies awaited
    uint32_t address;         // the server, network order; kUnresolved when only named
    uint16_t port;            // the server, network order
    uint32_t replyLength = 0; // SOCKS replies: bytes the current step waits for
};

constexpr uint32_t kTmblInlineSize = 8192;

struct TmblRecvBuffer
{
    uint32_t expected = 0; // length of the message being received; 0 while awaiting a header
    uint32_t received = 0; // bytes held, inline or in the large buffer while it exists
    alignas(8) uint8_t inlineArea[kTmblInlineSize]; // also the result area of a host lookup
    uint8_t* large = nullptr;                       // exactly expected bytes, for a message above 8192 bytes
    uint32_t bulkRead = 0;                          // 1: each receive asks for as much as fits inline
};

class TmblSocket : public TmblSocketBase
{
public:
    enum State : uint32_t
    {
        Idle = 0,
        Resolving = 1,
        Connecting = 2, // TCP connect, proxy or tunnel handshake
        Open = 3,
        Closing = 4, // close frame queued, draining
        Dead = 5,
    };
    enum Option : uint16_t
    {
        KeepAlive = 1, // send keep-alive bytes, skip them on receipt
        Sequenced = 2, // sequence numbers on frames
    };

    // error receives the result of making the socket; when it is not 0 the socket is dead and
    // the creator deletes it instead of registering it.
    TmblSocket(bool blocking, uint32_t& error, uint16_t options, bool bulkRead);
    ~TmblSocket() override;

    uint32_t isConnection() const override { return 1; }
    bool isDead() const override { return m_state == Dead && m_busy == 0; }
    win::HANDLE lookupHandle() const override { return m_lookupHandle; }
    void onReadEvent() override;
    void onWriteEvent() override;
    void onCloseEvent(uint32_t code) override;
    void hostLookupDone(bool ok, uint32_t code) override;
    void SendKeep() override;
    void selectTick() override;
    void handshakeTick(uint64_t nowMs) override;
    bool isConnecting() const override { return m_state == Connecting; }

    // Hooks for the owner's subclass.
    // The host's addresses (TmblAddressItem, network order), valid only during the call.
    virtual void addressesResolved(TmblList& addresses);
    virtual void resolveFailed(uint32_t code);
    virtual void established();
    virtual void connectFailed(uint32_t code);
    // One whole message; the bytes are valid only during the call.
    virtual void messageReceived(uint32_t length, const uint8_t* bytes);
    virtual void reservedHook(uint32_t, uint32_t, uint32_t, uint32_t);
    virtual void broken(uint32_t code);
    // The outermost read or write handler has finished and nothing else is pending.
    virtual void eventDone();

    // Takes over a connected socket (one that a listener accepted) in place of its own handle:
    // the connection is open at once, without a handshake and without `established`. Called
    // before the socket is registered, since the registry files sockets by handle.
    uint32_t adopt(win::SOCKET connected);

    uint32_t resolve(const char* name);
    // name: host name or empty; address: IPv4 network order or kUnresolved; port: network order.
    uint32_t Connect(const char* name, uint32_t address, uint16_t port, const ZxConnParams& params);
    void Send(uint32_t firstLength, const void* first, uint32_t secondLength, const void* second);
    void Close();
    void shutdown();
    void brokenEvent(uint32_t code);

    // Limits of the messages this connection carries: the string and blob limits for the
    // streams built over it, and the largest frame it accepts (QSM_MAX_MSG_SIZE).
    void setNdrLimits(const TmblNdrLimits& limits) { m_ndrLimits = limits; }
    const TmblNdrLimits& ndrLimits() const { return m_ndrLimits; }
    void setMaxMessageSize(uint32_t bytes) { m_maxMessageSize = bytes; }
    uint32_t maxMessageSize() const { return m_maxMessageSize; }

    uint32_t state() const { return m_state; }
    uint16_t options() const { return m_options; }
    const std::string& peerName() const { return m_peerName; }
    const ZxConnParams& params() const { return m_params; }
    uint32_t queuedBytes() const { return m_sendQueue.size(); }
    uint8_t recvSeq() const { return m_recvSeq; }
    uint8_t sendSeq() const { return m_sendSeq; }
    uint16_t idleTicks() const { return m_idleTicks; }
    uint32_t tunnelSession() const { return m_tunnelSession; }
    TmblSocket* tunnelPartner() const { return m_tunnelPartner; }
    const TmblConnectTarget* connectTarget() const { return m_connectTarget.get(); }

    // The owner's hold on the socket while it works outside the socket's own handlers: events
    // that arrive meanwhile wait, and the last release runs the leaving step of a handler.
    void hold() { ++m_busy; }
    void release() { leaveHandler(); }

    // Diagnostics: the nesting depth of the handlers and a close code held back meanwhile.
    uint32_t busy() const { return m_busy; }
    uint32_t pendingBroken() const { return m_pendingBroken; }

protected:
    // Takes waiting bytes from the connection, as the platform's recv answers (a count, 0 when
    // the peer closed, -1 with the error in WSAGetLastError). The fuzzer and the tests of the
    // frame parser feed their bytes through here.
    virtual int receiveBytes(uint8_t* destination, uint32_t size);

    // Handshakes (proxies and tunnel).
    uint32_t proxyStep();
    uint32_t handshakeReply();
    void open();

    TmblSocket* m_tunnelPartner = nullptr;
    uint32_t m_tunnelGetSide = 1;
    uint32_t m_tunnelSession = 0;
    ZxConnParams m_params;
    TmblByteQueue m_sendQueue;

private:
    // The system's probes end a connection to a peer that no longer answers (KeepAlive sockets).
    void detectSilentPeer();
    void readEvent();
    void writeEvent();
    void leaveHandler();
    uint32_t receive();
    uint32_t RecvKeep(uint32_t& position);
    void deliver(uint32_t& position);
    void consume(uint32_t n);
    uint32_t startPost();
    void queueBytes(const std::string& bytes);
    uint32_t tunnelReply(uint32_t headerLength);

    uint32_t m_state = Idle;
    win::HANDLE m_lookupHandle = nullptr;
    std::unique_ptr<TmblConnectTarget> m_connectTarget;
    uint32_t m_busy = 0;
    uint32_t m_pendingBroken = 0;
    uint32_t m_reselect = 0;
    uint16_t m_options;
    uint16_t m_idleTicks = 0;
    uint32_t m_sentSinceTick = 0;
    uint8_t m_recvSeq = 0;
    uint8_t m_sendSeq = 0;
    TmblRecvBuffer m_recv;
    std::string m_peerName;
    uint64_t m_connectStartMs = 0;
    TmblNdrLimits m_ndrLimits;
    uint32_t m_maxMessageSize;
};
