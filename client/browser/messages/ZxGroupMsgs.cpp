/*
 * Walks the fields of the one-on-one and group messages, and builds the start and break messages
 * the service sends. In each walk serviceLayout chooses between the service's fuller layout and
 * the client's shorter or empty one. Fields outside the chosen layout are neither written nor
 * changed by reading. Joining and leaving a group use the walk of their shared base instead.
 */
#include "client/browser/messages/ZxGroupMsgs.h"

using Then = ZxDdeThen;

void ZxStart1on1Msg::walkFields(ZxDdeFields& f)
{
    if (!serviceLayout(f)) {
        f.u32(m_memberId, Then::Nothing);
        return;
    }
    f.u32(m_groupId, Then::Comma);
    f.u32(m_memberId, Then::Comma);
    f.text(m_memberName, Then::Nothing);
}

void ZxBreak1on1Msg::walkFields(ZxDdeFields& f)
{
    if (!serviceLayout(f))
        return;
    // The service writes 0 where the member id would stand, and a reader keeps no number there.
    uint32_t none = 0;
    f.u32(m_groupId, Then::Comma);
    // The walk needs a variable it can fill when reading, hence the local: m_memberId is neither
    // sent nor overwritten, whatever the constructor put there.
    f.u32(none, Then::Comma);
    f.text(m_memberName, Then::Nothing);
}

ZxStartGroupMsg::ZxStartGroupMsg(uint32_t groupId, uint32_t elementCode, const char* groupName,
                                 uint32_t seatCount, uint32_t memberId, const char* memberName)
    : ZxDdeMessage(kServiceForm), m_groupId(groupId), m_elementCode(elementCode), m_groupName(groupName),
      m_seatCount(seatCount), m_memberId(memberId), m_memberName(memberName)
{
}

void ZxStartGroupMsg::walkFields(ZxDdeFields& f)
{
    if (serviceLayout(f)) {
        f.u32(m_groupId, Then::Comma);
        f.u32(m_elementCode, Then::Comma);
        f.text(m_groupName, Then::Comma);
        f.u32(m_seatCount, Then::Comma);
        f.u32(m_memberId, Then::Comma);
        f.text(m_memberName, Then::Nothing);
        return;
    }
    // A client gives no ids, so after its request is read m_groupId, m_memberId and m_memberName
    // still hold their earlier values.
    f.u32(m_elementCode, Then::Comma);
    f.text(m_groupName, Then::Comma);
    f.u32(m_seatCount, Then::Nothing);
    // A client may leave out the separator and the picture block.
    if (f.reading() && !f.separatorFollows())
        return;
    // Writing always reaches this point, even with an empty m_picture. The separator is a step of
    // its own, not a Then::Comma on the seat count, because a reader must first look whether it is
    // there.
    f.separator();
    f.bytes(m_picture, Then::Nothing);
}

ZxBreakGroupMsg::ZxBreakGroupMsg(uint32_t groupId, uint32_t ownerId, const char* ownerName)
    : ZxDdeMessage(kServiceForm), m_groupId(groupId), m_ownerId(ownerId), m_ownerName(ownerName)
{
}

void ZxBreakGroupMsg::walkFields(ZxDdeFields& f)
{
    if (!serviceLayout(f))
        return;
    f.u32(m_groupId, Then::Comma);
    f.u32(m_ownerId, Then::Comma);
    f.text(m_ownerName, Then::Nothing);
}
