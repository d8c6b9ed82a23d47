#pragma once
// One pass over an automation message's fields, in the catalogue's order: measuring them,
// writing them into a buffer of the measured size, or reading them from outside bytes. A
// message walks its fields once for all three, so its encoded size always equals the bytes its
// encoder writes and its decoder reads the same layout.
//
// Numbers are little-endian; a text or byte block is a 16-bit length and its bytes; the
// separator is the one byte ','. A text longer than 65535 bytes is cut (never inside a
// character) and a longer block is written empty, so a length never wraps. Reading goes
// through the bounded reader: data that ends early, or a missing separator, fails the pass,
// and fields after the failure are left as they were.

#include "lib/tmbl/TmblString.h"
#include "platform/base/ByteReader.h"

#include <cstdint>
#include <span>

// What follows a field.
enum class ZxDdeThen
{
    Comma,
    Nothing,
};

class ZxDdeFields
{
public:
    static constexpr uint32_t kMaxFieldBytes = 0xFFFF;
    static constexpr uint8_t kSeparator = ',';

    // Measures.
    ZxDdeFields();
    // Writes into size bytes (the measured size).
    ZxDdeFields(uint8_t* out, uint32_t size);
    // Reads.
    explicit ZxDdeFields(std::span<const uint8_t> in);

    bool reading() const { return m_pass == Pass::Read; }
    bool ok() const { return m_reader.ok(); }
    // Bytes measured or written so far.
    uint32_t size() const { return m_size; }

    void u16(uint16_t& value, ZxDdeThen then);
    void u32(uint32_t& value, ZxDdeThen then);
    void text(TmblString& value, ZxDdeThen then);
    void bytes(TmblString& value, ZxDdeThen then);
    void separator();
    // Reading: whether the next byte is a separator (the optional tails test it).
    bool separatorFollows() const;

    // The writers and readers the passes use.
    void writeU16(uint16_t value, ZxDdeThen then);
    void writeU32(uint32_t value, ZxDdeThen then);
    void writeString(const TmblString& text, ZxDdeThen then);
    void writeBytes(const TmblString& block, ZxDdeThen then);
    void writeSeparator();
    bool readU16(uint16_t& value, ZxDdeThen then);
    bool readU32(uint32_t& value, ZxDdeThen then);
    // A length of 0 leaves the text as it was; the text ends at the first zero byte.
    bool readString(TmblString& text, ZxDdeThen then);
    bool readBytes(TmblString& block, ZxDdeThen then);
    bool readSeparator();

    // The length a text or block is written with.
    static uint32_t textLength(const TmblString& text);
    static uint32_t blockLength(const TmblString& block);

private:
    enum class Pass
    {
        Measure,
        Write,
        Read,
    };

    void put(const void* data, uint32_t n);
    bool readThen(ZxDdeThen then);

    Pass m_pass;
    uint8_t* m_out = nullptr;
    uint32_t m_capacity = 0;
    uint32_t m_size = 0;
    win::ByteReader m_reader;
};
