/*
 * Writes the bodies of the operations the client sends into a message that the caller supplies.
 * beginOperation puts down the common header, and each builder then adds its fields in wire order.
 * The fields carry no tags, so the order and width of the writes are the format itself. Nothing is
 * checked or sent here; sendOperation runs a builder on a fresh message and passes that to the
 * member's link.
 */
#include "lib/zx/place/ZxPlaceOps.h"

#include "lib/tmbl/TmblBuffer.h"
#include "lib/zx/ZxAttribute.h"
#include "lib/zx/ZxOutMsg.h"
#include "lib/zx/place/ZxElement.h"
#include "lib/zx/place/ZxGroupInfo.h"
#include "lib/zx/place/ZxLocator.h"
#include "lib/zx/place/ZxMemberInfo.h"
#include "lib/zx/place/ZxMemberKey.h"
#include "lib/zx/place/ZxTypeWords.h"

// The header takes 2 + 4 + 2 = 8 bytes, so an operation's own fields start at offset 8 of the
// body. The zero keeps the handle's place, so filling it in later moves nothing that follows.
void beginOperation(ZxOutMsg& m, uint32_t elementId, uint16_t opcode)
{
    m.writeU16(0);
    m.writeU32(elementId);
    m.writeU16(opcode);
}

namespace {

// The flag byte goes out in both cases; without it a reader would take the next field for a
// locator.
void writeOptionalLocator(ZxOutMsg& m, const ZxLocator* locator)
{
    m.writeU8(locator ? 1 : 0);
    if (locator)
        locator->write(m);
}

} // namespace

// This handle is a field of the operation, apart from the one in the header, which is still 0
// here. The replica is not optional and so has no flag byte.
void buildOpen(ZxOutMsg& m, uint32_t memberId, uint16_t handle, const std::string& url,
               const ZxLocator* locator, const ZxLocator& replica, const std::string& extra)
{
    beginOperation(m, memberId, ZXOP_OPEN);
    m.writeU16(handle);
    m.writeString(url);
    writeOptionalLocator(m, locator);
    replica.writeReplica(m);
    m.writeString(extra);
}

void buildNavigate(ZxOutMsg& m, uint32_t elementId, const std::string& url, const ZxLocator* position,
                   const ZxLocator& replica, const std::string& extra)
{
    beginOperation(m, elementId, ZXOP_NAVIGATE);
    m.writeString(url);
    writeOptionalLocator(m, position);
    replica.writeReplica(m);
    m.writeString(extra);
}

void buildMove(ZxOutMsg& m, uint32_t elementId, uint32_t containerId, const ZxLocator& locator, uint16_t tag,
               const ZxElement* describe)
{
    beginOperation(m, elementId, ZXOP_MOVE);
    m.writeU32(containerId);
    locator.write(m);
    m.writeU16(tag);
    // Written even when describe is null: the client place refuses a received move that lacks this
    // byte.
    m.writeU8(describe ? 1 : 0);
    if (describe) {
        // The type word goes ahead of the record, so that a reader knows the type before it meets
        // the record's fields.
        writeTypeWord(m, describe->type());
        describe->write(m);
    }
}

// A seat number stands in place of the locator and no has-record byte follows, so the length is
// fixed: 8 + 4 + 2 + 2 = 16 bytes.
void buildMoveSeat(ZxOutMsg& m, uint32_t elementId, uint32_t containerId, uint16_t seat, uint16_t tag)
{
    beginOperation(m, elementId, ZXOP_MOVE_SEAT);
    m.writeU32(containerId);
    m.writeU16(seat);
    m.writeU16(tag);
}

void buildEnter(ZxOutMsg& m, uint32_t elementId, uint32_t containerId, uint16_t tag)
{
    beginOperation(m, elementId, ZXOP_ENTER);
    m.writeU32(containerId);
    m.writeU16(tag);
}

namespace {

// Both forms of create group share this head and its opcode. The caller must write a u8 right
// after it: 1 before a partner id, 0 before a locator.
void writeCreateHead(ZxOutMsg& m, uint32_t elementId, const ZxGroupInfo& info, bool full, uint32_t type,
                     uint32_t containerId, uint16_t tag)
{
    beginOperation(m, elementId, ZXOP_CREATE_GROUP);
    info.write(m, full);
    writeTypeWord(m, type);
    m.writeU32(containerId);
    m.writeU16(tag);
}

} // namespace

void buildCreateGroupWithPartner(ZxOutMsg& m, uint32_t elementId, const ZxGroupInfo& info, bool full,
                                 uint32_t type, uint32_t containerId, uint16_t tag, uint32_t partnerId)
{
    writeCreateHead(m, elementId, info, full, type, containerId, tag);
    m.writeU8(1);
    m.writeU32(partnerId);
}

void buildCreateGroupAt(ZxOutMsg& m, uint32_t elementId, const ZxGroupInfo& info, bool full, uint32_t type,
                        uint32_t containerId, uint16_t tag, const ZxLocator& locator)
{
    writeCreateHead(m, elementId, info, full, type, containerId, tag);
    m.writeU8(0);
    locator.write(m);
}

void buildJoin(ZxOutMsg& m, uint32_t elementId, uint32_t targetId)
{
    beginOperation(m, elementId, ZXOP_JOIN);
    m.writeU32(targetId);
}

void buildLeave(ZxOutMsg& m, uint32_t elementId)
{
    beginOperation(m, elementId, ZXOP_LEAVE);
}

void buildSay(ZxOutMsg& m, uint32_t elementId, uint32_t targetId, uint16_t kind, const std::string& text,
              const TmblBuffer& data)
{
    beginOperation(m, elementId, ZXOP_SAY);
    m.writeU32(targetId);
    m.writeU16(kind);
    m.writeString(text);
    data.putBlob(m);
}

void buildAlert(ZxOutMsg& m, uint32_t elementId, uint32_t targetId)
{
    beginOperation(m, elementId, ZXOP_ALERT);
    m.writeU32(targetId);
}

void buildSetAttribute(ZxOutMsg& m, uint32_t elementId, const ZxAttribute& attribute, bool full)
{
    beginOperation(m, elementId, ZXOP_SET_ATTRIBUTE);
    attribute.write(m, full);
}

void buildRemoveAttribute(ZxOutMsg& m, uint32_t elementId, uint16_t key)
{
    beginOperation(m, elementId, ZXOP_REMOVE_ATTRIBUTE);
    m.writeU16(key);
}

// No flag tells whether the blob is there; with null data the body ends after kind, at 10 bytes.
void buildDetails(ZxOutMsg& m, uint32_t elementId, uint16_t kind, const TmblBuffer* data)
{
    beginOperation(m, elementId, ZXOP_DETAILS);
    m.writeU16(kind);
    if (data)
        data->putBlob(m);
}

void buildPicture(ZxOutMsg& m, uint32_t elementId, uint8_t kind, const TmblBuffer* data)
{
    beginOperation(m, elementId, ZXOP_PICTURE);
    m.writeU8(kind);
    m.writeU8(data ? 1 : 0);
    if (data)
        data->putBlob(m);
}

void buildIdentity(ZxOutMsg& m, uint32_t elementId, const ZxMemberInfo& info)
{
    beginOperation(m, elementId, ZXOP_IDENTITY);
    m.writeString(info.realName());
    m.writeString(info.location());
    m.writeString(info.email());
}

void buildPosition(ZxOutMsg& m, uint32_t elementId, uint32_t groupId, const ZxLocator& locator)
{
    beginOperation(m, elementId, ZXOP_POSITION);
    m.writeU32(groupId);
    locator.write(m);
}

void buildReturn(ZxOutMsg& m, uint32_t elementId, uint32_t containerId)
{
    beginOperation(m, elementId, ZXOP_RETURN);
    // Id 0 stands for no container: the body is then the bare 8-byte header, otherwise 12 bytes.
    if (containerId)
        m.writeU32(containerId);
}

namespace {

// extra is a pointer so that a value of 0 can be told from none: a pointer to 0 adds two bytes,
// null adds nothing. It has to stay last, as no flag announces it.
void writeInvite(ZxOutMsg& m, uint32_t elementId, uint16_t opcode, uint16_t a, uint32_t b,
                 const ZxMemberKey& key, const uint16_t* extra)
{
    beginOperation(m, elementId, opcode);
    m.writeU16(a);
    m.writeU32(b);
    key.write(m);
    if (extra)
        m.writeU16(*extra);
}

} // namespace

void buildInvite(ZxOutMsg& m, uint32_t elementId, uint16_t a, uint32_t b, const ZxMemberKey& key,
                 const uint16_t* extra)
{
    writeInvite(m, elementId, ZXOP_INVITE, a, b, key, extra);
}

void buildInviteReply(ZxOutMsg& m, uint32_t elementId, uint16_t a, uint32_t b, const ZxMemberKey& key,
                      const uint16_t* extra)
{
    writeInvite(m, elementId, ZXOP_INVITE_REPLY, a, b, key, extra);
}
