#pragma once
// The server's side of the frame layer: cuts a client's byte stream into frames. It accepts
// both options of the client's connection: keep-alive bytes (0x80) between frames are skipped,
// and a sequence byte (0x80|n, n 1..127) before the length is taken and checked.

#include <cstdint>
#include <string>
#include <string_view>

namespace zxserver {

class FrameParser
{
public:
    enum class Result
    {
        Frame, // one whole message in frame
        NeedMore,
        CloseFrame, // a frame of length 0: the peer closes
        Bad,        // a sequence number out of turn, or a length over the limit
    };

    explicit FrameParser(uint32_t maxFrame = 1u << 20) : m_maxFrame(maxFrame) {}

    void feed(std::string_view bytes);
    Result next(std::string& frame);
    // Raw bytes not parsed yet, and taking n of them off the front.
    size_t buffered() const { return m_buffer.size() - m_start; }
    std::string take(size_t n);

    uint32_t keepAlives() const { return m_keepAlives; }
    uint32_t sequencedFrames() const { return m_sequenced; }
    const std::string& error() const { return m_error; }

private:
    // The head of the next frame: its size (with the sequence byte, if any) and the length it
    // announces.
    struct Head
    {
        bool sequenced = false;
        uint8_t sequence = 0;
        size_t size = 0;
        uint32_t length = 0;
    };

    std::string_view pending() const { return std::string_view(m_buffer).substr(m_start); }
    void consume(size_t n);
    void skipKeepAlives();
    bool readHead(Head& head) const;
    bool inTurn(const Head& head);
    Result cut(const Head& head, std::string& frame);
    void followSequence(const Head& head);

    // Bytes received; those before m_start are parsed already.
    std::string m_buffer;
    size_t m_start = 0;
    uint32_t m_maxFrame;
    uint32_t m_keepAlives = 0;
    uint32_t m_sequenced = 0;
    uint8_t m_nextSequence = 0; // 0 until the first sequenced frame
    std::string m_error;
};

} // namespace zxserver
