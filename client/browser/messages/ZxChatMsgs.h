#pragma once
// The automation messages of topic "ZX_Message".

#include "client/browser/dde/ZxDdeTypeCodes.h"
#include "client/browser/messages/ZxDdeMessageBases.h"

// A line said or sent: Say and Send. Service: sender id, sender name, then the client's fields;
// client: text, data block, target kind, then the tail of the class.
class VoZedaMsg : public ZxDdeMessage
{
public:
    using ZxDdeMessage::ZxDdeMessage;

    TmblString m_text;
    TmblString m_data;         // bytes
    uint32_t m_targetKind = 0; // "kind": 1 place, 2 room, 3 group, 4 member, other: element by id
    uint32_t m_targetId = 0;   // "value"
    uint32_t m_senderId = 0;
    TmblString m_senderName;

protected:
    void walkFields(ZxDdeFields& fields) override;
    // The fields after the target kind.
    virtual void walkTail(ZxDdeFields& fields) = 0;

    void setLine(uint32_t senderId, const char* senderName, const char* text, const void* data,
                 uint32_t length, uint32_t targetKind, uint32_t targetId);
};

// 512 "Say": a chat line.
class ZxSayMsg : public VoZedaMsg
{
public:
    explicit ZxSayMsg(int32_t form) : VoZedaMsg(form) {}
    ZxSayMsg(uint32_t senderId, const char* senderName, const char* text, const void* data, uint32_t length,
             uint32_t targetKind, uint32_t targetId);
    int32_t typeCode() const override { return kZxDdeSay; }

protected:
    void walkTail(ZxDdeFields& fields) override;
};

// 513 "Send": a message sent or received. The client form carries the target id after the
// send code; the service form does not.
class ZxSendMsg : public VoZedaMsg
{
public:
    explicit ZxSendMsg(int32_t form) : VoZedaMsg(form) {}
    ZxSendMsg(uint32_t senderId, const char* senderName, const char* text, const void* data, uint32_t length,
              uint32_t targetKind, uint32_t sendCode, uint32_t targetId);
    // The client form, as the game host builds it from a game control's events.
    ZxSendMsg(const char* text, const void* data, uint32_t length, uint32_t targetKind, uint32_t sendCode,
              uint32_t targetId);
    int32_t typeCode() const override { return kZxDdeSend; }

    uint32_t m_sendCode = 0; // "extra"

protected:
    void walkTail(ZxDdeFields& fields) override;
};

// 514 "Alert". Service: member id, name; client: member id.
class ZxAlertMsg : public ZxDdeMessage
{
public:
    explicit ZxAlertMsg(int32_t form) : ZxDdeMessage(form) {}
    ZxAlertMsg(uint32_t memberId, const char* name);
    int32_t typeCode() const override { return kZxDdeAlert; }

    uint32_t m_memberId = 0; // "number"
    TmblString m_name;       // "text"

protected:
    void walkFields(ZxDdeFields& fields) override;
};
