#pragma once
// What a stateful extension of the server (the place model) is told: every frame a
// connection receives, whatever serves it, and the end of every connection. The server calls it
// on its own thread inside a round, holding its state, so an extension needs no lock of its own
// and answers at once through TestServer::sendHeld. A test that looks at the extension from
// another thread holds the server first (TestServer::hold).

#include <cstdint>
#include <string>

namespace zxserver {

class StatefulExtension
{
public:
    virtual ~StatefulExtension() = default;
    // A connection was accepted from that source address (the first byte the highest), before any frame.
    virtual void opened(int /*connection*/, uint32_t /*address*/) {}
    virtual void received(int connection, const std::string& frame) = 0;
    virtual void closed(int connection) = 0;
    // The server's thread is about to end: per-thread state of the libraries the extension used
    // goes now, not after the thread has signalled its end to the one who stops the server.
    virtual void threadEnding() {}
};

} // namespace zxserver
