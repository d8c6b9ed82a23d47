#include "server/wire/FrameParser.h"

#include "server/wire/FrameLayer.h"
#include "server/wire/WireReader.h"

namespace zxserver {

FrameParser::Result FrameParser::next(std::string& frame)
{
    skipKeepAlives();
    Head head;
    if (!readHead(head))
        return Result::NeedMore;
    if (!inTurn(head))
        return Result::Bad;
    if (head.length > m_maxFrame) {
        m_error = "frame of " + std::to_string(head.length) + " bytes";
        return Result::Bad;
    }
    return cut(head, frame);
}

void FrameParser::skipKeepAlives()
{
    size_t pos = 0;
    while (pos < m_buffer.size() && uint8_t(m_buffer[pos]) == kKeepAlive) {
        ++pos;
        ++m_keepAlives;
    }
    m_buffer.erase(0, pos);
}

bool FrameParser::readHead(Head& head) const
{
    if (m_buffer.empty())
        return false;
    uint8_t first = uint8_t(m_buffer[0]);
    head.sequenced = (first & kSequenceFlag) != 0;
    head.sequence = first & kSequenceMask;
    head.size = (head.sequenced ? 1 : 0) + kLengthBytes;
    if (m_buffer.size() < head.size)
        return false;
    WireReader(std::string_view(m_buffer).substr(head.size - kLengthBytes, kLengthBytes)).u32(head.length);
    return true;
}

// Sequence numbers follow each other from whatever number comes first.
bool FrameParser::inTurn(const Head& head)
{
    if (!head.sequenced || m_nextSequence == 0 || head.sequence == m_nextSequence)
        return true;
    m_error = "sequence " + std::to_string(head.sequence) + " instead of " + std::to_string(m_nextSequence);
    return false;
}

FrameParser::Result FrameParser::cut(const Head& head, std::string& frame)
{
    if (head.length == 0) {
        m_buffer.erase(0, head.size);
        followSequence(head);
        return Result::CloseFrame;
    }
    if (m_buffer.size() < head.size + head.length)
        return Result::NeedMore;
    followSequence(head);
    frame.assign(m_buffer, head.size, head.length);
    m_buffer.erase(0, head.size + head.length);
    return Result::Frame;
}

void FrameParser::followSequence(const Head& head)
{
    if (!head.sequenced)
        return;
    m_nextSequence = sequenceAfter(head.sequence);
    ++m_sequenced;
}

std::string FrameParser::take(size_t n)
{
    std::string out = m_buffer.substr(0, n);
    m_buffer.erase(0, out.size());
    return out;
}

} // namespace zxserver
