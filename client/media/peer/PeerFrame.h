#pragma once
// The peer frame, the one unit on the direct voice and file connections between two members:
// total length (payload + 9), kind 2 and payload length, all little-endian, then the payload.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace peer {

constexpr unsigned kVoiceListenPort = 28107; // the connecting side's speech to the listening side
constexpr unsigned kVoiceTalkPort = 28108;   // the listening side's speech to the connecting side
constexpr unsigned kFilePort = 28109;
constexpr int kListenBacklog = 5;

constexpr size_t kFrameHeaderSize = 9;
constexpr uint8_t kFrameKind = 2;
// The receiver's payload buffer; a longer payload ends the connection.
constexpr size_t kMaxFramePayload = 4096;
// One receive takes at most this many bytes.
constexpr size_t kReceiveChunk = 4096;

std::vector<uint8_t> EncodePeerFrame(std::span<const uint8_t> payload);

} // namespace peer
