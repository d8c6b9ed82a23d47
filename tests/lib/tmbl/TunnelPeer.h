#pragma once
// The far end of the HTTP tunnel for tests: the proxy and the server in one. It answers the
// long-lived GET with a session number and then whatever frames the test pushes, and each POST
// with the next session number, recording the frames the POST carried. It is driven by the
// test between turns of the message loop (written with its own small parser, not the client's).

#include "tests/platform/net/LoopbackPeer.h"
#include "tests/platform/net/MessagePump.h"

#include <cstdint>
#include <string>

class TunnelPeer
{
public:
    explicit TunnelPeer(MessagePump& pump) : m_pump(pump) {}

    uint16_t port() const { return m_listener.port(); }

    // Bytes of a u32 in network order.
    static std::string u32(uint32_t v)
    {
        return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    }

    static std::string okResponse(uint32_t session, const char* lengthLine = "Content-Length: 4")
    {
        return std::string("HTTP/1.0 200 OK\r\n") + lengthLine + "\r\n\r\n" + u32(session);
    }

    // Accepts the next connection and reads one whole request (header and, when it has a
    // Content-Length, its body). False when none comes.
    bool nextRequest(PeerConnection& connection, std::string& header, std::string& body)
    {
        // The client makes its connections from its message loop: keep it turning meanwhile.
        if (!m_pump.until([&] { return m_listener.pending(); }))
            return false;
        connection = m_listener.accept();
        if (!connection.valid())
            return false;
        size_t end = std::string::npos;
        size_t need = 0;
        bool ok = m_pump.until([&] {
            connection.poll();
            const std::string& in = connection.received();
            if (end == std::string::npos) {
                end = in.find("\r\n\r\n");
                if (end == std::string::npos)
                    return connection.closedByOtherSide();
                end += 4;
                size_t at = in.find("Content-Length: ");
                need = (at != std::string::npos && at < end) ? std::stoul(in.substr(at + 16)) : 0;
            }
            return in.size() >= end + need || connection.closedByOtherSide();
        });
        if (!ok || end == std::string::npos)
            return false;
        header = connection.received().substr(0, end);
        body = connection.received().substr(end);
        connection.received().clear();
        return true;
    }

private:
    MessagePump& m_pump;
    LoopbackListener m_listener;
};
