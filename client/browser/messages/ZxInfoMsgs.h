#pragma once
// The automation messages of topics "ZX_MyInfo", "ZX_PresenceInfo", "ZX_GroupInfo" and
// "ZX_IdInfo": what a client requests about the local member, members, groups and elements, and
// the identity and picture changes the service advises.

#include "client/browser/dde/ZxDdeTypeCodes.h"
#include "client/browser/messages/ZxDdeMessageBases.h"
#include "client/browser/messages/ZxDdeRecordList.h"

#include <initializer_list>

// 1024 "MyPosition": status, container, x and y divided by 100, seat.
class ZxMyPositionMsg : public ZxDdeMessage
{
public:
    ZxMyPositionMsg() : ZxDdeMessage(kSingleForm) {}
    int32_t typeCode() const override { return kZxDdeMyPosition; }

    uint32_t m_status = 0;    // "flag"
    uint32_t m_container = 0; // -1 the second member list, 0 the first, else the group's id
    uint32_t m_x = 0;
    uint32_t m_y = 0;
    uint32_t m_seat = 0; // "locator number"

protected:
    void walkFields(ZxDdeFields& fields) override;
};

// 1025 "MyInfo". Service: member id, the identity texts, picture; client: the same without the
// member id.
class ZxMyInfoMsg : public ZxIdentityMsg
{
public:
    explicit ZxMyInfoMsg(int32_t form = kServiceForm) : ZxIdentityMsg(form) {}
    int32_t typeCode() const override { return kZxDdeMyInfo; }

    uint32_t m_memberId = 0;
    TmblString m_picture; // bytes

protected:
    void walkFields(ZxDdeFields& fields) override;
};

// 1280 "SetPresenceIdentity": member id and the identity texts.
class ZxSetPresenceIdentityMsg : public ZxIdentityMsg
{
public:
    ZxSetPresenceIdentityMsg() : ZxIdentityMsg(kClientForm) {}
    ZxSetPresenceIdentityMsg(uint32_t memberId, const char* name, const char* fullName, const char* location,
                             const char* email);
    int32_t typeCode() const override { return kZxDdeSetPresenceIdentity; }

    uint32_t m_memberId = 0;

protected:
    void walkFields(ZxDdeFields& fields) override;
};

// 1281 "SetPresenceFace": member id and picture.
class ZxSetPresenceFaceMsg : public ZxDdeMessage
{
public:
    ZxSetPresenceFaceMsg() : ZxDdeMessage(kSingleForm) {}
    ZxSetPresenceFaceMsg(uint32_t memberId, const void* picture, uint32_t length);
    int32_t typeCode() const override { return kZxDdeSetPresenceFace; }

    uint32_t m_memberId = 0;
    TmblString m_picture; // bytes

protected:
    void walkFields(ZxDdeFields& fields) override;
};

// 1282 "ParametersList" of "ZX_PresenceInfo": the identity texts and picture of the member
// whose id the requested item name gives.
class ZxPresenceInfoMsg : public ZxIdentityMsg
{
public:
    ZxPresenceInfoMsg() : ZxIdentityMsg(kClientForm) {}
    int32_t typeCode() const override { return kZxDdePresenceInfo; }

    TmblString m_picture; // bytes

protected:
    void walkFields(ZxDdeFields& fields) override;
};

// 1536 "ParametersList" of "ZX_GroupInfo": element code, name, seat count, picture, then the ids
// of the children with no separators, ended by a 0 (written even when the list lacks it, and
// not kept when read).
class ZxGroupInfoMsg : public ZxDdeMessage
{
public:
    ZxGroupInfoMsg() : ZxDdeMessage(kSingleForm) {}
    int32_t typeCode() const override { return kZxDdeGroupInfo; }

    // Appends the ending 0 unless the list ends with one.
    void setMemberIds(std::initializer_list<uint32_t> ids);
    void setMemberIds(const ZxDdeRecordList<uint32_t>& ids);

    uint32_t m_elementCode = 0;
    TmblString m_name;
    uint32_t m_seatCount = 0; // "group kind"
    TmblString m_picture;     // bytes
    ZxDdeRecordList<uint32_t> m_memberIds;

protected:
    void walkFields(ZxDdeFields& fields) override;
};

// 1792 "ParametersList" of "ZX_IdInfo": the element whose id the requested item name gives.
class ZxIdInfoMsg : public ZxDdeMessage
{
public:
    ZxIdInfoMsg() : ZxDdeMessage(kSingleForm) {}
    int32_t typeCode() const override { return kZxDdeIdInfo; }

    uint32_t m_status = 0; // "flag"
    uint32_t m_elementCode = 0;
    TmblString m_name;
    uint32_t m_container = 0; // the parent code
    uint32_t m_x = 0;         // not divided
    uint32_t m_y = 0;
    uint32_t m_seat = 0; // "locator number"

protected:
    void walkFields(ZxDdeFields& fields) override;
};
