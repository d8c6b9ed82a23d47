/*
 * Lets a test drive a socket over the loopback network step by step. The test gets a socket from
 * make() or openDirect(), runs the pump until something has happened, and then looks at the record
 * that the socket's callbacks filled. Time moves through advance(), and frame() and pattern()
 * build the bytes to send or expect. The manager must be running before a socket is added, which
 * SetUp() sees to.
 */
#pragma once
// What the transport tests share: a home folder of their own, the virtual clock, a started
// socket manager, a message pump, and a connection socket that records what its owner hears.

#include "lib/tmbl/TmblAddressItem.h"
#include "lib/tmbl/TmblDebug.h"
#include "lib/tmbl/TmblList.h"
#include "lib/tmbl/TmblSockManager.h"
#include "lib/tmbl/TmblSocket.h"
#include "lib/tmbl/TmblTrace.h"
#include "lib/tmbl/TmblTransportCodes.h"
#include "platform/base/Clock.h"
#include "platform/net/WinSock.h"
#include "tests/lib/tmbl/TmblTestHome.h"
#include "tests/platform/net/LoopbackPeer.h"
#include "tests/platform/net/MessagePump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Lives in the test, not in the socket: the manager may delete a dead socket at any tick.
struct SocketRecord
{
    std::vector<std::string> messages;
    int established = 0;
    std::vector<uint32_t> connectFailed;
    std::vector<uint32_t> broken;
    std::vector<uint32_t> resolveFailed;
    std::vector<uint32_t> resolved;
    // All callbacks in one sequence, for tests that check what came before what; the other fields
    // keep only their own kind.
    std::vector<std::string> order;
    std::function<void(const std::string&)> onMessage;

    // A failed name lookup alone does not count as an end.
    bool ended() const { return !connectFailed.empty() || !broken.empty(); }
};

class RecordingSocket : public TmblSocket
{
public:
    // The record is held by reference and must outlive the socket. The base constructor reports
    // its result through error.
    RecordingSocket(SocketRecord& record, uint32_t& error, uint16_t options, bool bulkRead)
        : TmblSocket(false, error, options, bulkRead), m_record(record)
    {
    }

    void addressesResolved(TmblList& addresses) override
    {
        for (TmblListIter it = addresses.first(); !it.atEnd(); it.next())
            m_record.resolved.push_back(static_cast<TmblAddressItem*>(it.item())->address);
        m_record.order.push_back("resolved");
    }
    void resolveFailed(uint32_t code) override
    {
        m_record.resolveFailed.push_back(code);
        m_record.order.push_back("resolveFailed");
    }
    void established() override
    {
        ++m_record.established;
        m_record.order.push_back("established");
    }
    void connectFailed(uint32_t code) override
    {
        m_record.connectFailed.push_back(code);
        m_record.order.push_back("connectFailed:" + std::to_string(code));
    }
    void messageReceived(uint32_t length, const uint8_t* bytes) override
    {
        // The explicit length keeps zero bytes that are part of a message.
        std::string m(reinterpret_cast<const char*>(bytes), length);
        m_record.messages.push_back(m);
        m_record.order.push_back("message");
        // The handler runs inside the delivery, so callbacks it sets off appear between "message"
        // and "message done". It must not delete this socket, whose m_record is used again right
        // after.
        if (m_record.onMessage)
            m_record.onMessage(m);
        m_record.order.push_back("message done");
    }
    void broken(uint32_t code) override
    {
        m_record.broken.push_back(code);
        m_record.order.push_back("broken:" + std::to_string(code));
    }

    // When set, the socket reads from this text instead of its connection.
    std::string* feed = nullptr;

protected:
    int receiveBytes(uint8_t* destination, uint32_t size) override
    {
        if (!feed)
            return TmblSocket::receiveBytes(destination, size);
        if (feed->empty()) {
            // An empty feed looks like a connection with nothing to read yet. Returning 0 instead
            // would mean, by the convention of recv, that the peer has closed.
            win::WSASetLastError(win::WSAEWOULDBLOCK);
            return -1;
        }
        // Hands out no more than was asked for and leaves the rest: of 10 bytes with a size of 4,
        // 6 wait for the next call.
        uint32_t n = std::min<uint32_t>(size, static_cast<uint32_t>(feed->size()));
        std::memcpy(destination, feed->data(), n);
        feed->erase(0, n);
        return static_cast<int>(n);
    }

private:
    SocketRecord& m_record;
};

class TmblNetTest : public ::testing::Test
{
protected:
    static constexpr uint16_t kFramed = TmblSocket::KeepAlive | TmblSocket::Sequenced;

    void SetUp() override
    {
        win::clock::UseVirtual();
        // The cache has to be empty before start(), or the manager would begin with settings read
        // by an earlier test.
        tmblResetDebugCache();
        TmblSockManager::instance().start("TmblTest");
        pump = std::make_unique<MessagePump>();
    }
    void TearDown() override
    {
        // The manager is reset first, while the pump, the virtual clock and the records are still
        // there for its sockets.
        TmblSockManager::instance().reset();
        pump.reset();
        // Faults and the resolver are set for the whole process, so the next test would inherit
        // them.
        win::net::ClearFaults();
        win::net::SetResolver(nullptr);
        tmblResetDebugCache();
        win::clock::UseReal();
    }

    // Settings that the manager reads at its start need a restart after the INI changed.
    void restartManager()
    {
        TmblSockManager::instance().reset();
        tmblResetDebugCache();
        TmblSockManager::instance().start("TmblTest");
    }

    RecordingSocket* make(SocketRecord*& record, uint16_t options = kFramed, bool bulkRead = true)
    {
        record = &records.emplace_back();
        // 99 is not the success value, so the check below also fails if the constructor never sets
        // error.
        uint32_t error = 99;
        auto* s = new RecordingSocket(*record, error, options, bulkRead);
        EXPECT_EQ(error, 0u);
        EXPECT_EQ(TmblSockManager::instance().add(s), 0u);
        return s;
    }

    // A socket connected straight to the listener, open, with the peer's end accepted.
    RecordingSocket* openDirect(LoopbackListener& listener, PeerConnection& peer, SocketRecord*& record,
                                uint16_t options = kFramed, bool bulkRead = true)
    {
        RecordingSocket* s = make(record, options, bulkRead);
        EXPECT_EQ(s->Connect("", LoopbackListener::loopback(), listener.portNet(), ZxConnParams()), 0u);
        SocketRecord* r = record;
        // The wait also stops on a failure, so a refused connection does not have to run into the
        // time limit.
        EXPECT_TRUE(pump->until([r] { return r->established > 0 || r->ended(); }));
        peer = listener.accept();
        EXPECT_TRUE(peer.valid());
        return s;
    }

    // Waits until the peer holds at least n bytes from the socket.
    bool peerReceives(PeerConnection& peer, size_t n)
    {
        return pump->until([&] {
            peer.poll();
            return peer.received().size() >= n;
        });
    }

    // Moves the virtual clock on and lets the due timers run.
    void advance(uint64_t ms)
    {
        win::clock::Advance(ms);
        pump->settle();
    }

    // Builds a frame as it goes over the wire: a byte with the top bit set and the sequence number
    // below it, four length bytes with the high one first, then the message. frame(1, "abc") gives
    // 81 00 00 00 03 and the three letters. A negative sequence leaves the first byte out; usable
    // numbers end at 127, as only seven bits are free.
    static std::string frame(int sequence, const std::string& message)
    {
        std::string f;
        if (sequence >= 0)
            f += char(0x80 | sequence);
        uint32_t n = static_cast<uint32_t>(message.size());
        f += char(n >> 24);
        f += char(n >> 16);
        f += char(n >> 8);
        f += char(n);
        return f + message;
    }

    static std::string pattern(size_t n, int seed)
    {
        std::string s(n, 0);
        // i * 131 alone repeats every 256 bytes. Adding i >> 8 changes each following block, so
        // data displaced by 256 is noticed: with seed 0, byte 0 is 0 and byte 256 is 1.
        for (size_t i = 0; i < n; ++i)
            s[i] = char((i * 131 + size_t(seed) * 7 + (i >> 8)) & 0xFF);
        return s;
    }

    // Built before SetUp() runs, so the manager already starts with the test's own folder.
    TmblTestHome home;
    std::unique_ptr<MessagePump> pump;
    // A deque, because adding at its end leaves references to earlier elements valid. Sockets and
    // tests hold such references, which a growing vector would break.
    std::deque<SocketRecord> records;
};
