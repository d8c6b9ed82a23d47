#pragma once
// The intermediate bases of the automation catalogue: each shares its fields and their codec
// with its subclasses.

#include "client/browser/messages/ZxDdeFields.h"
#include "client/browser/messages/ZxDdeMessage.h"
#include "lib/tmbl/TmblString.h"

// One text: DisconnectCommunity, MoveError, GroupError (a reason).
class ZxTextMsg : public ZxDdeMessage
{
public:
    explicit ZxTextMsg(int32_t form, const char* text = nullptr);

    TmblString m_text;

protected:
    void walkFields(ZxDdeFields& fields) override;
};

// An element entering or leaving: EnterRoom, LeaveRoom (and BreakGroup's codec). Service:
// id, code, name; client: nothing.
class ZxRoomEventMsg : public ZxDdeMessage
{
public:
    ZxRoomEventMsg(int32_t form, uint32_t elementId = 0, uint32_t elementCode = 0,
                   const char* elementName = nullptr);

    uint32_t m_elementId = 0;
    uint32_t m_elementCode = 0;
    TmblString m_elementName;

protected:
    void walkFields(ZxDdeFields& fields) override;
};

// A member's identity texts: MyInfo, SetPresenceIdentity, PresenceInfo.
class ZxIdentityMsg : public ZxDdeMessage
{
public:
    using ZxDdeMessage::ZxDdeMessage;

    TmblString m_name; // the nickname
    TmblString m_fullName;
    TmblString m_location;
    TmblString m_email;

protected:
    // The four texts; then says what follows the e-mail.
    void walkIdentity(ZxDdeFields& fields, ZxDdeThen then);
};

// A one-on-one pair: Start1on1, Break1on1.
class ZxGroupEventMsg : public ZxDdeMessage
{
public:
    ZxGroupEventMsg(int32_t form, uint32_t groupId = 0, uint32_t memberId = 0,
                    const char* memberName = nullptr);

    uint32_t m_groupId = 0;
    uint32_t m_memberId = 0;
    TmblString m_memberName;
};

// A member joining or leaving a group: JoinGroup, LeaveGroup. Service: group id, member id,
// member name, owner id, owner name; client: group id.
class ZxGroupMemberMsg : public ZxDdeMessage
{
public:
    ZxGroupMemberMsg(int32_t form, uint32_t groupId = 0, uint32_t memberId = 0,
                     const char* memberName = nullptr, uint32_t ownerId = 0, const char* ownerName = nullptr);

    uint32_t m_groupId = 0;
    uint32_t m_memberId = 0;
    TmblString m_memberName;
    uint32_t m_ownerId = 0;
    TmblString m_ownerName;

protected:
    void walkFields(ZxDdeFields& fields) override;
};
