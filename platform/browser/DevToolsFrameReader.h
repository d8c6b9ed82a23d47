#pragma once
// The DevTools pipe's framing: each message is JSON text ended by one NUL byte. The reader cuts
// the byte stream into messages, holding back an unfinished one, with a cap on a message's size.
// An empty message or one over the cap is bad framing: the reader fails for good, since nothing
// after it can be trusted to start at a message boundary.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace win::browser {

class DevToolsFrameReader
{
public:
    enum class Error
    {
        None,
        EmptyMessage,
        TooLong,
    };

    // Screencast frames of a large window arrive as base64 text of a few megabytes.
    static constexpr size_t kDefaultCap = 32u << 20;

    explicit DevToolsFrameReader(size_t cap = kDefaultCap) : m_cap(cap) {}

    // Takes the next bytes of the stream and hands each complete message to onMessage, in
    // order. False once the framing went wrong; later bytes are then ignored.
    bool Feed(std::string_view bytes, const std::function<void(std::string_view)>& onMessage);

    Error error() const { return m_error; }
    size_t pendingBytes() const { return m_pending.size(); }

private:
    size_t m_cap;
    std::string m_pending;
    Error m_error = Error::None;
};

} // namespace win::browser
