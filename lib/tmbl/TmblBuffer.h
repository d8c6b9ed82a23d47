#pragma once
// A length-counted block of bytes that owns its bytes or borrows someone else's. Message bodies,
// attribute values and pictures travel between the library and the application in these.

#include "lib/tmbl/TmblObject.h"

#include <cstdint>

class TmblNdrStream;

class TmblBuffer : public TmblObject
{
public:
    TmblBuffer() = default;
    // Owned: first, second, then a copy of data (the two bytes alone when data is null).
    TmblBuffer(uint8_t first, uint8_t second, uint32_t length, const void* data);
    // copy: an owned copy; otherwise the caller's bytes are borrowed.
    TmblBuffer(uint32_t length, const void* data, bool copy);
    TmblBuffer(const TmblBuffer& other);
    TmblBuffer& operator=(const TmblBuffer& other);
    ~TmblBuffer() override;

    // An owned copy; empty when length is 0 or data null.
    void assign(uint32_t length, const void* data);
    // Takes over a block from tmblAlloc.
    void adopt(uint32_t length, void* data, uint32_t origin);
    void borrow(uint32_t length, const void* data);

    // For bodies that start with the application's type and subtype bytes: returns the third
    // byte (null when there is none) and the length behind the two header bytes.
    const uint8_t* splitHeader(uint8_t& first, uint8_t& second, uint32_t& restLength) const;

    // Appends the blob encoding: u32 big-endian length, then the bytes.
    void putBlob(TmblNdrStream& stream) const;

    uint32_t length() const { return m_length; }
    const uint8_t* data() const { return m_data; }
    uint8_t* data() { return m_data; }
    bool owned() const { return m_owned != 0; }
    uint32_t origin() const { return m_origin; }

private:
    void release();

    uint32_t m_owned = 1;
    uint32_t m_origin = 1;
    uint32_t m_length = 0;
    uint8_t* m_data = nullptr;
};
