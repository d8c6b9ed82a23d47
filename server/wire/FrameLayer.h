#pragma once
// The bytes of the frame layer: a frame is an optional sequence byte, a u32 length and the
// message; keep-alive bytes may stand between frames, and a frame of length 0 closes.

#include <cstddef>
#include <cstdint>

namespace zxserver {

constexpr uint8_t kKeepAlive = 0x80;
constexpr uint8_t kSequenceFlag = 0x80; // a sequence byte is 0x80 | n
constexpr uint8_t kSequenceMask = 0x7F;
constexpr uint8_t kLastSequence = 127; // n runs 1..127, then from 1 again
constexpr size_t kLengthBytes = 4;

constexpr uint8_t sequenceAfter(uint8_t n)
{
    return n >= kLastSequence ? 1 : uint8_t(n + 1);
}

} // namespace zxserver
