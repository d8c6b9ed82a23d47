/*
 * Encodes and decodes single message fields for the pass the constructor chose. The u16, u32,
 * text, bytes and separator calls go to a reader in a reading pass and otherwise to a writer; the
 * writers all end in put, which only counts while measuring and also copies while writing. A read
 * failure stays in m_reader, so a message can walk all its fields and test ok() once at the end.
 */
#include "client/browser/messages/ZxDdeFields.h"

#include "platform/base/Utf8.h"

#include <cstring>
#include <string>
#include <string_view>

ZxDdeFields::ZxDdeFields() : m_pass(Pass::Measure), m_reader({}) {}

ZxDdeFields::ZxDdeFields(uint8_t* out, uint32_t size)
    : m_pass(Pass::Write), m_out(out), m_capacity(size), m_reader({})
{
}

ZxDdeFields::ZxDdeFields(std::span<const uint8_t> in) : m_pass(Pass::Read), m_reader(in) {}

uint32_t ZxDdeFields::textLength(const TmblString& text)
{
    return static_cast<uint32_t>(win::CutUtf8(std::string_view(text.c_str(), text.length()), kMaxFieldBytes));
}

uint32_t ZxDdeFields::blockLength(const TmblString& block)
{
    // A cut block would be a corrupt picture; an empty one is none.
    return block.length() > kMaxFieldBytes ? 0 : block.length();
}

void ZxDdeFields::put(const void* data, uint32_t n)
{
    if (m_pass == Pass::Write && n) {
        // The buffer was sized by the measuring pass over the same fields.
        if (n > m_capacity - m_size)
            return;
        std::memcpy(m_out + m_size, data, n);
    }
    // A write that does not fit has returned before this, so while writing m_size never passes
    // m_capacity and the subtraction above cannot wrap.
    m_size += n;
}

void ZxDdeFields::writeSeparator()
{
    put(&kSeparator, 1);
}

void ZxDdeFields::writeU16(uint16_t value, ZxDdeThen then)
{
    // Low byte first, whatever the machine's byte order: 0x1234 goes out as 34 12.
    const uint8_t bytes[2] = {uint8_t(value), uint8_t(value >> 8)};
    put(bytes, 2);
    if (then == ZxDdeThen::Comma)
        writeSeparator();
}

void ZxDdeFields::writeU32(uint32_t value, ZxDdeThen then)
{
    const uint8_t bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16),
                              uint8_t(value >> 24)};
    put(bytes, 4);
    if (then == ZxDdeThen::Comma)
        writeSeparator();
}

void ZxDdeFields::writeString(const TmblString& text, ZxDdeThen then)
{
    const uint32_t n = textLength(text);
    // The cast loses nothing, as the length is capped at 65535. A text of 3 bytes with a comma
    // takes 2 + 3 + 1 = 6 bytes.
    writeU16(static_cast<uint16_t>(n), ZxDdeThen::Nothing);
    put(text.text(), n);
    if (then == ZxDdeThen::Comma)
        writeSeparator();
}

void ZxDdeFields::writeBytes(const TmblString& block, ZxDdeThen then)
{
    const uint32_t n = blockLength(block);
    // A block of 65536 bytes gives n = 0, so its two length bytes go out as zero and no data
    // follows them.
    writeU16(static_cast<uint16_t>(n), ZxDdeThen::Nothing);
    put(block.text(), n);
    if (then == ZxDdeThen::Comma)
        writeSeparator();
}

bool ZxDdeFields::readSeparator()
{
    if (m_reader.u8() != kSeparator)
        m_reader.fail();
    return m_reader.ok();
}

bool ZxDdeFields::separatorFollows() const
{
    // Looking ahead on a copy keeps both the position and a failure at the end of the data out of
    // m_reader.
    win::ByteReader ahead = m_reader;
    return ahead.u8() == kSeparator && ahead.ok();
}

bool ZxDdeFields::readThen(ZxDdeThen then)
{
    return then == ZxDdeThen::Comma ? readSeparator() : m_reader.ok();
}

bool ZxDdeFields::readU16(uint16_t& value, ZxDdeThen then)
{
    const uint16_t v = m_reader.u16();
    // The caller's value changes only after a whole number was read; a missing comma afterwards
    // fails the pass but leaves the new value in place.
    if (m_reader.ok())
        value = v;
    return readThen(then);
}

bool ZxDdeFields::readU32(uint32_t& value, ZxDdeThen then)
{
    const uint32_t v = m_reader.u32();
    if (m_reader.ok())
        value = v;
    return readThen(then);
}

bool ZxDdeFields::readString(TmblString& text, ZxDdeThen then)
{
    const uint16_t n = m_reader.u16();
    const std::span<const uint8_t> bytes = m_reader.bytes(n);
    if (m_reader.ok() && n) {
        // Terminated, then assigned as a text: it ends at its first zero byte.
        const std::string copy(reinterpret_cast<const char*>(bytes.data()), n);
        text.assign(copy.c_str());
    }
    return readThen(then);
}

bool ZxDdeFields::readBytes(TmblString& block, ZxDdeThen then)
{
    const uint16_t n = m_reader.u16();
    const std::span<const uint8_t> bytes = m_reader.bytes(n);
    // Length 0 skips the assignment, so the block keeps its earlier content.
    if (m_reader.ok() && n)
        block.assignBytes(bytes.data(), n);
    return readThen(then);
}

void ZxDdeFields::u16(uint16_t& value, ZxDdeThen then)
{
    if (reading())
        readU16(value, then);
    else
        writeU16(value, then);
}

void ZxDdeFields::u32(uint32_t& value, ZxDdeThen then)
{
    if (reading())
        readU32(value, then);
    else
        writeU32(value, then);
}

void ZxDdeFields::text(TmblString& value, ZxDdeThen then)
{
    if (reading())
        readString(value, then);
    else
        writeString(value, then);
}

void ZxDdeFields::bytes(TmblString& value, ZxDdeThen then)
{
    if (reading())
        readBytes(value, then);
    else
        writeBytes(value, then);
}

void ZxDdeFields::separator()
{
    if (reading())
        readSeparator();
    else
        writeSeparator();
}
