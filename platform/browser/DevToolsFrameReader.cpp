/*
 * Cuts the stream at its NUL bytes, joining a message split over several calls in m_pending.
 */
#include "platform/browser/DevToolsFrameReader.h"

namespace win::browser {

bool DevToolsFrameReader::Feed(std::string_view bytes, const std::function<void(std::string_view)>& onMessage)
{
    while (m_error == Error::None && !bytes.empty()) {
        const size_t end = bytes.find('\0');
        const size_t take = end == std::string_view::npos ? bytes.size() : end;
        // The NUL is not counted: with a cap of 10 and 6 bytes pending, 4 more pass and 5 fail.
        if (m_pending.size() + take > m_cap) {
            m_error = Error::TooLong;
            m_pending.clear();
            break;
        }
        if (end == std::string_view::npos) {
            m_pending.append(bytes);
            break;
        }
        // A NUL at the start of bytes is fine when m_pending holds text: it ends that message.
        if (m_pending.empty() && take == 0) {
            m_error = Error::EmptyMessage;
            break;
        }
        if (m_pending.empty()) {
            onMessage(bytes.substr(0, take)); // the common case: no copy
        } else {
            m_pending.append(bytes.substr(0, take));
            const std::string message = std::move(m_pending);
            m_pending.clear();
            onMessage(message);
        }
        bytes.remove_prefix(take + 1);
    }
    return m_error == Error::None;
}

} // namespace win::browser
