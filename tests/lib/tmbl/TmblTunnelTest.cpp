/*
 * Runs a client socket through an HTTP tunnel against a scripted peer. Server frames come down the
 * response to one long-lived GET, while client frames go up in POSTs made by a companion
 * connection. Each response carries a session number, and the next POST must send the latest one.
 * The peer acts only when the test calls it, so the test decides how long a POST stays unanswered.
 * Tests call openTunnel first, then alternate between sending, reading requests and turning the
 * pump.
 */
#include "lib/tmbl/TmblSocket.h"

#include "tests/lib/tmbl/TmblNetFixture.h"
#include "tests/lib/tmbl/TunnelPeer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

const std::string kGet = "GET http://chat.example:1533 HTTP/1.0\r\nPragma: No-Cache\r\n\r\n";

// The length covers the whole body: one zero byte, the four-byte session number and the frames.
std::string postHeader(int contentLength)
{
    return "POST http://chat.example:1533 HTTP/1.0\r\nPragma: No-Cache\r\nContent-Length: " +
           std::to_string(contentLength) + "\r\n\r\n";
}

class TmblTunnelTest : public TmblNetTest
{
protected:
    // Connects through the tunnel peer and answers the GET.
    RecordingSocket* openTunnel(TunnelPeer& peer, PeerConnection& get, SocketRecord*& r,
                                const std::string& response = TunnelPeer::okResponse(0x01020304))
    {
        RecordingSocket* s = make(r);
        EXPECT_EQ(s->Connect("chat.example", ZxConnParams::kUnresolved, htons(1533),
                             ZxConnParams::tunnel("127.0.0.1", peer.port(), 1533)),
                  0u);
        std::string header, body;
        EXPECT_TRUE(peer.nextRequest(get, header, body));
        EXPECT_EQ(header, kGet);
        get.send(response);
        SocketRecord* rec = r;
        // Waits for either outcome, so a refused response also returns here and the caller checks
        // the record to see which it was.
        EXPECT_TRUE(pump->until([rec] { return rec->established > 0 || rec->ended(); }));
        return s;
    }
};

TEST_F(TmblTunnelTest, FramesTravelInPostBodiesAndTheGetResponse)
{
    TunnelPeer peer(*pump);
    PeerConnection get;
    SocketRecord* r;
    // The declared length of 4 covers only the session number, yet the frame after it must still
    // be delivered. It arrives in the same send, so the client has to keep the bytes left over
    // once the header is parsed.
    RecordingSocket* s = openTunnel(
        peer, get, r, TunnelPeer::okResponse(0x01020304, "content-LENGTH: 4") + "\x00\x00\x00\x02hi"s);
    ASSERT_EQ(r->established, 1);
    EXPECT_EQ(s->tunnelSession(), 0x01020304u);
    ASSERT_TRUE(pump->until([r] { return !r->messages.empty(); }));
    EXPECT_EQ(r->messages, std::vector<std::string>{"hi"}); // frames behind the session number

    // One frame: one POST, with the session number and no sequence byte.
    s->Send(3, "abc", 0, nullptr);
    PeerConnection post;
    std::string header, body;
    ASSERT_TRUE(peer.nextRequest(post, header, body));
    // 12 is 1 + 4 for the zero byte and session, then 4 + 3 for the frame's length field and
    // "abc".
    EXPECT_EQ(header, postHeader(12));
    // The literal is split because a, b and c are hex digits and would otherwise be read as part
    // of the \x03 escape.
    EXPECT_EQ(body, "\x00\x01\x02\x03\x04"s + "\x00\x00\x00\x03"
                                              "abc"s);

    // Frames sent while that POST is in flight go together in the next one.
    s->Send(1, "d", 0, nullptr);
    s->Send(2, "ef", 0, nullptr);
    pump->settle();
    // Both frames wait with their length fields: (4 + 1) + (4 + 2) = 11. The next body adds the 5
    // leading bytes, hence 16.
    EXPECT_EQ(s->queuedBytes(), 11u);
    post.send(TunnelPeer::okResponse(0x0A0B0C0D));
    PeerConnection post2;
    ASSERT_TRUE(peer.nextRequest(post2, header, body));
    EXPECT_EQ(header, postHeader(16));
    EXPECT_EQ(body, "\x00\x0a\x0b\x0c\x0d"s +
                        "\x00\x00\x00\x01"
                        "d"s +
                        "\x00\x00\x00\x02"
                        "ef"s);
    EXPECT_EQ(s->tunnelSession(), 0x0A0B0C0Du);
    post2.send(TunnelPeer::okResponse(0x0E0E0E0E));
    // With nothing left to send, the answer ends the companion. The session number it brought
    // stays with the main socket.
    ASSERT_TRUE(pump->until([s] { return s->tunnelPartner() == nullptr; }));
    EXPECT_EQ(s->tunnelSession(), 0x0E0E0E0Eu);

    // A later Send starts a new companion with the latest session number.
    s->Send(1, "g", 0, nullptr);
    PeerConnection post3;
    ASSERT_TRUE(peer.nextRequest(post3, header, body));
    EXPECT_EQ(body.substr(0, 5), "\x00\x0e\x0e\x0e\x0e"s);

    // Server frames keep coming down the GET response.
    get.send("\x00\x00\x00\x03"
             "srv"s);
    ASSERT_TRUE(pump->until([r] { return r->messages.size() == 2; }));
    EXPECT_EQ(r->messages[1], "srv");
    EXPECT_TRUE(r->broken.empty());
}

TEST_F(TmblTunnelTest, GetResponseChecks)
{
    struct Case
    {
        const char* name;
        std::string response;
        bool opens;
    };
    // The length must be a number of at least 4, enough for the session number. The refused cases
    // still carry a full session number, so it is the header that turns them down.
    const Case cases[] = {
        {"content length 4, any case", TunnelPeer::okResponse(7, "CoNtEnT-LeNgTh: 4"), true},
        {"large content length", TunnelPeer::okResponse(7, "Content-Length: 2000000000"), true},
        {"no content length", "HTTP/1.0 200 OK\r\nServer: x\r\n\r\n" + TunnelPeer::u32(7), false},
        {"content length 3", TunnelPeer::okResponse(7, "Content-Length: 3"), false},
        {"content length not a number", TunnelPeer::okResponse(7, "Content-Length: many"), false},
        {"HTTP/1.1", "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\n" + TunnelPeer::u32(7), false},
        {"status 404", "HTTP/1.0 404 Not Found\r\nContent-Length: 4\r\n\r\n" + TunnelPeer::u32(7), false},
    };
    for (const auto& c : cases) {
        TunnelPeer peer(*pump);
        PeerConnection get;
        SocketRecord* r;
        openTunnel(peer, get, r, c.response);
        // A refusal at this stage is reported through connectFailed, since the connection was
        // never established; after that point it goes to broken.
        EXPECT_EQ(r->established, c.opens ? 1 : 0) << c.name;
        EXPECT_EQ(r->connectFailed,
                  c.opens ? std::vector<uint32_t>{} : std::vector<uint32_t>{kTmblProxyRefused})
            << c.name;
    }
}

TEST_F(TmblTunnelTest, RefusedPostBreaksTheTunnel)
{
    TunnelPeer peer(*pump);
    PeerConnection get;
    SocketRecord* r;
    RecordingSocket* s = openTunnel(peer, get, r);
    s->Send(1, "x", 0, nullptr);
    PeerConnection post;
    std::string header, body;
    ASSERT_TRUE(peer.nextRequest(post, header, body));
    // The body is well formed, so the status alone causes the refusal.
    post.send("HTTP/1.0 500 Internal Server Error\r\nContent-Length: 4\r\n\r\n" + TunnelPeer::u32(1));
    ASSERT_TRUE(pump->until([r] { return r->ended(); }));
    EXPECT_EQ(r->broken, std::vector<uint32_t>{kTmblProxyRefused});
    EXPECT_EQ(s->state(), TmblSocket::Dead);
}

TEST_F(TmblTunnelTest, CompanionThatCannotReachTheProxyBreaksTheTunnel)
{
    TunnelPeer peer(*pump);
    PeerConnection get;
    SocketRecord* r;
    RecordingSocket* s = openTunnel(peer, get, r);
    // The fault hits the next connect, so it is set only after the GET connection is up and
    // strikes the companion that Send starts. The error is still reported on the main socket's
    // record.
    win::net::Faults f;
    f.nextConnectError = win::WSAECONNREFUSED;
    win::net::SetFaults(f);
    s->Send(1, "x", 0, nullptr);
    ASSERT_TRUE(pump->until([r] { return r->ended(); }));
    EXPECT_EQ(r->broken, std::vector<uint32_t>{kTmblConnectionRefused});
}

TEST_F(TmblTunnelTest, CloseEndsAtOnceAndNoKeepAliveGoesIntoTheTunnel)
{
    TunnelPeer peer(*pump);
    PeerConnection get;
    SocketRecord* r;
    RecordingSocket* s = openTunnel(peer, get, r);
    advance(kTmblKeepAliveMs);
    advance(kTmblKeepAliveMs);
    // Bytes show up in received() only after a poll, so without this the check below would prove
    // nothing. The GET header was already cleared by nextRequest.
    get.poll();
    EXPECT_TRUE(get.received().empty()); // no raw 0x80 into an HTTP response body stream
    s->Close();
    // The state changes inside Close itself, before the pump turns; the peer sees the closed
    // connection only later.
    EXPECT_EQ(s->state(), TmblSocket::Dead);
    ASSERT_TRUE(pump->until([&] {
        get.poll();
        return get.closedByOtherSide();
    }));
    EXPECT_TRUE(get.received().empty()); // no close frame either
    EXPECT_TRUE(r->broken.empty());
}

} // namespace
