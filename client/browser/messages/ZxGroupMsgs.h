#pragma once
// The automation messages of topic "ZX_Group".

#include "client/browser/dde/ZxDdeTypeCodes.h"
#include "client/browser/messages/ZxDdeMessageBases.h"

// 768 "Start1on1". Service: group id, member id, member name; client: member id.
class ZxStart1on1Msg : public ZxGroupEventMsg
{
public:
    explicit ZxStart1on1Msg(int32_t form) : ZxGroupEventMsg(form) {}
    ZxStart1on1Msg(uint32_t groupId, uint32_t memberId, const char* memberName)
        : ZxGroupEventMsg(kServiceForm, groupId, memberId, memberName)
    {
    }
    int32_t typeCode() const override { return kZxDdeStart1on1; }

protected:
    void walkFields(ZxDdeFields& fields) override;
};

// 769 "Break1on1". Service: group id, a 0 where the member id would stand, member name;
// client: nothing.
class ZxBreak1on1Msg : public ZxGroupEventMsg
{
public:
    explicit ZxBreak1on1Msg(int32_t form) : ZxGroupEventMsg(form) {}
    ZxBreak1on1Msg(uint32_t groupId, uint32_t memberId, const char* memberName)
        : ZxGroupEventMsg(kServiceForm, groupId, memberId, memberName)
    {
    }
    int32_t typeCode() const override { return kZxDdeBreak1on1; }

protected:
    void walkFields(ZxDdeFields& fields) override;
};

// 770 "StartGroup". Service: group id, element code, group name, seat count, member id,
// member name. Client: element code, group name, seat count, then a separator and the picture
// block, which the service also takes without them.
class ZxStartGroupMsg : public ZxDdeMessage
{
public:
    explicit ZxStartGroupMsg(int32_t form) : ZxDdeMessage(form) {}
    ZxStartGroupMsg(uint32_t groupId, uint32_t elementCode, const char* groupName, uint32_t seatCount,
                    uint32_t memberId, const char* memberName);
    int32_t typeCode() const override { return kZxDdeStartGroup; }

    uint32_t m_groupId = 0;
    uint32_t m_elementCode = 0; // "group code"
    TmblString m_groupName;
    uint32_t m_seatCount = 0; // "group kind"
    uint32_t m_memberId = 0;
    TmblString m_memberName;
    TmblString m_picture; // "extra", bytes

protected:
    void walkFields(ZxDdeFields& fields) override;
};

// 771 "BreakGroup". Service: group id, owner id, owner name (0 and empty without an owner);
// client: nothing.
class ZxBreakGroupMsg : public ZxDdeMessage
{
public:
    explicit ZxBreakGroupMsg(int32_t form) : ZxDdeMessage(form) {}
    ZxBreakGroupMsg(uint32_t groupId, uint32_t ownerId, const char* ownerName);
    int32_t typeCode() const override { return kZxDdeBreakGroup; }

    uint32_t m_groupId = 0;
    uint32_t m_ownerId = 0;
    TmblString m_ownerName;

protected:
    void walkFields(ZxDdeFields& fields) override;
};

// 772 "JoinGroup".
class ZxJoinGroupMsg : public ZxGroupMemberMsg
{
public:
    explicit ZxJoinGroupMsg(int32_t form) : ZxGroupMemberMsg(form) {}
    ZxJoinGroupMsg(uint32_t groupId, uint32_t memberId, const char* memberName, uint32_t ownerId,
                   const char* ownerName)
        : ZxGroupMemberMsg(kServiceForm, groupId, memberId, memberName, ownerId, ownerName)
    {
    }
    int32_t typeCode() const override { return kZxDdeJoinGroup; }
};

// 773 "LeaveGroup".
class ZxLeaveGroupMsg : public ZxGroupMemberMsg
{
public:
    ZxLeaveGroupMsg() : ZxGroupMemberMsg(kServiceForm) {}
    explicit ZxLeaveGroupMsg(int32_t form) : ZxGroupMemberMsg(form) {}
    ZxLeaveGroupMsg(uint32_t groupId, uint32_t memberId, const char* memberName, uint32_t ownerId,
                    const char* ownerName)
        : ZxGroupMemberMsg(kServiceForm, groupId, memberId, memberName, ownerId, ownerName)
    {
    }
    int32_t typeCode() const override { return kZxDdeLeaveGroup; }
};

// 774 "GroupError": the reason a group request failed.
class ZxGroupErrorMsg : public ZxTextMsg
{
public:
    explicit ZxGroupErrorMsg(const char* reason = nullptr) : ZxTextMsg(kSingleForm, reason) {}
    int32_t typeCode() const override { return kZxDdeGroupError; }
};
