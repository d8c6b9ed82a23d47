#pragma once
// A cursor over bytes with the wire protocol's field encodings. A writing stream appends to a
// block it owns and grows; a reading stream walks over borrowed bytes and refuses every read
// that would pass their end or a limit. Failed reads leave the output untouched.

#include "lib/tmbl/TmblNdrLimits.h"
#include "lib/tmbl/TmblObject.h"

#include <cstdint>
#include <string>
#include <string_view>

class TmblBuffer;

class TmblNdrStream : public TmblObject
{
public:
    // Writing stream on a pooled 1024-byte block.
    TmblNdrStream();
    // Reading stream over borrowed bytes.
    TmblNdrStream(uint32_t length, const void* data);
    TmblNdrStream(const TmblNdrStream& other);
    TmblNdrStream& operator=(const TmblNdrStream& other);
    ~TmblNdrStream() override;

    // Limits every new stream starts with (the chat client's unless the program says otherwise).
    static void setDefaultLimits(const TmblNdrLimits& limits);
    static TmblNdrLimits defaultLimits();
    void setLimits(const TmblNdrLimits& limits) { m_limits = limits; }
    const TmblNdrLimits& limits() const { return m_limits; }

    void reserve(uint32_t n);
    void writeU8(uint8_t v);
    // Integers travel in network order; network false keeps the host's order (a few fields the
    // protocol carries as stored).
    void writeU16(uint16_t v, bool network = true);
    void writeU32(uint32_t v, bool network = true);
    void writeBytes(uint32_t n, const void* data);
    // A text above the write limit is not written and marks the stream failed: the message it
    // was building must not be sent.
    void writeString(std::string_view text);

    // Every read answers whether it took its field; a caller that went on after a false would
    // use a field it never got, so the answer may not be dropped.
    [[nodiscard]] bool readU8(uint8_t& out);
    [[nodiscard]] bool readU16(uint16_t& out, bool network = true);
    [[nodiscard]] bool readU32(uint32_t& out, bool network = true);
    [[nodiscard]] bool readBool(uint32_t& out);
    [[nodiscard]] bool readBytes(uint32_t n, void* out);
    [[nodiscard]] bool readString(std::string& out);
    // copy false: the buffer borrows the stream's bytes, valid as long as they are.
    [[nodiscard]] bool readBlob(TmblBuffer& buffer, bool copy);

    // Bytes written (or read) so far, and the first byte of the area.
    uint32_t size() const { return static_cast<uint32_t>(m_cursor - m_base); }
    const uint8_t* data() const { return m_base; }
    // Writing stream: size of the current block; reading stream: bytes readable in all.
    uint32_t capacity() const { return m_size; }
    // Bytes left to read (0 for a writing stream, which has nothing to read).
    uint32_t remaining() const { return m_borrowed ? static_cast<uint32_t>(m_base + m_size - m_cursor) : 0; }
    const uint8_t* cursor() const { return m_cursor; }
    bool borrowed() const { return m_borrowed != 0; }
    // A write went over a limit (or was made on a reading stream).
    bool failed() const { return m_failed; }
    // Back to the start; a writing stream keeps its block for the next message.
    void rewind();

private:
    void giveBack();
    bool writable();

    uint32_t m_borrowed = 0;
    uint8_t* m_base = nullptr;
    uint32_t m_size = 0;
    uint8_t* m_cursor = nullptr;
    TmblNdrLimits m_limits;
    bool m_failed = false;
};
