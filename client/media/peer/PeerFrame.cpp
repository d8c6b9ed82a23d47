/*
 * Builds one outgoing frame in a single buffer, writing the integers byte by byte so that the
 * host's byte order does not matter.
 */
#include "client/media/peer/PeerFrame.h"

namespace peer {
namespace {

void PutU32(uint8_t* at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = uint8_t(value >> (8 * i));
}

} // namespace

std::vector<uint8_t> EncodePeerFrame(std::span<const uint8_t> payload)
{
    std::vector<uint8_t> frame(kFrameHeaderSize + payload.size());
    // A 3-byte payload gives 12 here, stored as 0C 00 00 00, and 3 in the second length.
    PutU32(frame.data(), uint32_t(frame.size()));
    frame[4] = kFrameKind;
    PutU32(frame.data() + 5, uint32_t(payload.size()));
    std::copy(payload.begin(), payload.end(), frame.begin() + kFrameHeaderSize);
    return frame;
}

} // namespace peer
