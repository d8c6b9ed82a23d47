/*
 * Writes and reads the bodies of session messages field by field, so the order of the calls is the
 * wire layout. Readers chain their calls with && and stop at the first failure, which leaves the
 * later fields at their defaults; a struct is meant for use after its read answered true. Ids that
 * must not be 0 go through readNonZero, the others accept 0.
 */
#include "lib/zx/ZxSessionMessages.h"

#include "lib/zx/ZxInMsg.h"
#include "lib/zx/ZxMessageTypes.h"
#include "lib/zx/ZxOutMsg.h"
#include "lib/zx/ZxTypeWord.h"

namespace ZxMsg {

namespace {

void writeVersion(ZxOutMsg& m)
{
    m.writeU16(kZxMajorVersion);
    m.writeU16(kZxMinorVersion);
}

bool readNonZero(ZxInMsg& m, uint32_t& out)
{
    uint32_t v;
    // The output is written on success alone, so a zero id leaves the caller's field as it was.
    if (!m.readU32(v) || v == 0)
        return false;
    out = v;
    return true;
}

} // namespace

void writeHello(ZxOutMsg& m, bool safeConnection)
{
    writeVersion(m);
    // The kind byte decides what follows the version: a flag for a new session here, a key and a
    // count in writeHelloResume.
    m.writeU8(kZxHelloNew);
    m.writeU8(safeConnection ? 1 : 0);
}

void writeHelloResume(ZxOutMsg& m, uint32_t key, uint32_t received)
{
    writeVersion(m);
    m.writeU8(kZxHelloResume);
    m.writeU32(key);
    m.writeU32(received);
}

void writeError(ZxOutMsg& m, uint16_t code)
{
    m.writeU16(code);
}

void writeAck(ZxOutMsg& m, uint32_t count)
{
    m.writeU32(count);
}

void writeWhisper(ZxOutMsg& m, uint32_t id, std::string_view text, const TmblBuffer& data, uint32_t target)
{
    m.writeU32(id);
    m.writeString(text);
    data.putBlob(m);
    m.writeU32(target);
}

void writeBroadcast(ZxOutMsg& m, uint32_t id, const ZxBroadcastData& data, const bool* flag)
{
    m.writeU32(id);
    data.write(m);
    // Null writes no byte at all, while a pointer to false writes 0, so an absent flag and a false
    // one differ on the wire.
    if (flag)
        m.writeU8(*flag ? 1 : 0);
}

void writeType10(ZxOutMsg& m, uint32_t id, uint32_t a, uint32_t b, std::string_view text, bool c, bool d)
{
    m.writeU32(id);
    m.writeU32(a);
    m.writeU32(b);
    m.writeString(text);
    m.writeU8(c ? 1 : 0);
    m.writeU8(d ? 1 : 0);
}

void writePlaceEnter(ZxOutMsg& m, uint16_t handle, std::string_view name, uint8_t network, uint32_t typeWord,
                     const TmblBuffer& data)
{
    m.writeU16(handle);
    m.writeString(name);
    m.writeU8(network);
    zxWriteTypeWord(m, typeWord);
    data.putBlob(m);
}

void writePlaceLeave(ZxOutMsg& m, uint16_t handle, uint32_t id, uint16_t reason)
{
    m.writeU16(handle);
    m.writeU32(id);
    m.writeU16(reason);
}

void writeType19(ZxOutMsg& m, uint32_t id, uint32_t a, const TmblBuffer* data)
{
    m.writeU32(id);
    m.writeU32(a);
    // The presence byte goes out in both cases, because the reader needs it to know whether a blob
    // follows.
    m.writeU8(data ? 1 : 0);
    if (data)
        data->putBlob(m);
}

void writeType21(ZxOutMsg& m, uint32_t id, uint32_t a, uint32_t b, uint16_t c, uint32_t d, uint32_t e)
{
    m.writeU32(id);
    m.writeU32(a);
    m.writeU32(b);
    m.writeU16(c);
    m.writeU32(d);
    m.writeU32(e);
}

void writeUrl(ZxOutMsg& m, uint32_t id, std::string_view first, std::string_view second)
{
    m.writeU32(id);
    m.writeString(first);
    m.writeString(second);
}

void writeType24(ZxOutMsg& m, uint32_t id, uint32_t a)
{
    m.writeU32(id);
    m.writeU32(a);
}

void writeType25(ZxOutMsg& m, uint32_t id, uint32_t a, uint32_t b, bool c)
{
    m.setIgnorable(true);
    m.writeU32(id);
    m.writeU32(a);
    m.writeU32(b);
    m.writeU8(c ? 1 : 0);
}

void writeServiceRequest(ZxOutMsg& m, uint32_t id, uint32_t value, uint16_t kind, std::string_view text,
                         const TmblBuffer& data, uint32_t serviceId)
{
    m.writeU32(id);
    m.writeU32(value);
    m.writeU16(kind);
    m.writeString(text);
    data.putBlob(m);
    // The service id ends the outgoing form. ServiceRequest::read does not expect one, so the two
    // directions are not mirror images.
    m.writeU32(serviceId);
}

bool Hello::read(ZxInMsg& m)
{
    return m.readU16(major) && m.readU16(minor);
}

bool Error::read(ZxInMsg& m)
{
    return m.readU16(code);
}

bool Error::readDetails(ZxInMsg& m)
{
    // Continues where read stopped, so it comes after read on the same message. The bytes are
    // copied and do not depend on the message's storage.
    return m.readU8(module) && m.readU8(errorCode) && m.readBlob(bytes, /*copy=*/true) && m.readU32(offset);
}

bool OpenChannel::read(ZxInMsg& m)
{
    return readNonZero(m, id) && m.readString(name);
}

bool OpenChannelEx::read(ZxInMsg& m)
{
    // Unlike OpenChannel, an id of 0 is accepted. The extra value is on the wire only when create
    // is false; otherwise it keeps its default of 0.
    if (!m.readBool(create) || !m.readU32(id) || !m.readString(name))
        return false;
    return create || m.readU32(extra);
}

bool Ack::read(ZxInMsg& m)
{
    return m.readU32(count);
}

bool Whisper::read(ZxInMsg& m)
{
    return readNonZero(m, memberId) && m.readString(text) && m.readBlob(data, /*copy=*/true);
}

bool Broadcast::read(ZxInMsg& m)
{
    // A member id of 0 is accepted here, where a whisper refuses it.
    return m.readU32(memberId) && data.read(m);
}

bool IdValue::read(ZxInMsg& m)
{
    return readNonZero(m, memberId) && m.readU32(value);
}

bool Type21::read(ZxInMsg& m)
{
    return readNonZero(m, memberId) && m.readU32(a) && m.readU32(b) && m.readU16(c) && m.readU32(d);
}

bool Type25::read(ZxInMsg& m)
{
    return readNonZero(m, memberId) && m.readU32(a) && m.readU32(b) && m.readBool(c);
}

bool ServiceRequest::read(ZxInMsg& m)
{
    return m.readU32(memberId) && m.readU32(value) && m.readU16(kind) && m.readString(text) &&
           m.readBlob(data, /*copy=*/true);
}

bool ServiceReply::read(ZxInMsg& m)
{
    return m.readU32(memberId) && m.readU32(value) && m.readU16(kind) && m.readString(text) &&
           m.readBlob(data, /*copy=*/true) && m.readU32(serviceId);
}

bool MemberType::read(ZxInMsg& m)
{
    uint16_t type;
    // Both type tests are needed: 0x180 fails the first because of its mark bit, while 0x300
    // passes that one and fails the second, having two class bits set. 0x120 passes both.
    if (!readNonZero(m, memberId) || !m.readU16(type) || !zxIsMemberType(type) || !zxIsValidTypeWord(type))
        return false;
    typeWord = type;
    return true;
}

bool PlaceLeave::read(ZxInMsg& m)
{
    // A member id of 0 is valid and makes placeLeaveReceived look the binding up by handle
    // instead.
    return m.readU16(handle) && m.readU32(memberId) && m.readU16(reason);
}

} // namespace ZxMsg
