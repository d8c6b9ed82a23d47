/*
 * Cuts a received byte stream into frames, one per call of next, and leaves incomplete data in
 * m_buffer until more arrives. A first byte with the high bit set carries a sequence number ahead
 * of the four-byte length.
 */
#include "testing/server/FrameParser.h"

#include "testing/server/WireReader.h"

namespace zxtest {

FrameParser::Result FrameParser::next(std::string& frame)
{
    size_t pos = 0;
    while (pos < m_buffer.size() && uint8_t(m_buffer[pos]) == 0x80) {
        ++pos;
        ++m_keepAlives;
    }
    m_buffer.erase(0, pos);
    if (m_buffer.empty())
        return Result::NeedMore;
    bool sequenced = uint8_t(m_buffer[0]) & 0x80;
    size_t header = sequenced ? 5 : 4;
    if (m_buffer.size() < header)
        return Result::NeedMore;
    uint8_t n = uint8_t(m_buffer[0]) & 0x7F;
    // While m_nextSequence is 0, any number is accepted.
    if (sequenced && m_nextSequence != 0 && n != m_nextSequence) {
        m_error = "sequence " + std::to_string(n) + " instead of " + std::to_string(m_nextSequence);
        return Result::Bad;
    }
    // Runs only for a complete frame: after NeedMore the same header is read again, and a number
    // already advanced would refuse it.
    auto commit = [&] {
        if (sequenced) {
            // After 127 comes 1, because number 0 would make the byte 0x80, a keep-alive.
            m_nextSequence = n >= 127 ? 1 : uint8_t(n + 1);
            ++m_sequenced;
        }
    };
    uint32_t length = 0;
    WireReader(std::string_view(m_buffer).substr(sequenced ? 1 : 0, 4)).u32(length);
    if (length == 0) {
        m_buffer.erase(0, header);
        commit();
        return Result::CloseFrame;
    }
    if (length > m_maxFrame) {
        m_error = "frame of " + std::to_string(length) + " bytes";
        return Result::Bad;
    }
    if (m_buffer.size() < header + length)
        return Result::NeedMore;
    commit();
    frame.assign(m_buffer, header, length);
    m_buffer.erase(0, header + length);
    return Result::Frame;
}

std::string FrameParser::take(size_t n)
{
    std::string out = m_buffer.substr(0, n);
    m_buffer.erase(0, out.size());
    return out;
}

} // namespace zxtest
