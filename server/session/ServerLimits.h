#pragma once
// The server's limits, as settings: what one member, one address and the whole server may hold
// or send. The defaults suit a community of tens of thousands on one machine; a test server
// takes them as they are unless a test says otherwise.

#include <cstddef>
#include <cstdint>

namespace zxserver {

struct ServerLimits
{
    // Connections open at once, in all and from one source address (0: no bound). One more is
    // closed as it comes, which its client takes for a full server.
    uint32_t connections = 100000;
    uint32_t connectionsPerAddress = 1000;
    // The longest frame a client may send; a longer one closes its connection.
    uint32_t frameBytes = 1u << 20;
    // Bytes waiting to be written to one connection; a reader too slow to keep its queue under
    // this is disconnected (error 240, as when output stalls).
    size_t outputBytes = 8u << 20;
    // Chat lines one member may say in 10 seconds; those over it are not passed on (0: no bound).
    // No bound by default: game tables speak their moves as lines, many to a second.
    uint32_t linesPer10s = 0;
    // Seconds a session with a key waits for its resume after its connection closed, before it
    // is forgotten (0: as long as the server runs).
    uint32_t resumeSeconds = 300;
};

// The error a connection is closed with when its reader cannot keep up (the client's code for
// output stalled: it tries again).
constexpr uint16_t kSlowReaderError = 240;
// How long a slow reader's connection stays open for that error to be written.
constexpr uint32_t kSlowReaderGraceMs = 5000;

} // namespace zxserver
