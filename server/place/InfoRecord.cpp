/*
 * Parses an element's info from a client and gives up at the first field that cannot be read. The
 * leading full flag decides whether picture bytes and withheld values follow, so it is handed down
 * to readAttribute() for each attribute.
 */
#include "server/place/InfoRecord.h"

#include "server/wire/ValueKind.h"

namespace zxserver {

bool readAttribute(WireReader& r, bool full, NamedValue& attribute, bool& valued)
{
    uint8_t kind;
    attribute = {};
    if (!r.u8(kind) || !r.u16(attribute.key))
        return false;
    attribute.kind = kind & ValueKind::kMask;
    valued = full || !(kind & ValueKind::kWithheld);
    // No value bytes follow here; reading on would consume the next attribute.
    if (!valued)
        return true;
    uint8_t v8;
    uint16_t v16;
    switch (attribute.kind) {
    case ValueKind::Text:
        return r.str(attribute.text, kModelTextLimit);
    case ValueKind::Blob:
        return r.blob(attribute.text);
    case ValueKind::U32:
        return r.u32(attribute.number);
    case ValueKind::U16:
        if (!r.u16(v16))
            return false;
        attribute.number = v16;
        return true;
    case ValueKind::U8:
    case ValueKind::Bool:
        if (!r.u8(v8))
            return false;
        attribute.number = v8;
        return true;
    default:
        // The length of an unknown kind's value is not known, so nothing after it could be read.
        return false;
    }
}

bool InfoRecord::read(WireReader& r)
{
    uint8_t full, present;
    uint16_t count;
    if (!r.u8(full) || !r.str(name, kModelTextLimit) || !r.u8(picture.kind) || !r.u8(present))
        return false;
    picture.present = (present & 1) != 0;
    if (picture.present && full && !r.blob(picture.data))
        return false;
    if (!r.u16(count))
        return false;
    for (uint16_t i = 0; i < count; ++i) {
        NamedValue a;
        bool valued;
        if (!readAttribute(r, full != 0, a, valued))
            return false;
        // Withheld attributes count towards count but are dropped: of three with one withheld, two
        // are kept.
        if (valued)
            attributes.push_back(std::move(a));
    }
    return true;
}

} // namespace zxserver
