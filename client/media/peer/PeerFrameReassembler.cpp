/*
 * Turns a byte stream back into payloads with a two-stage fill, header first and then payload,
 * whose progress survives between calls to Take.
 */
#include "client/media/peer/PeerFrameReassembler.h"

#include <algorithm>

namespace peer {

bool PeerFrameReassembler::Take(std::span<const uint8_t> bytes)
{
    while (!m_broken && !bytes.empty()) {
        if (m_headerFill < kFrameHeaderSize) {
            size_t n = std::min(kFrameHeaderSize - m_headerFill, bytes.size());
            std::copy_n(bytes.begin(), n, m_header.begin() + m_headerFill);
            m_headerFill += n;
            bytes = bytes.subspan(n);
            if (m_headerFill < kFrameHeaderSize)
                break;
            m_payloadLength = size_t(m_header[5]) | size_t(m_header[6]) << 8 | size_t(m_header[7]) << 16 |
                              size_t(m_header[8]) << 24;
            if (m_payloadLength > kMaxFramePayload) {
                m_broken = true;
                break;
            }
        }
        // Also runs with no bytes left after the header, so a zero-length frame is delivered at
        // once: 0 of 0 bytes are filled.
        size_t n = std::min(m_payloadLength - m_payloadFill, bytes.size());
        std::copy_n(bytes.begin(), n, m_payload.begin() + m_payloadFill);
        m_payloadFill += n;
        bytes = bytes.subspan(n);
        if (m_payloadFill == m_payloadLength) {
            std::span<const uint8_t> payload(m_payload.data(), m_payloadLength);
            // The counters are reset before the callback. The span still points into m_payload,
            // which the next frame overwrites, so a receiver must copy what it keeps.
            m_headerFill = 0;
            m_payloadFill = 0;
            m_payloadLength = 0;
            m_deliver(payload);
        }
    }
    return !m_broken;
}

} // namespace peer
