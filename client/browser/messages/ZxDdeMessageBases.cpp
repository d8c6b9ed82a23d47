/*
 * Gives the shared message bases their constructors and field walks. The order of calls in a walk
 * is the order of the fields in the bytes, and each call says what follows its field, so the last
 * one passes Nothing. Where the two directions differ, serviceLayout picks the branch.
 * ZxGroupEventMsg has no walk of its own and leaves that to its subclasses.
 */
#include "client/browser/messages/ZxDdeMessageBases.h"

#include "client/browser/messages/ZxDdeFields.h"

using Then = ZxDdeThen;

ZxTextMsg::ZxTextMsg(int32_t form, const char* text) : ZxDdeMessage(form), m_text(text) {}

void ZxTextMsg::walkFields(ZxDdeFields& f)
{
    f.text(m_text, Then::Nothing);
}

ZxRoomEventMsg::ZxRoomEventMsg(int32_t form, uint32_t elementId, uint32_t elementCode,
                               const char* elementName)
    : ZxDdeMessage(form), m_elementId(elementId), m_elementCode(elementCode), m_elementName(elementName)
{
}

void ZxRoomEventMsg::walkFields(ZxDdeFields& f)
{
    // The client layout has no fields, so a decode of it leaves the id, code and name as they
    // were.
    if (!serviceLayout(f))
        return;
    f.u32(m_elementId, Then::Comma);
    f.u32(m_elementCode, Then::Comma);
    f.text(m_elementName, Then::Nothing);
}

// The caller chooses the last separator because the e-mail ends some messages and is followed by a
// picture in others.
void ZxIdentityMsg::walkIdentity(ZxDdeFields& f, ZxDdeThen then)
{
    f.text(m_name, Then::Comma);
    f.text(m_fullName, Then::Comma);
    f.text(m_location, Then::Comma);
    f.text(m_email, then);
}

ZxGroupEventMsg::ZxGroupEventMsg(int32_t form, uint32_t groupId, uint32_t memberId, const char* memberName)
    : ZxDdeMessage(form), m_groupId(groupId), m_memberId(memberId), m_memberName(memberName)
{
}

ZxGroupMemberMsg::ZxGroupMemberMsg(int32_t form, uint32_t groupId, uint32_t memberId, const char* memberName,
                                   uint32_t ownerId, const char* ownerName)
    : ZxDdeMessage(form), m_groupId(groupId), m_memberId(memberId), m_memberName(memberName),
      m_ownerId(ownerId), m_ownerName(ownerName)
{
}

void ZxGroupMemberMsg::walkFields(ZxDdeFields& f)
{
    // Only the group id travels from a client; the member and owner fields keep the values they
    // had.
    if (!serviceLayout(f)) {
        f.u32(m_groupId, Then::Nothing);
        return;
    }
    f.u32(m_groupId, Then::Comma);
    f.u32(m_memberId, Then::Comma);
    f.text(m_memberName, Then::Comma);
    f.u32(m_ownerId, Then::Comma);
    f.text(m_ownerName, Then::Nothing);
}
