/*
 * Drives the connection socket over real loopback connections: frames, sequence numbers,
 * keep-alive, closing, name lookup, time-outs and failures. openDirect yields an open socket whose
 * hooks write to a SocketRecord, and the raw peer at its other end. A test writes on one side,
 * lets the pump run until a condition holds, then compares the record or the peer's bytes. A
 * sequenced frame is a head byte, 0x80 plus a number from 1 to 127, then four length bytes, high
 * byte first, then the body. Debug settings must be written before the socket is made.
 */
#include "lib/tmbl/TmblSocket.h"

#include "tests/lib/tmbl/TmblNetFixture.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <string>

namespace {

using namespace std::string_literals;

class TmblSocketTest : public TmblNetTest
{
};

TEST_F(TmblSocketTest, ExchangesFramesWithAScriptedPeer)
{
    LoopbackListener listener;
    PeerConnection peer;
    SocketRecord* r;
    RecordingSocket* s = openDirect(listener, peer, r, kFramed, false);
    ASSERT_EQ(s->state(), TmblSocket::Open);

    // Send joins its two pieces into one body: 5 + 3 gives length 8. Either piece may be null when
    // its length is 0.
    s->Send(5, "hello", 3, "abc");
    s->Send(0, nullptr, 2, "xy");
    const std::string expected = "\x81\x00\x00\x00\x08helloabc"s + "\x82\x00\x00\x00\x02xy"s;
    ASSERT_TRUE(peerReceives(peer, expected.size()));
    EXPECT_EQ(peer.received(), expected);

    // Keep-alive bytes between frames are skipped.
    peer.send("\x80\x80"s + "\x81\x00\x00\x00\x01X"s + "\x80"s + "\x82\x00\x00\x00\x02YZ"s +
              "\x83\x00\x00\x00\x00"s);
    // X has number 1, YZ has 2 and the empty frame has 3, so the keep-alive bytes between them
    // used up no numbers. A frame of length 0 is the close frame.
    ASSERT_TRUE(pump->until([r] { return r->ended(); }));
    EXPECT_EQ(r->messages, (std::vector<std::string>{"X", "YZ"}));
    EXPECT_EQ(r->broken, std::vector<uint32_t>{kTmblDisconnected}); // the close frame
}

TEST_F(TmblSocketTest, ConnectionStartsFromTheDebugFilesLocalAddress)
{
    home.writeDebugIni("ZX_LOCAL_ADDRESS=127.0.3.7\n");
    LoopbackListener listener;
    PeerConnection peer;
    SocketRecord* r;
    RecordingSocket* s = openDirect(listener, peer, r, kFramed, false);
    ASSERT_EQ(s->state(), TmblSocket::Open);
    sockaddr_in from{};
    socklen_t length = sizeof from;
    // Asked on the peer's side, this gives the address the socket connected from.
    ASSERT_EQ(getpeername(peer.fd(), reinterpret_cast<sockaddr*>(&from), &length), 0);
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &from.sin_addr, text, sizeof text);
    EXPECT_STREQ(text, "127.0.3.7");
}

// With no options set a frame has no head byte: four bytes of length and then the body, so abc
// takes 7 bytes.
TEST_F(TmblSocketTest, UnsequencedFramesWithoutKeepAlive)
{
    LoopbackListener listener;
    PeerConnection peer;
    SocketRecord* r;
    RecordingSocket* s = openDirect(listener, peer, r, 0, true);
    s->Send(3, "abc", 0, nullptr);
    ASSERT_TRUE(peerReceives(peer, 7));
    EXPECT_EQ(peer.received(), "\x00\x00\x00\x03"
                               "abc"s);
    // Without the keep-alive option a 0x80 byte is the start of a length.
    peer.send("\x00\x00\x00\x01Q"s + "\x80\x00\x00\x00"s);
    // Read as a length, 80 00 00 00 is 2147483648, far above the limit, so the connection breaks
    // on the length alone.
    ASSERT_TRUE(pump->until([r] { return r->ended(); }));
    EXPECT_EQ(r->messages, std::vector<std::string>{"Q"});
    EXPECT_EQ(r->broken, std::vector<uint32_t>{kTmblMessageTooLarge});
}

TEST_F(TmblSocketTest, LargeFramesArriveWholeInBothReadModes)
{
    for (bool bulk : {false, true}) {
        LoopbackListener listener;
        PeerConnection peer;
        SocketRecord* r;
        openDirect(listener, peer, r, kFramed, bulk);
        std::vector<std::string> sent;
        std::string wire;
        int seq = 1;
        // 8192 and 8193 lie on both sides of a power of two, and 200000 needs many reads. The
        // single byte and the 127 bytes catch a reader that loses its place around a large frame.
        for (size_t n : {size_t(1), size_t(8192), size_t(8193), size_t(200000), size_t(0x7F)}) {
            // The size also serves as the seed, so the bodies differ and a mix-up between frames
            // would be noticed.
            sent.push_back(pattern(n, int(n)));
            wire += frame(seq++, sent.back());
        }
        // Written in uneven pieces so that frames straddle the reads.
        for (size_t at = 0; at < wire.size(); at += 7777)
            ASSERT_TRUE(peer.send(wire.substr(at, 7777)));
        ASSERT_TRUE(pump->until([&] { return r->messages.size() == sent.size() || r->ended(); })) << bulk;
        EXPECT_EQ(r->messages, sent) << bulk;
        EXPECT_TRUE(r->broken.empty()) << bulk;
    }
}

TEST_F(TmblSocketTest, SequenceRules)
{
    struct Case
    {
        const char* name;
        std::string wire;
        size_t delivered;
        std::vector<uint32_t> broken;
    };
    // In frame, -1 makes an unsequenced frame. These may come before the first sequenced one but
    // not after it, and sequenced ones must run 1, 2, 3 without a gap. The delivered count shows
    // that good frames ahead of the fault still reach the owner.
    const Case cases[] = {
        {"0x83 when 2 is expected", frame(1, "a") + frame(3, "b"), 1, {kTmblSequenceError}},
        {"unsequenced after a sequenced frame", frame(1, "a") + frame(-1, "b"), 1, {kTmblSequenceError}},
        {"unsequenced frames before any sequenced one",
         frame(-1, "a") + frame(-1, "b") + frame(1, "c"),
         3,
         {}},
        {"an empty frame ends the connection", frame(1, "a") + frame(2, ""), 1, {kTmblDisconnected}},
        {"the first sequenced frame must carry 1", frame(2, "a"), 0, {kTmblSequenceError}},
    };
    for (const auto& c : cases) {
        LoopbackListener listener;
        PeerConnection peer;
        SocketRecord* r;
        openDirect(listener, peer, r);
        peer.send(c.wire);
        // A case that expects a break waits for it; the one that expects none waits for its
        // messages.
        ASSERT_TRUE(pump->until(
            [&] { return r->ended() || (c.broken.empty() && r->messages.size() == c.delivered); }));
        // Gives a surplus message or a late break time to appear before the counts are compared.
        pump->settle();
        EXPECT_EQ(r->messages.size(), c.delivered) << c.name;
        EXPECT_EQ(r->broken, c.broken) << c.name;
    }
}

// The number has seven bits and skips 0, so 127 is followed by 1.
TEST_F(TmblSocketTest, SequenceNumbersWrapAfter127)
{
    LoopbackListener listener;
    PeerConnection peer;
    SocketRecord* r;
    RecordingSocket* s = openDirect(listener, peer, r);
    for (int i = 1; i <= 130; ++i)
        s->Send(1, "m", 0, nullptr);
    // Each frame is five bytes of head and length plus one of body, so frame n starts at (n - 1) *
    // 6.
    ASSERT_TRUE(peerReceives(peer, 130 * 6));
    const std::string& in = peer.received();
    EXPECT_EQ(uint8_t(in[0]), 0x81);
    EXPECT_EQ(uint8_t(in[126 * 6]), 0xFF); // the 127th frame
    EXPECT_EQ(uint8_t(in[127 * 6]), 0x81); // the 128th starts again at 1, never 0
    // The number last sent: 130 - 127 = 3.
    EXPECT_EQ(s->sendSeq(), 3);

    std::string wire;
    // i = 126 gives 127, i = 127 gives 1 and i = 129 gives 3.
    for (int i = 0; i < 130; ++i)
        wire += frame(i % 127 + 1, std::to_string(i));
    peer.send(wire);
    ASSERT_TRUE(pump->until([r] { return r->messages.size() == 130 || r->ended(); }));
    EXPECT_TRUE(r->broken.empty());
    EXPECT_EQ(r->messages[129], "129");
    // The number expected next, so one more than the 3 that came last. sendSeq above names the
    // last one used.
    EXPECT_EQ(s->recvSeq(), 4);
}

TEST_F(TmblSocketTest, OversizeFrameBreaksWithoutWaitingForItsBody)
{
    struct Case
    {
        const char* ini;
        uint32_t length;
        bool refused;
    };
    // The default limit is 1 << 20, or 1048576 bytes. The limit itself is allowed: with 4096 set,
    // 4096 passes and 4097 breaks.
    const Case cases[] = {
        {"", (1u << 20) + 1, true},
        {"", 0xFFFFFFFF >> 1, true},
        {"QSM_MAX_MSG_SIZE=4096\n", 4097, true},
        {"QSM_MAX_MSG_SIZE=4096\n", 4096, false},
    };
    for (const auto& c : cases) {
        home.writeDebugIni(c.ini);
        // Settings are cached once read, so without this a case would run with the limit of the
        // one before.
        tmblResetDebugCache();
        LoopbackListener listener;
        PeerConnection peer;
        SocketRecord* r;
        openDirect(listener, peer, r);
        // Only the head byte is taken from frame; the length is written by hand so that it can
        // announce a body that is not sent. 4097 becomes 00 00 10 01.
        std::string header = frame(1, "").substr(0, 1);
        header += char(c.length >> 24);
        header += char(c.length >> 16);
        header += char(c.length >> 8);
        header += char(c.length);
        peer.send(header);
        // A refused case gets no body at all, so its break can come only from the header.
        if (!c.refused)
            peer.send(std::string(c.length, 'b'));
        ASSERT_TRUE(pump->until([&] { return r->ended() || !r->messages.empty(); })) << c.length;
        if (c.refused) {
            EXPECT_EQ(r->broken, std::vector<uint32_t>{kTmblMessageTooLarge}) << c.length;
        } else {
            ASSERT_EQ(r->messages.size(), 1u);
            EXPECT_EQ(r->messages[0].size(), c.length);
        }
    }
}

TEST_F(TmblSocketTest, CloseDrainsTheQueueThenSendsTheCloseFrame)
{
    LoopbackListener listener;
    PeerConnection peer;
    SocketRecord* r;
    RecordingSocket* s = openDirect(listener, peer, r);
    win::net::Faults f;
    // The frame takes 300005 bytes, so at 1000 per write it needs at least 301 writes, and Close
    // comes while most of it is still queued.
    f.sendLimit = 1000; // many partial writes
    win::net::SetFaults(f);
    std::string big = pattern(300000, 3);
    s->Send(uint32_t(big.size()), big.data(), 0, nullptr);
    s->Close();
    EXPECT_EQ(s->state(), TmblSocket::Closing);
    s->Send(1, "x", 0, nullptr); // dropped: the socket is closing
    ASSERT_TRUE(pump->until([&] {
        // Reading here frees room in the connection; without it the socket could not finish
        // sending.
        peer.poll();
        return peer.closedByOtherSide();
    }));
    // The close frame has number 2 and not 3, because the dropped Send used none.
    const std::string expected = frame(1, big) + "\x82\x00\x00\x00\x00"s;
    EXPECT_EQ(peer.received().size(), expected.size());
    // Compared inside EXPECT_TRUE, so that a mismatch does not print 300000 bytes.
    EXPECT_TRUE(peer.received() == expected);
    EXPECT_EQ(s->state(), TmblSocket::Dead);
    EXPECT_TRUE(r->broken.empty()); // Close calls no hook
    EXPECT_TRUE(r->connectFailed.empty());
}

TEST_F(TmblSocketTest, StalledQueueBreaksAfterTheConfiguredTicks)
{
    // Three keep-alive ticks in a row without a byte written break the connection.
    home.writeDebugIni("QSM_TIMER_COUNT=3\n");
    tmblResetDebugCache();
    LoopbackListener listener;
    PeerConnection peer;
    SocketRecord* r;
    RecordingSocket* s = openDirect(listener, peer, r);
    // A peer that stopped reading: the socket takes no byte until the test makes room.
    win::net::Faults f;
    f.sendRoom = 0;
    win::net::SetFaults(f);
    std::string big(100000, 'q');
    s->Send(uint32_t(big.size()), big.data(), 0, nullptr);
    pump->settle();
    // Nothing has left: 100000 bytes of body and 5 of head and length.
    ASSERT_EQ(s->queuedBytes(), big.size() + 5);

    advance(kTmblKeepAliveMs);
    advance(kTmblKeepAliveMs);
    EXPECT_EQ(s->idleTicks(), 2);
    // One write in between starts the count again.
    f.sendRoom = 1000;
    win::net::SetFaults(f);
    ASSERT_TRUE(peerReceives(peer, 1000));
    EXPECT_EQ(s->queuedBytes(), big.size() + 5 - 1000);
    advance(kTmblKeepAliveMs);
    // This tick sees that bytes went out since the last one, so it sets the count to 0 instead of
    // raising it to 3. The next two ticks make it 2, and only the third breaks.
    EXPECT_EQ(s->idleTicks(), 0);
    advance(kTmblKeepAliveMs);
    advance(kTmblKeepAliveMs);
    EXPECT_TRUE(r->broken.empty());
    advance(kTmblKeepAliveMs);
    EXPECT_EQ(r->broken, std::vector<uint32_t>{kTmblConnectionLost});
    peer.poll();
    EXPECT_EQ(peer.received().size(), 1000u); // no keep-alive byte while frames wait
}

TEST_F(TmblSocketTest, IdleConnectionSendsAKeepAliveByte)
{
    LoopbackListener listener;
    PeerConnection peer;
    SocketRecord* r;
    openDirect(listener, peer, r);
    // One tick with an empty queue sends one byte, 80, which is a head byte with no number.
    advance(kTmblKeepAliveMs);
    ASSERT_TRUE(peerReceives(peer, 1));
    EXPECT_EQ(peer.received(), "\x80");
    EXPECT_TRUE(r->broken.empty());
}

TEST_F(TmblSocketTest, ConnectionRefusedEndsInConnectFailed)
{
    SocketRecord* r;
    RecordingSocket* s = make(r);
    // Connect still returns 0, because the refusal arrives later as an event.
    ASSERT_EQ(s->Connect("", LoopbackListener::loopback(), htons(unusedLoopbackPort()), ZxConnParams()), 0u);
    ASSERT_TRUE(pump->until([r] { return r->ended(); }));
    EXPECT_EQ(r->connectFailed, std::vector<uint32_t>{kTmblConnectionRefused});
    // broken is kept for connections that had been open.
    EXPECT_TRUE(r->broken.empty());
    EXPECT_EQ(s->state(), TmblSocket::Dead);
}

TEST_F(TmblSocketTest, HostNames)
{
    // Answers lookups without a network: 0 with a list of addresses, or a Winsock error that the
    // socket turns into its own code.
    win::net::SetResolver([](const std::string& name, std::vector<uint32_t>& out) {
        if (name == "two.example") {
            out = {inet_addr("10.0.0.1"), inet_addr("10.0.0.2")};
            return 0;
        }
        return name == "later.example" ? win::WSATRY_AGAIN : win::WSAHOST_NOT_FOUND;
    });
    struct Case
    {
        const char* name;
        std::vector<uint32_t> resolved;
        std::vector<uint32_t> failed;
    };
    const Case cases[] = {
        {"127.0.0.1", {inet_addr("127.0.0.1")}, {}},
        {"two.example", {inet_addr("10.0.0.1"), inet_addr("10.0.0.2")}, {}},
        {"nowhere.example", {}, {kTmblHostNotFound}},
        {"later.example", {}, {kTmblLookupTryAgain}},
    };
    for (const auto& c : cases) {
        SocketRecord* r;
        RecordingSocket* s = make(r);
        ASSERT_EQ(s->resolve(c.name), 0u);
        // The second request is tried only for names, whose lookup is still under way until the
        // pump runs.
        if (std::string(c.name) != "127.0.0.1") {
            EXPECT_EQ(s->resolve(c.name), 1u) << c.name; // a lookup is already running
        }
        ASSERT_TRUE(pump->until([r] { return !r->order.empty(); })) << c.name;
        EXPECT_EQ(r->resolved, c.resolved) << c.name;
        EXPECT_EQ(r->resolveFailed, c.failed) << c.name;
        // A lookup leaves the socket idle whether it succeeds or fails, so a Connect can follow.
        EXPECT_EQ(s->state(), TmblSocket::Idle) << c.name;
    }
}

TEST_F(TmblSocketTest, LocalhostThroughTheSystemResolver)
{
    SocketRecord* r;
    RecordingSocket* s = make(r);
    ASSERT_EQ(s->resolve("localhost"), 0u);
    ASSERT_TRUE(pump->until([r] { return !r->order.empty(); }));
    ASSERT_FALSE(r->resolved.empty());
    EXPECT_EQ(r->resolved[0], inet_addr("127.0.0.1"));
}

TEST_F(TmblSocketTest, ProxyThatNeverAnswersTimesOut)
{
    struct Case
    {
        const char* ini;
        uint64_t quietMs;
        uint64_t failMs;
    };
    // Each case stops one second short of the limit and then reaches it: 59 + 1 = 60 seconds by
    // default, 4 + 1 = 5 when the file says 5.
    const Case cases[] = {{"", 59000, 1000}, {"ZX_HANDSHAKE_TIMEOUT=5\n", 4000, 1000}};
    for (const auto& c : cases) {
        home.writeDebugIni(c.ini);
        tmblResetDebugCache();
        LoopbackListener silent;
        SocketRecord* r;
        RecordingSocket* s = make(r);
        ZxConnParams socks("127.0.0.1", silent.port(), 0, "", "", 1);
        ASSERT_EQ(s->Connect("", inet_addr("10.9.9.9"), htons(1533), socks), 0u);
        PeerConnection peer = silent.accept();
        ASSERT_TRUE(peer.valid());
        // Waiting for the greeting makes sure that the handshake is under way before the clock
        // moves.
        ASSERT_TRUE(peerReceives(peer, 3)); // the SOCKS5 greeting, never answered
        advance(c.quietMs);
        EXPECT_TRUE(r->connectFailed.empty()) << c.ini;
        advance(c.failMs);
        EXPECT_EQ(r->connectFailed, std::vector<uint32_t>{kTmblTimedOut}) << c.ini;
        EXPECT_EQ(s->state(), TmblSocket::Dead);
    }
}

// The connection breaks while the owner is still inside its message hook. The socket keeps the
// code in pendingBroken and reports it once the hook has returned, so the owner is never told of
// the end in the middle of handling a message.
TEST_F(TmblSocketTest, CloseDuringTheMessageHookIsReportedAfterIt)
{
    LoopbackListener listener;
    PeerConnection peer;
    SocketRecord* r;
    RecordingSocket* s = openDirect(listener, peer, r);
    r->onMessage = [&](const std::string&) {
        // The owner pumps messages inside its hook (as a modal box would).
        peer.reset();
        // Processes the reset from within the hook, for at most 5000 ms, so that the code is
        // already held when the hook goes on.
        pump->until([&] { return s->pendingBroken() != 0; }, 5000);
        r->order.push_back(s->pendingBroken() ? "close held" : "close not seen");
    };
    peer.send(frame(1, "m"));
    ASSERT_TRUE(pump->until([r] { return r->ended(); }));
    EXPECT_EQ(r->order, (std::vector<std::string>{"established", "message", "close held", "message done",
                                                  "broken:" + std::to_string(kTmblConnectionReset)}));
}

// Walks one socket from idle through connecting to dead and makes requests that do not fit each
// state. Connect and resolve answer 1, while Send returns nothing and drops its data.
TEST_F(TmblSocketTest, RequestsOutsideTheirStates)
{
    SocketRecord* r;
    RecordingSocket* s = make(r);
    // Direct needs an address; the socket stays idle.
    EXPECT_EQ(s->Connect("name", ZxConnParams::kUnresolved, htons(1), ZxConnParams()), 1u);
    EXPECT_EQ(s->state(), TmblSocket::Idle);
    s->Send(1, "x", 0, nullptr); // not open: dropped without a word
    EXPECT_EQ(s->queuedBytes(), 0u);

    LoopbackListener silent;
    ZxConnParams socks("127.0.0.1", silent.port(), 0, "", "", 1);
    ASSERT_EQ(s->Connect("", inet_addr("10.1.2.3"), htons(1533), socks), 0u);
    EXPECT_EQ(s->state(), TmblSocket::Connecting);
    // The proxy greeting may already be queued, so the check below is for no change and not for
    // zero.
    uint32_t queued = s->queuedBytes();
    s->Send(1, "x", 0, nullptr); // connecting: dropped
    EXPECT_EQ(s->queuedBytes(), queued);
    EXPECT_EQ(s->Connect("", inet_addr("10.1.2.3"), htons(1533), socks), 1u);
    EXPECT_EQ(s->resolve("x.example"), 1u);
    s->Close(); // not open: at once, no hook
    EXPECT_EQ(s->state(), TmblSocket::Dead);
    EXPECT_EQ(s->Connect("", inet_addr("10.1.2.3"), htons(1533), socks), 1u); // no handle
    // Lets late events arrive, to show that even after Close no hook is called.
    pump->settle();
    EXPECT_TRUE(r->order.empty());
}

TEST_F(TmblSocketTest, AdoptedAcceptedSocketMakesAPair)
{
    win::SOCKET listener = win::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port in at is still 0, so the system picks a free one. getsockname below reads it back
    // in network order, ready for Connect.
    ASSERT_EQ(win::bind(listener, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
    ASSERT_EQ(win::listen(listener, 4), 0);
    int length = sizeof at;
    win::getsockname(listener, reinterpret_cast<sockaddr*>(&at), &length);

    SocketRecord* rc;
    RecordingSocket* client = make(rc);
    ASSERT_EQ(client->Connect("", at.sin_addr.s_addr, at.sin_port, ZxConnParams()), 0u);
    // The record is kept in the fixture and not in a local, because the manager owns the socket
    // once it is added and may keep it beyond this function.
    SocketRecord& rs = records.emplace_back();
    uint32_t error = 0;
    auto* server = new RecordingSocket(rs, error, kFramed, false);
    // accept needs no pump, because the system completes the loopback connection by itself. adopt
    // comes before add because the manager files a socket by its handle.
    ASSERT_EQ(server->adopt(win::accept(listener, nullptr, nullptr)), 0u);
    EXPECT_EQ(server->state(), TmblSocket::Open);
    EXPECT_EQ(server->peerName(), "127.0.0.1");
    ASSERT_EQ(TmblSockManager::instance().add(server), 0u);
    EXPECT_EQ(server->adopt(win::INVALID_SOCKET), 1u); // registered and open already
    ASSERT_TRUE(pump->until([rc] { return rc->established > 0; }));

    client->Send(4, "ping", 0, nullptr);
    ASSERT_TRUE(pump->until([&] { return !rs.messages.empty(); }));
    server->Send(4, "pong", 0, nullptr);
    ASSERT_TRUE(pump->until([rc] { return !rc->messages.empty(); }));
    EXPECT_EQ(rs.messages, std::vector<std::string>{"ping"});
    EXPECT_EQ(rc->messages, std::vector<std::string>{"pong"});
    // Close sends the close frame, so the client sees an orderly end and not a lost connection.
    server->Close();
    ASSERT_TRUE(pump->until([rc] { return rc->ended(); }));
    EXPECT_EQ(rc->broken, std::vector<uint32_t>{kTmblDisconnected});
    win::closesocket(listener);
}

TEST_F(TmblSocketTest, FailedSocketCreationGivesTheCode)
{
    win::net::Faults f;
    // Makes the next socket creation fail. A constructor has no return value, so the code comes
    // back through error, already turned from WSAEMFILE into the socket's own code.
    f.nextSocketError = win::WSAEMFILE;
    win::net::SetFaults(f);
    SocketRecord record;
    uint32_t error = 0;
    auto* s = new RecordingSocket(record, error, kFramed, true);
    EXPECT_EQ(error, kTmblTooManySockets);
    EXPECT_EQ(s->state(), TmblSocket::Dead);
    EXPECT_TRUE(s->isDead());
    EXPECT_EQ(TmblSockManager::instance().add(s), 1u); // no handle: refused, the creator deletes it
    delete s;
}

} // namespace
