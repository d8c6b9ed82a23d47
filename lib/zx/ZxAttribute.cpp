/*
 * Encodes and decodes keyed values, one by one or as a list. A record is a kind byte and a 16-bit
 * key, then a value whose form the kind selects; a list is a 16-bit count followed by its records.
 * Reading a list goes through put, so a key repeated in the input replaces the earlier value.
 */
#include "lib/zx/ZxAttribute.h"

#include "lib/tmbl/TmblNdrStream.h"

void ZxAttribute::write(TmblNdrStream& stream, bool full) const
{
    // U16 is kind 3, so its byte is 0x03 with a value and 0x83 without one.
    stream.writeU8(uint8_t((kind & 0x7F) | (hasValue ? 0 : 0x80)));
    stream.writeU16(key);
    if (!hasValue && !full)
        return;
    switch (kind) {
    case Text:
        stream.writeString(text);
        break;
    case Blob:
        blob.putBlob(stream);
        break;
    case U32:
        stream.writeU32(number);
        break;
    case U16:
        stream.writeU16(static_cast<uint16_t>(number));
        break;
    case U8:
        stream.writeU8(static_cast<uint8_t>(number));
        break;
    case Bool:
        stream.writeU8(number ? 1 : 0);
        break;
    default:
        break;
    }
}

bool ZxAttribute::read(TmblNdrStream& stream, bool full)
{
    uint8_t kindByte;
    uint16_t k;
    if (!stream.readU8(kindByte) || !stream.readU16(k))
        return false;
    uint32_t kd = kindByte & 0x7F;
    // Refused before a member is changed, so an unknown kind leaves the attribute as it was.
    if (kd > Bool)
        return false;
    kind = kd;
    key = k;
    hasValue = (kindByte & 0x80) ? 0 : 1;
    // With full set a value follows even under bit 7, so reading goes on and hasValue stays 0.
    // Otherwise the record is refused with valid cleared, its kind and key already stored.
    if ((kindByte & 0x80) && !full) {
        valid = 0;
        return false;
    }
    switch (kind) {
    case Text:
        return stream.readString(text);
    case Blob:
        return stream.readBlob(blob, /*copy=*/true);
    case U32:
        return stream.readU32(number);
    case U16: {
        uint16_t v;
        if (!stream.readU16(v))
            return false;
        number = v;
        return true;
    }
    case U8:
    case Bool: {
        uint8_t v;
        if (!stream.readU8(v))
            return false;
        // Any non-zero byte counts as true and is stored as 1, the same form write puts out.
        number = kind == Bool ? (v ? 1 : 0) : v;
        return true;
    }
    default:
        return false;
    }
}

// The sizes include the three bytes of kind and key: U32 takes 3 + 4 = 7, U8 and Bool 3 + 1 = 4.
// The value is counted whatever hasValue says, which matches a write with full set.
uint32_t ZxAttribute::encodedSize() const
{
    switch (kind) {
    case Text:
        return 5 + static_cast<uint32_t>(text.size());
    case Blob:
        return 7 + blob.length();
    case U32:
        return 7;
    case U16:
        return 5;
    default:
        return 4;
    }
}

void ZxAttributeList::writeAll(TmblNdrStream& stream, bool full) const
{
    stream.writeU16(static_cast<uint16_t>(m_items.count()));
    for (TmblListIter it = m_items.first(); !it.atEnd(); it.next())
        static_cast<const ZxAttribute*>(it.item())->write(stream, full);
}

bool ZxAttributeList::readAll(TmblNdrStream& stream, bool full)
{
    uint16_t n;
    if (!stream.readU16(n))
        return false;
    for (uint16_t i = 0; i < n; ++i) {
        ZxAttribute a;
        // Records read before the failing one stay in the list, and entries from before the call
        // are not cleared either.
        if (!a.read(stream, full))
            return false;
        put(a);
    }
    return true;
}

uint32_t ZxAttributeList::encodedSize() const
{
    // Two bytes for the record count that writeAll puts first.
    uint32_t n = 2;
    for (TmblListIter it = m_items.first(); !it.atEnd(); it.next())
        n += static_cast<const ZxAttribute*>(it.item())->encodedSize();
    return n;
}

void ZxAttributeList::put(const ZxAttribute& attribute)
{
    // Overwriting in place keeps the entry's position, and a pointer obtained from find then shows
    // the new value.
    for (TmblListIter it = m_items.first(); !it.atEnd(); it.next()) {
        auto* a = static_cast<ZxAttribute*>(it.item());
        if (a->key == attribute.key) {
            *a = attribute;
            return;
        }
    }
    m_items.append(new ZxAttribute(attribute));
}

const ZxAttribute* ZxAttributeList::find(uint16_t key) const
{
    for (TmblListIter it = m_items.first(); !it.atEnd(); it.next()) {
        auto* a = static_cast<const ZxAttribute*>(it.item());
        if (a->key == key)
            return a;
    }
    return nullptr;
}
