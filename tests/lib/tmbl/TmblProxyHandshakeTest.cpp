// Proxy handshakes against a scripted proxy: every request pinned by its bytes, every reply
// judged as the handshake's rules say.

#include "lib/tmbl/TmblSocket.h"

#include "tests/lib/tmbl/TmblNetFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace std::string_literals;

// 1533 is 5 * 256 + 253, so with the high byte first it is 05 fd, the order in which the SOCKS
// requests carry it.
const std::string kPort1533 = "\x05\xfd"s;
const std::string kServer = "\x0a\x01\x02\x03"s; // 10.1.2.3

// One round trip of the script. A request holds just the bytes of its own step, because run skips
// what earlier steps have matched.
struct Exchange
{
    std::string request; // what the socket must send
    std::string reply;   // what the proxy answers (may be empty: answer nothing yet)
};

// One handshake from the first request to its outcome. The parameters come from a function and not
// as a value, because the proxy's port is known only once run has opened its listener.
struct ProxyCase
{
    const char* name;
    std::function<ZxConnParams(uint16_t proxyPort)> params;
    const char* host;
    uint32_t address;
    std::vector<Exchange> script;
    bool opens;
    uint32_t failure; // code of connectFailed when it does not open
};

ZxConnParams socks4(uint16_t p)
{
    return ZxConnParams("127.0.0.1", p, "alice");
}
// The last argument decides who resolves the server: with 1 the request carries four address
// bytes, with 0, as in socks5ByName, it carries the host name.
ZxConnParams socks5(uint16_t p)
{
    return ZxConnParams("127.0.0.1", p, 0, "", "", 1);
}
// The third argument, 1, adds method 2 to the greeting: 05 02 00 02 where socks5 sends 05 01 00.
ZxConnParams socks5Auth(uint16_t p)
{
    return ZxConnParams("127.0.0.1", p, 1, "user", "pass", 1);
}
ZxConnParams socks5ByName(uint16_t p)
{
    return ZxConnParams("127.0.0.1", p, 0, "", "", 0);
}
// The third argument is a port number here and a user name in socks4; its type alone selects the
// kind of proxy.
ZxConnParams httpConnect(uint16_t p)
{
    return ZxConnParams("127.0.0.1", p, uint16_t(1533));
}

// inet_addr returns network byte order, so the value's bytes in memory are those of kServer.
const uint32_t kAddress = inet_addr("10.1.2.3");
const uint32_t kNone = ZxConnParams::kUnresolved;
// Port before address, then the user name with a closing zero. The s suffix takes the literal's
// full length; without it the string would end at the zero.
const std::string kSocks4Request = "\x04\x01"s + kPort1533 + kServer + "alice\0"s;
// Here the address comes before the port, the reverse of SOCKS4.
const std::string kSocks5Connect = "\x05\x01\x00\x01"s + kServer + kPort1533;
const std::string kSocks5Ok = "\x05\x00\x00\x01\x7f\x00\x00\x01\x12\x34"s;
const std::string kConnectRequest = "CONNECT chat.example:1533 HTTP/1.0\r\n\r\n";

class TmblProxyHandshakeTest : public TmblNetTest
{
protected:
    // Plays one case with a listener and socket of its own. A failed ASSERT returns from run only,
    // so the calling loop still goes on to the next case.
    void run(const ProxyCase& c)
    {
        LoopbackListener proxy;
        SocketRecord* r;
        RecordingSocket* s = make(r);
        ASSERT_EQ(s->Connect(c.host, c.address, htons(1533), c.params(proxy.port())), 0u) << c.name;
        PeerConnection peer = proxy.accept();
        ASSERT_TRUE(peer.valid()) << c.name;
        // received() keeps everything since the connection opened, so this counts the request
        // bytes already matched and marks where the next request begins.
        size_t seen = 0;
        for (const auto& step : c.script) {
            ASSERT_TRUE(peerReceives(peer, seen + step.request.size())) << c.name;
            EXPECT_EQ(peer.received().substr(seen), step.request) << c.name;
            seen += step.request.size();
            // A reply in two pieces is judged only when it is whole.
            size_t half = step.reply.size() / 2;
            // For a two-byte reply half is 1, so the version byte travels by itself. The settle
            // between the two sends lets the socket read it before the status byte exists.
            peer.send(step.reply.substr(0, half));
            pump->settle();
            peer.send(step.reply.substr(half));
        }
        // The wait also ends on a failure, so a wrong refusal shows up in the checks below and not
        // as a time-out.
        ASSERT_TRUE(pump->until([r] { return r->established > 0 || r->ended(); })) << c.name;
        if (c.opens) {
            EXPECT_EQ(r->established, 1) << c.name;
            EXPECT_EQ(s->state(), TmblSocket::Open) << c.name;
            // The connection now carries frames, through the proxy's connection.
            s->Send(2, "hi", 0, nullptr);
            // Seven bytes: one head byte, four of length and the two of the text. The head byte is
            // 81, sequence number 1, which shows that the handshake used up no number.
            ASSERT_TRUE(peerReceives(peer, seen + 7)) << c.name;
            EXPECT_EQ(peer.received().substr(seen), "\x81\x00\x00\x00\x02hi"s) << c.name;
        } else {
            // Comparing with a list of one entry also proves that the hook was called exactly
            // once.
            EXPECT_EQ(r->connectFailed, std::vector<uint32_t>{c.failure}) << c.name;
            EXPECT_EQ(r->established, 0) << c.name;
        }
    }
};

TEST_F(TmblProxyHandshakeTest, Socks4)
{
    // Literals are split before 123456 because a hex escape swallows every hex digit that follows
    // it. The pieces are joined before the s suffix applies, so a leading zero byte is kept.
    const ProxyCase cases[] = {
        {"accepted", socks4, "", kAddress, {{kSocks4Request, "\x00\x5a\x05\xfd\x0a\x01\x02\x03"s}}, true, 0},
        {"first byte not examined",
         socks4,
         "",
         kAddress,
         {{kSocks4Request, "\x07\x5a"
                           "123456"s}},
         true,
         0},
        {"rejected",
         socks4,
         "",
         kAddress,
         {{kSocks4Request, "\x00\x5b"
                           "123456"s}},
         false,
         kTmblProxyRefused},
    };
    for (const auto& c : cases)
        run(c);
}

// Up to three round trips: the greeting with the offered methods, a login if the proxy picks
// method 2, then the connect request. Picking method 0 skips the login even when a user name was
// given.
TEST_F(TmblProxyHandshakeTest, Socks5)
{
    // In the case by name, 0c is 12, the length of chat.example; the literal is split there
    // because the c that follows is a hex digit too. The last two cases are refused in spite of
    // status 00: only a bound address of type 1, IPv4, is accepted.
    const ProxyCase cases[] = {
        {"no authentication",
         socks5,
         "",
         kAddress,
         {{"\x05\x01\x00"s, "\x05\x00"s}, {kSocks5Connect, kSocks5Ok}},
         true,
         0},
        {"user and password",
         socks5Auth,
         "",
         kAddress,
         {{"\x05\x02\x00\x02"s, "\x05\x02"s},
          {"\x01\x04user\x04pass"s, "\x01\x00"s},
          {kSocks5Connect, kSocks5Ok}},
         true,
         0},
        {"offered authentication, none chosen",
         socks5Auth,
         "",
         kAddress,
         {{"\x05\x02\x00\x02"s, "\x05\x00"s}, {kSocks5Connect, kSocks5Ok}},
         true,
         0},
        {"server by name",
         socks5ByName,
         "chat.example",
         kNone,
         {{"\x05\x01\x00"s, "\x05\x00"s},
          {"\x05\x01\x00\x03\x0c"
           "chat.example"s +
               kPort1533,
           kSocks5Ok}},
         true,
         0},
        {"method 2 not offered",
         socks5,
         "",
         kAddress,
         {{"\x05\x01\x00"s, "\x05\x02"s}},
         false,
         kTmblProxyRefused},
        {"no acceptable method",
         socks5,
         "",
         kAddress,
         {{"\x05\x01\x00"s, "\x05\xff"s}},
         false,
         kTmblProxyRefused},
        {"password refused",
         socks5Auth,
         "",
         kAddress,
         {{"\x05\x02\x00\x02"s, "\x05\x02"s}, {"\x01\x04user\x04pass"s, "\x01\x01"s}},
         false,
         kTmblProxyRefused},
        {"connect refused",
         socks5,
         "",
         kAddress,
         {{"\x05\x01\x00"s, "\x05\x00"s},
          {kSocks5Connect, "\x05\x05\x00\x01"
                           "123456"s}},
         false,
         kTmblProxyRefused},
        {"bound address given by name",
         socks5,
         "",
         kAddress,
         {{"\x05\x01\x00"s, "\x05\x00"s},
          {kSocks5Connect, "\x05\x00\x00\x03"
                           "123456"s}},
         false,
         kTmblProxyRefused},
        {"bound address in IPv6",
         socks5,
         "",
         kAddress,
         {{"\x05\x01\x00"s, "\x05\x00"s},
          {kSocks5Connect, "\x05\x00\x00\x04"
                           "123456"s}},
         false,
         kTmblProxyRefused},
    };
    for (const auto& c : cases)
        run(c);
}

// The reply counts as success only with an HTTP version, the status 200 as a whole number and a
// blank line at the end. Status 2000 begins with 200 and still fails.
TEST_F(TmblProxyHandshakeTest, HttpConnect)
{
    // The header without end has a good status line of 17 bytes and then 8200 more with no blank
    // line. It must be refused while the connection stays open, so the amount of header accepted
    // has a bound.
    const ProxyCase cases[] = {
        {"HTTP/1.0 200",
         httpConnect,
         "chat.example",
         kNone,
         {{kConnectRequest, "HTTP/1.0 200 Connection established\r\nProxy-agent: x\r\n\r\n"}},
         true,
         0},
        {"HTTP/1.1 200 as current proxies answer",
         httpConnect,
         "chat.example",
         kNone,
         {{kConnectRequest, "HTTP/1.1 200 Connection established\r\n\r\n"}},
         true,
         0},
        {"forbidden",
         httpConnect,
         "chat.example",
         kNone,
         {{kConnectRequest, "HTTP/1.0 403 Forbidden\r\n\r\n"}},
         false,
         kTmblProxyRefused},
        {"status 2000",
         httpConnect,
         "chat.example",
         kNone,
         {{kConnectRequest, "HTTP/1.0 2000 x\r\n\r\n"}},
         false,
         kTmblProxyRefused},
        {"not HTTP",
         httpConnect,
         "chat.example",
         kNone,
         {{kConnectRequest, "SSH-2.0 200\r\n\r\n"}},
         false,
         kTmblProxyRefused},
        {"header without end",
         httpConnect,
         "chat.example",
         kNone,
         {{kConnectRequest, "HTTP/1.0 200 OK\r\n" + std::string(8200, 'x')}},
         false,
         kTmblProxyRefused},
        {"proxy closes",
         httpConnect,
         "chat.example",
         kNone,
         {{kConnectRequest, ""}},
         false,
         kTmblConnectionLost},
    };
    for (const auto& c : cases) {
        // This case needs its own script: run keeps its peer open, so an empty reply there would
        // only leave the socket waiting. Only the name and the connect arguments of the table row
        // are used here.
        if (std::string(c.name) == "proxy closes") {
            // The proxy reads the request and hangs up.
            LoopbackListener proxy;
            SocketRecord* r;
            RecordingSocket* s = make(r);
            ASSERT_EQ(s->Connect(c.host, c.address, htons(1533), c.params(proxy.port())), 0u);
            PeerConnection peer = proxy.accept();
            ASSERT_TRUE(peerReceives(peer, kConnectRequest.size()));
            // The request is read completely first, because closing with unread bytes can make TCP
            // send a reset, which is reported with another code.
            peer.close();
            ASSERT_TRUE(pump->until([r] { return r->ended(); }));
            // A loss before the connection opens goes to connectFailed, with the code for a lost
            // connection and not the one for a refusal.
            EXPECT_EQ(r->connectFailed, std::vector<uint32_t>{kTmblConnectionLost});
            continue;
        }
        run(c);
    }
}

// One send carries the proxy's reply and two frames, so a single read can take in all of it. What
// follows the blank line must go on to the frame reader; if it were dropped, both messages would
// be lost.
TEST_F(TmblProxyHandshakeTest, FrameBytesBehindTheReplyAreDeliveredAtOnce)
{
    LoopbackListener proxy;
    SocketRecord* r;
    RecordingSocket* s = make(r);
    ASSERT_EQ(s->Connect("chat.example", kNone, htons(1533), httpConnect(proxy.port())), 0u);
    PeerConnection peer = proxy.accept();
    ASSERT_TRUE(peerReceives(peer, kConnectRequest.size()));
    peer.send("HTTP/1.0 200 OK\r\n\r\n"s + "\x81\x00\x00\x00\x03one"s + "\x82\x00\x00\x00\x03two"s);
    ASSERT_TRUE(pump->until([r] { return r->messages.size() == 2 || r->ended(); }));
    // The open is reported before the first message, and one message hook finishes before the next
    // begins.
    EXPECT_EQ(r->order, (std::vector<std::string>{"established", "message", "message done", "message",
                                                  "message done"}));
    EXPECT_EQ(r->messages, (std::vector<std::string>{"one", "two"}));
}

// Connect turns these down by itself, before any network traffic, so port 1080 needs no listener.
// The last part checks the longest user name that is still accepted.
TEST_F(TmblProxyHandshakeTest, RequestsThatCannotBeSentSafelyAreRefused)
{
    struct Case
    {
        const char* name;
        ZxConnParams params;
        std::string host;
        uint32_t address;
    };
    // SOCKS5 gives a length in one byte, so 300 would be sent as 300 - 256 = 44 and the other 256
    // bytes would be read as later fields.
    const std::string longName(300, 'u');
    // In a CONNECT line, CR LF in the host would end the line and turn the rest into a header, and
    // a blank would shift the fields after it.
    const Case cases[] = {
        {"SOCKS5 user over 255 bytes", ZxConnParams("127.0.0.1", 1080, 1, longName.c_str(), "p", 1), "",
         kAddress},
        {"SOCKS5 password over 255 bytes", ZxConnParams("127.0.0.1", 1080, 1, "u", longName.c_str(), 1), "",
         kAddress},
        {"SOCKS5 host name over 255 bytes", ZxConnParams("127.0.0.1", 1080, 0, "", "", 0),
         std::string(256, 'h'), kNone},
        {"CONNECT host with CR LF", httpConnect(1080), "evil\r\nX-Injected: 1", kNone},
        {"CONNECT host with a blank", httpConnect(1080), "a b", kNone},
        {"CONNECT without any host", httpConnect(1080), "", kNone},
        {"tunnel host with a slash", ZxConnParams::tunnel("127.0.0.1", 1080, 80), "a/b", kNone},
        {"SOCKS4 needs an address", socks4(1080), "chat.example", kNone},
        {"SOCKS5 resolving locally needs an address", socks5(1080), "chat.example", kNone},
        {"proxy not resolved", ZxConnParams("proxy.example", 1080, uint16_t(1533)), "chat.example", kNone},
        {"unknown kind",
         [] {
             // All but the kind is a usable SOCKS4 request, so the kind is the only ground for
             // refusing it.
             ZxConnParams p = socks4(1080);
             p.kind = 9;
             return p;
         }(),
         "", kAddress},
    };
    for (const auto& c : cases) {
        SocketRecord* r;
        RecordingSocket* s = make(r);
        EXPECT_EQ(s->Connect(c.host.c_str(), c.address, htons(1533), c.params), 1u) << c.name;
        // Still idle and with nothing queued: a refused request leaves no half-built bytes behind.
        EXPECT_EQ(s->state(), TmblSocket::Idle) << c.name;
        EXPECT_EQ(s->queuedBytes(), 0u) << c.name;
    }
    // A user name that fits is sent whole, with its length byte.
    SocketRecord* r;
    RecordingSocket* s = make(r);
    LoopbackListener proxy;
    std::string user255(255, 'v');
    ASSERT_EQ(s->Connect("", kAddress, htons(1533),
                         ZxConnParams("127.0.0.1", proxy.port(), 1, user255.c_str(), "", 1)),
              0u);
    PeerConnection peer = proxy.accept();
    // The greeting, 05 02 00 02.
    ASSERT_TRUE(peerReceives(peer, 4));
    peer.send("\x05\x02"s);
    // After the greeting come version and length, 255 bytes of name and the length of the empty
    // password: 258 bytes, 262 in all.
    ASSERT_TRUE(peerReceives(peer, 4 + 2 + 255 + 1));
    EXPECT_EQ(peer.received().substr(4), "\x01\xff"s + user255 + "\x00"s);
}

} // namespace
