/*
 * Turns the hello's configurable parts into wire bytes and supplies a sample set of sign-on
 * values. A list of named values goes out as a count followed by each value, and each value picks
 * its own encoding from its kind. The field order here is the wire format, so a reordering changes
 * what the client reads.
 */
#include "server/session/ServerConfig.h"

namespace zxserver {

void ServiceRecord::write(WireWriter& w) const
{
    w.u32(id).u16(number).u32(value).raw32(extra);
}

void NamedValue::write(WireWriter& w) const
{
    // Kind and key come first because the kind tells the reader how long the value is. U32(1019,
    // 7) takes 1 + 2 + 4 = 7 bytes, while U16(1022, 2) takes 5.
    w.u8(kind).u16(key);
    switch (kind) {
    case ValueKind::Text:
        w.str(text);
        break;
    case ValueKind::Blob:
        // A blob has no field of its own: its bytes are kept in text, and the kind alone sets how
        // they are written.
        w.blob(text);
        break;
    case ValueKind::U32:
        w.u32(number);
        break;
    case ValueKind::U16:
        w.u16(uint16_t(number));
        break;
    default:
        // Kinds not named above go out as one byte, the low eight bits of number.
        w.u8(uint8_t(number));
        break;
    }
}

void writeNamedValues(WireWriter& w, const std::vector<NamedValue>& values)
{
    // The count field is 16 bits wide, so a list can announce at most 65535 values.
    w.u16(static_cast<uint16_t>(values.size()));
    for (const NamedValue& value : values)
        value.write(w);
}

std::vector<NamedValue> signOnNamedValues()
{
    return {
        NamedValue::Text(1000, "Loopback Community"),
        NamedValue::Text(1001, "Signed on to the loopback community."),
        NamedValue::Text(1002, "http://127.0.0.1/directory"),
        NamedValue::Text(1003, "Welcome"),
        NamedValue::Text(1004, "http://127.0.0.1/help"),
        NamedValue::Text(1005, "http://127.0.0.1/release-notes"),
        NamedValue::Text(1006, "http://127.0.0.1/home"),
        NamedValue::Text(1007, "loopbackuser"),
        NamedValue::Text(1008, "http://127.0.0.1/page32898"),
        NamedValue::Text(1009, "http://127.0.0.1/auth"),
        NamedValue::Text(1010, "ignored 1010"),
        NamedValue::Text(1011, "http://127.0.0.1/directory2"),
        NamedValue::Text(1012, "http://127.0.0.1/directory3"),
        NamedValue::Text(1013, "darn heck"),
        NamedValue::Text(1014, "ignored 1014"),
        NamedValue::Text(1015, "ignored 1015"),
        NamedValue::Text(1016, "ignored 1016"),
        NamedValue::Text(1017, "ignored 1017"),
        NamedValue::Text(1018, "http://127.0.0.1/profile"),
        NamedValue::U32(1019, 7),
        NamedValue::Text(1020, "http://127.0.0.1/page32877"),
        NamedValue::Text(1021, "http://127.0.0.1/community"),
        NamedValue::U16(1022, 2),
        NamedValue::Text(1023, "ignored 1023"),
        NamedValue::Text(1024, "http://127.0.0.1/favourites"),
    };
}

} // namespace zxserver
