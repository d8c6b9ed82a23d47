// The peer frame reassembler on arbitrarily chunked streams: the first byte chooses the chunk
// sizes; the frames delivered must be the same whatever the chunking, and never longer than the
// payload buffer.
#include "client/media/peer/PeerFrameReassembler.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

struct Outcome
{
    std::vector<std::vector<uint8_t>> frames;
    bool broken = false;
};

Outcome Reassemble(std::span<const uint8_t> stream, size_t chunk)
{
    Outcome outcome;
    peer::PeerFrameReassembler reassembler([&](std::span<const uint8_t> payload) {
        if (payload.size() > peer::kMaxFramePayload)
            __builtin_trap();
        outcome.frames.emplace_back(payload.begin(), payload.end());
    });
    for (size_t at = 0; at < stream.size() && !outcome.broken; at += chunk)
        outcome.broken = !reassembler.Take(stream.subspan(at, std::min(chunk, stream.size() - at)));
    return outcome;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t chunk = size_t(data[0]) + 1;
    std::span<const uint8_t> stream(data + 1, size - 1);
    Outcome whole = Reassemble(stream, stream.size() + 1);
    Outcome chunked = Reassemble(stream, chunk);
    if (whole.frames != chunked.frames || whole.broken != chunked.broken)
        __builtin_trap();
    return 0;
}
