/*
 * Lays out the chat messages as field walks that serve measuring, writing and reading alike.
 * VoZedaMsg::walkFields handles what Say and Send share, then calls walkTail for what differs. The
 * order of the calls is the wire format, so changing it changes encoder and decoder together.
 */
#include "client/browser/messages/ZxChatMsgs.h"

using Then = ZxDdeThen;

void VoZedaMsg::setLine(uint32_t senderId, const char* senderName, const char* text, const void* data,
                        uint32_t length, uint32_t targetKind, uint32_t targetId)
{
    m_senderId = senderId;
    m_senderName.assign(senderName);
    m_text.assign(text);
    m_data.assignBytes(data, length);
    m_targetKind = targetKind;
    m_targetId = targetId;
}

void VoZedaMsg::walkFields(ZxDdeFields& f)
{
    if (serviceLayout(f)) {
        f.u32(m_senderId, Then::Comma);
        f.text(m_senderName, Then::Comma);
    }
    f.text(m_text, Then::Comma);
    f.bytes(m_data, Then::Comma);
    // No comma here, as each tail starts with its own separator: a Say of kind 2 to target 7 ends
    // in 02 00 00 00, ',', 07 00 00 00.
    f.u32(m_targetKind, Then::Nothing);
    walkTail(f);
}

ZxSayMsg::ZxSayMsg(uint32_t senderId, const char* senderName, const char* text, const void* data,
                   uint32_t length, uint32_t targetKind, uint32_t targetId)
    : VoZedaMsg(kServiceForm)
{
    setLine(senderId, senderName, text, data, length, targetKind, targetId);
}

void ZxSayMsg::walkTail(ZxDdeFields& f)
{
    f.separator();
    f.u32(m_targetId, Then::Nothing);
}

ZxSendMsg::ZxSendMsg(uint32_t senderId, const char* senderName, const char* text, const void* data,
                     uint32_t length, uint32_t targetKind, uint32_t sendCode, uint32_t targetId)
    : VoZedaMsg(kServiceForm), m_sendCode(sendCode)
{
    setLine(senderId, senderName, text, data, length, targetKind, targetId);
}

ZxSendMsg::ZxSendMsg(const char* text, const void* data, uint32_t length, uint32_t targetKind,
                     uint32_t sendCode, uint32_t targetId)
    : VoZedaMsg(kClientForm), m_sendCode(sendCode)
{
    setLine(0, nullptr, text, data, length, targetKind, targetId);
}

void ZxSendMsg::walkTail(ZxDdeFields& f)
{
    f.separator();
    f.u32(m_sendCode, Then::Nothing);
    // The target id travels only in the client layout; after a service layout is read, m_targetId
    // keeps the value it had.
    if (!serviceLayout(f)) {
        f.separator();
        f.u32(m_targetId, Then::Nothing);
    }
}

ZxAlertMsg::ZxAlertMsg(uint32_t memberId, const char* name)
    : ZxDdeMessage(kServiceForm), m_memberId(memberId), m_name(name)
{
}

void ZxAlertMsg::walkFields(ZxDdeFields& f)
{
    if (!serviceLayout(f)) {
        // The client layout ends at the id, without a comma, and reading it leaves m_name
        // untouched.
        f.u32(m_memberId, Then::Nothing);
        return;
    }
    f.u32(m_memberId, Then::Comma);
    f.text(m_name, Then::Nothing);
}
