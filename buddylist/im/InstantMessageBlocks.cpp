/*
 * Builds and parses the byte blocks attached to messages. Each builder takes a fresh stream from
 * Writer, appends its fields in wire order and copies the bytes out through Take; the parsing
 * functions wrap the incoming bytes through Reader and answer short input with a default kind or
 * empty fields. The order of the writes is the format, so a builder and its parser must change
 * together.
 */
#include "buddylist/im/InstantMessageBlocks.h"

#include "buddylist/core/KestoNdrLimits.h"
#include "lib/tmbl/TmblNdrStream.h"

#include <algorithm>

namespace imblock {

namespace {

// Written and read under kesto's limits, whatever the process's defaults.
TmblNdrStream Writer()
{
    TmblNdrStream s;
    s.setLimits(kesto::kNdrLimits);
    return s;
}

TmblNdrStream Reader(const uint8_t* data, uint32_t length)
{
    TmblNdrStream s(length, data);
    s.setLimits(kesto::kNdrLimits);
    return s;
}

Bytes Take(const TmblNdrStream& stream)
{
    // Copied, because the stream is a local of the builder and ends with it.
    return Bytes(stream.data(), stream.data() + stream.size());
}

} // namespace

Bytes AutoReply(std::string_view answered, std::string_view awayEmail)
{
    TmblNdrStream s = Writer();
    s.writeU32(kAutoReply);
    // The answered text came from outside: cut rather than let the block lose its fields.
    s.writeString(answered.substr(0, std::min<size_t>(answered.size(), kesto::kNdrLimits.stringWrite)));
    s.writeString(awayEmail);
    return Take(s);
}

Bytes Urgent()
{
    TmblNdrStream s = Writer();
    s.writeU32(kUrgent);
    return Take(s);
}

Bytes Invitation(std::string_view key)
{
    TmblNdrStream s = Writer();
    // Two single bytes, not a 32-bit value: with a three-byte key the block starts 254, 30, 0, 3,
    // which KindOf reads as 0xFE1E0003 and reports as Other.
    s.writeU8(kInvitationType);
    s.writeU8(kInvitation);
    s.writeString(key);
    return Take(s);
}

Bytes InvitationAnswer(std::string_view key, const std::optional<AwayPart>& away)
{
    TmblNdrStream s = Writer();
    s.writeU8(kInvitationType);
    s.writeU8(kInvitationAnswer);
    s.writeString(key);
    // Without the away part the block ends after the key.
    if (away) {
        s.writeU32(kAutoReply);
        s.writeString(away->message);
        s.writeString(away->email);
    }
    return Take(s);
}

Bytes EmailBody(std::string_view address, std::string_view message)
{
    TmblNdrStream s = Writer();
    s.writeString(address);
    s.writeString(message);
    return Take(s);
}

Kind KindOf(const uint8_t* data, uint32_t length)
{
    if (!data || length == 0)
        return Kind::None;
    TmblNdrStream s = Reader(data, length);
    uint32_t value = 0;
    // A block too short for the value reads as 0, which is neither form.
    (void)s.readU32(value);
    if (value == kAutoReply)
        return Kind::AutoReply;
    if (value == kUrgent)
        return Kind::Urgent;
    return Kind::Other;
}

AutoReplyFields ReadAutoReply(const uint8_t* data, uint32_t length)
{
    AutoReplyFields fields;
    if (!data || length == 0)
        return fields;
    TmblNdrStream s = Reader(data, length);
    uint32_t value = 0;
    // The value is read only to step past it, so the caller settles the kind first. Each read
    // depends on the one before.
    if (s.readU32(value) && s.readString(fields.answered))
        (void)s.readString(fields.awayEmail);
    return fields;
}

} // namespace imblock
