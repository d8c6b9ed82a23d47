#pragma once
// Reassembles peer frames from the bytes of one connection, whatever the receives cut them into.
// Only the payload length is read: a wrong total length or kind is taken as it comes. The state
// belongs to one connection; a new connection starts with a new reassembler.

#include "client/media/peer/PeerFrame.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>

namespace peer {

class PeerFrameReassembler
{
public:
    // Gets each complete frame's payload; empty payloads are delivered too (receivers ignore them).
    using Deliver = std::function<void(std::span<const uint8_t> payload)>;

    explicit PeerFrameReassembler(Deliver deliver) : m_deliver(std::move(deliver)) {}

    // Takes the bytes of one receive. False once a frame announces more than kMaxFramePayload
    // bytes: the connection is to be closed, and nothing more is taken.
    bool Take(std::span<const uint8_t> bytes);

private:
    Deliver m_deliver;
    std::array<uint8_t, kFrameHeaderSize> m_header{};
    size_t m_headerFill = 0;
    std::array<uint8_t, kMaxFramePayload> m_payload{};
    size_t m_payloadFill = 0;
    size_t m_payloadLength = 0;
    bool m_broken = false;
};

} // namespace peer
