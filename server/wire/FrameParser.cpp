/*
 * Turns received bytes, in whatever pieces they arrive, into whole messages. feed appends to one
 * buffer and next works at its unread front: it drops keep-alives, reads a head, checks sequence
 * and length, then cuts the frame. An incomplete frame stays buffered, so the caller feeds more
 * and asks again.
 */
#include "server/wire/FrameParser.h"

#include "server/wire/FrameLayer.h"
#include "server/wire/WireReader.h"

namespace zxserver {

namespace {

// A buffer emptied keeps at most this much room, so that an idle connection stays small.
constexpr size_t kKeptCapacity = 4096;

} // namespace

void FrameParser::feed(std::string_view bytes)
{
    // What was consumed goes before the buffer grows, not after every frame.
    if (m_start > 0) {
        m_buffer.erase(0, m_start);
        m_start = 0;
    }
    m_buffer.append(bytes);
}

void FrameParser::consume(size_t n)
{
    m_start += n;
    if (m_start < m_buffer.size())
        return;
    m_start = 0;
    // clear() may keep a large buffer's memory; swapping with an empty string gives it back.
    if (m_buffer.capacity() > kKeptCapacity)
        std::string().swap(m_buffer);
    else
        m_buffer.clear();
}

FrameParser::Result FrameParser::next(std::string& frame)
{
    skipKeepAlives();
    Head head;
    if (!readHead(head))
        return Result::NeedMore;
    if (!inTurn(head))
        return Result::Bad;
    // Judged from the head alone, so an oversized frame is refused before its body is collected.
    // Nothing is consumed, and a further call answers Bad again.
    if (head.length > m_maxFrame) {
        m_error = "frame of " + std::to_string(head.length) + " bytes";
        return Result::Bad;
    }
    return cut(head, frame);
}

void FrameParser::skipKeepAlives()
{
    const std::string_view bytes = pending();
    size_t pos = 0;
    while (pos < bytes.size() && uint8_t(bytes[pos]) == kKeepAlive) {
        ++pos;
        ++m_keepAlives;
    }
    if (pos)
        consume(pos);
}

bool FrameParser::readHead(Head& head) const
{
    const std::string_view bytes = pending();
    if (bytes.empty())
        return false;
    uint8_t first = uint8_t(bytes[0]);
    head.sequenced = (first & kSequenceFlag) != 0;
    head.sequence = first & kSequenceMask;
    // The top bit of the first byte decides: 85 00 00 00 03 is sequence 5, size 5, length 3, while
    // 00 00 00 03 has size 4.
    head.size = (head.sequenced ? 1 : 0) + kLengthBytes;
    if (bytes.size() < head.size)
        return false;
    WireReader(bytes.substr(head.size - kLengthBytes, kLengthBytes)).u32(head.length);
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
        consume(head.size);
        followSequence(head);
        return Result::CloseFrame;
    }
    const std::string_view bytes = pending();
    if (bytes.size() < head.size + head.length)
        return Result::NeedMore;
    // Advanced only once the frame is whole; any earlier, the retry after NeedMore would find the
    // same head out of turn.
    followSequence(head);
    // Copied before consume, which may free the buffer that bytes points into.
    frame.assign(bytes.substr(head.size, head.length));
    consume(head.size + head.length);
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
    std::string out(pending().substr(0, n));
    consume(out.size());
    return out;
}

} // namespace zxserver
