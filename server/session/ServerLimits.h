#pragma once
// The server's limits, as settings: what one member, one address and the whole server may hold
// or send. The defaults suit a community of tens of thousands on one machine; a test server
// takes them as they are unless a test says otherwise.

#include <cstddef>
#include <cstdint>

namespace zxserver {

struct ServerLimits
{
    // The longest frame a client may send; a longer one closes its connection.
    uint32_t frameBytes = 1u << 20;
    // Bytes waiting to be written to one connection; a reader too slow to keep its queue under
    // this is disconnected (error 240, as when output stalls).
    size_t outputBytes = 8u << 20;
};

// The error a connection is closed with when its reader cannot keep up (the client's code for
// output stalled: it tries again).
constexpr uint16_t kSlowReaderError = 240;
// How long a slow reader's connection stays open for that error to be written.
constexpr uint32_t kSlowReaderGraceMs = 5000;

} // namespace zxserver
