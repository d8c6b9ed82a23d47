#pragma once
// A keyed value as it crosses the wire: the server's named values in its hello, and the
// attributes of elements. Kind byte (bits 0-6 the kind, bit 7 set when no value follows), u16
// key, then the value by kind.

#include "lib/tmbl/TmblBuffer.h"
#include "lib/tmbl/TmblList.h"
#include "lib/tmbl/TmblObject.h"

#include <cstdint>
#include <string>

class TmblNdrStream;

class ZxAttribute : public TmblObject
{
public:
    enum Kind : uint32_t
    {
        Text = 0,
        Blob = 1,
        U32 = 2,
        U16 = 3,
        U8 = 4,
        Bool = 5,
    };

    ZxAttribute() = default;
    ZxAttribute(const ZxAttribute& other) = default;
    ZxAttribute& operator=(const ZxAttribute& other) = default;

    // full: write the value even when the attribute has none (bit 7 follows hasValue alone).
    void write(TmblNdrStream& stream, bool full) const;
    // Fails on a kind above 5, and on a value-less record unless full says values are present.
    bool read(TmblNdrStream& stream, bool full);
    uint32_t encodedSize() const;

    uint32_t kind = Text;
    uint16_t key = 0;
    uint32_t hasValue = 1;
    uint32_t valid = 1;
    std::string text;
    TmblBuffer blob;
    uint32_t number = 0; // the value of kinds 2-5
};

// A list of attributes with at most one per key: a later record for a key already there
// overwrites it in place.
class ZxAttributeList : public TmblObject
{
public:
    ZxAttributeList() = default;

    void writeAll(TmblNdrStream& stream, bool full) const;
    bool readAll(TmblNdrStream& stream, bool full);
    uint32_t encodedSize() const;

    // Takes a copy; replaces the attribute with the same key.
    void put(const ZxAttribute& attribute);
    const ZxAttribute* find(uint16_t key) const;
    uint32_t count() const { return m_items.count(); }
    void clear() { m_items.removeAll(); }
    TmblListIter first() const { return m_items.first(); }

private:
    TmblList m_items{0};
};
