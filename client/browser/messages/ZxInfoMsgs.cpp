/*
 * Walks the fields of the position, identity, picture, group and element messages. The identity
 * messages share walkIdentity and tell it whether a picture follows. Only ZxMyInfoMsg asks for the
 * layout; the others walk the same fields in both directions. A group's child ids carry no count,
 * so a 0 ends them, a rule that setMemberIds, the writer and the reader all keep.
 */
#include "client/browser/messages/ZxInfoMsgs.h"

using Then = ZxDdeThen;

void ZxMyPositionMsg::walkFields(ZxDdeFields& f)
{
    f.u32(m_status, Then::Comma);
    f.u32(m_container, Then::Comma);
    f.u32(m_x, Then::Comma);
    f.u32(m_y, Then::Comma);
    f.u32(m_seat, Then::Nothing);
}

void ZxMyInfoMsg::walkFields(ZxDdeFields& f)
{
    // Both sides must agree on the form: a reader expecting the client layout would take the
    // member id for the start of the name.
    if (serviceLayout(f))
        f.u32(m_memberId, Then::Comma);
    walkIdentity(f, Then::Comma);
    f.bytes(m_picture, Then::Nothing);
}

ZxSetPresenceIdentityMsg::ZxSetPresenceIdentityMsg(uint32_t memberId, const char* name, const char* fullName,
                                                   const char* location, const char* email)
    : ZxIdentityMsg(kClientForm), m_memberId(memberId)
{
    // The texts are members of the base, whose constructor takes only the form, so they cannot go
    // in the initializer list.
    m_name.assign(name);
    m_fullName.assign(fullName);
    m_location.assign(location);
    m_email.assign(email);
}

void ZxSetPresenceIdentityMsg::walkFields(ZxDdeFields& f)
{
    f.u32(m_memberId, Then::Comma);
    walkIdentity(f, Then::Nothing);
}

ZxSetPresenceFaceMsg::ZxSetPresenceFaceMsg(uint32_t memberId, const void* picture, uint32_t length)
    : ZxDdeMessage(kSingleForm), m_memberId(memberId)
{
    m_picture.assignBytes(picture, length);
}

void ZxSetPresenceFaceMsg::walkFields(ZxDdeFields& f)
{
    f.u32(m_memberId, Then::Comma);
    f.bytes(m_picture, Then::Nothing);
}

void ZxPresenceInfoMsg::walkFields(ZxDdeFields& f)
{
    walkIdentity(f, Then::Comma);
    f.bytes(m_picture, Then::Nothing);
}

void ZxGroupInfoMsg::setMemberIds(std::initializer_list<uint32_t> ids)
{
    setMemberIds(ZxDdeRecordList<uint32_t>(ids));
}

void ZxGroupInfoMsg::setMemberIds(const ZxDdeRecordList<uint32_t>& ids)
{
    m_memberIds = ids;
    // The ids 5, 7 become 5, 7, 0 and an empty list becomes a single 0, while 5, 0 stays as it is.
    if (m_memberIds.empty() || *m_memberIds.last() != 0)
        m_memberIds.append(0);
}

void ZxGroupInfoMsg::walkFields(ZxDdeFields& f)
{
    f.u32(m_elementCode, Then::Comma);
    f.text(m_name, Then::Comma);
    f.u32(m_seatCount, Then::Comma);
    f.bytes(m_picture, Then::Comma);
    if (f.reading()) {
        m_memberIds.clear();
        for (;;) {
            uint32_t id = 0;
            f.u32(id, Then::Nothing);
            // The ending 0 is not kept: 5, 7, 0 in the bytes leaves 5, 7 in the list. When the
            // bytes end early, the ids read so far stay.
            if (!f.ok() || id == 0)
                return;
            m_memberIds.append(id);
        }
    }
    for (uint32_t& id : m_memberIds)
        f.u32(id, Then::Nothing);
    // A list that was read lacks its 0, so encoding it again adds one here; a list from
    // setMemberIds already has it.
    if (m_memberIds.empty() || *m_memberIds.last() != 0) {
        uint32_t end = 0;
        f.u32(end, Then::Nothing);
    }
}

void ZxIdInfoMsg::walkFields(ZxDdeFields& f)
{
    f.u32(m_status, Then::Comma);
    f.u32(m_elementCode, Then::Comma);
    f.text(m_name, Then::Comma);
    f.u32(m_container, Then::Comma);
    f.u32(m_x, Then::Comma);
    f.u32(m_y, Then::Comma);
    f.u32(m_seat, Then::Nothing);
}
