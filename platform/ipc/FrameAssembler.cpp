/*
 * Cuts a byte stream into bodies: append collects pieces of whatever size, and next takes out one
 * length-prefixed body per call until it needs more; a bad length stops both for good.
 */
#include "platform/ipc/FrameAssembler.h"

namespace win::ipc {

void FrameAssembler::append(std::span<const uint8_t> bytes)
{
    if (m_broken)
        return;
    // Drop what was handed out before growing, so the buffer holds at most one frame and a bit.
    if (m_start > 0 && m_start == m_buffer.size()) {
        m_buffer.clear();
        m_start = 0;
    } else if (m_start > kMaxBody) {
        // Erasing moves the remaining bytes, so it waits until more than kMaxBody have been
        // consumed.
        m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(m_start));
        m_start = 0;
    }
    m_buffer.insert(m_buffer.end(), bytes.begin(), bytes.end());
}

FrameAssembler::Result FrameAssembler::next(std::vector<uint8_t>& out)
{
    if (m_broken)
        return Result::Broken;
    size_t have = m_buffer.size() - m_start;
    if (have < kFrameHeader)
        return Result::NeedMore;
    const uint8_t* p = m_buffer.data() + m_start;
    // The lowest byte comes first: 5, 1, 0, 0 means 5 + 256 = 261.
    size_t length = size_t(p[0]) | (size_t(p[1]) << 8) | (size_t(p[2]) << 16) | (size_t(p[3]) << 24);
    if (length == 0 || length > kMaxBody) {
        m_broken = true;
        return Result::Broken;
    }
    if (have - kFrameHeader < length)
        return Result::NeedMore;
    out.assign(p + kFrameHeader, p + kFrameHeader + length);
    m_start += kFrameHeader + length;
    return Result::Body;
}

} // namespace win::ipc
