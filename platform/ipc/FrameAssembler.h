#pragma once
// Collects the bytes that arrive on a channel and hands out whole frame bodies. A header that
// announces a body above kMaxBody (or an empty one) breaks the channel: nothing after it can
// be trusted to start a frame.

#include "platform/ipc/ChannelMessage.h"

#include <cstdint>
#include <span>
#include <vector>

namespace win::ipc {

class FrameAssembler
{
public:
    enum class Result
    {
        NeedMore,
        Body, // out holds one body
        Broken,
    };

    void append(std::span<const uint8_t> bytes);
    // Takes the next whole body out of what was appended.
    Result next(std::vector<uint8_t>& out);
    bool broken() const { return m_broken; }
    size_t buffered() const { return m_buffer.size() - m_start; }

private:
    std::vector<uint8_t> m_buffer;
    size_t m_start = 0;
    bool m_broken = false;
};

} // namespace win::ipc
