/*
 * Carries a member's record, its flags and its way to the server. The member owns its place link:
 * send stamps the link's handle on a message and passes it to the channel, and dropChannel or the
 * destructor ends the link. Setters store the new values first and then raise the notification, so
 * a handler sees the finished state.
 */
#include "lib/zx/place/ZxMember.h"

#include "lib/tmbl/TmblNdrStream.h"
#include "lib/zx/ZxChannel.h"
#include "lib/zx/ZxOutMsg.h"
#include "lib/zx/ZxPlaceLink.h"
#include "lib/zx/ZxRequestResults.h"
#include "lib/zx/place/ZxMemberInfo.h"
#include "lib/zx/place/ZxPendingGroup.h"
#include "lib/zx/place/ZxPlace.h"
#include "lib/zx/place/ZxTypeWords.h"

ZxMember::ZxMember(ZxMemberInfo* info, uintptr_t userData)
    : ZxElement(kZxMemberType, info ? info : new ZxMemberInfo, userData)
{
}

ZxMember::~ZxMember()
{
    dropChannel();
}

ZxMemberInfo* ZxMember::memberInfo() const
{
    return static_cast<ZxMemberInfo*>(info());
}

void ZxMember::write(TmblNdrStream& stream) const
{
    ZxElement::write(stream);
    stream.writeU8(static_cast<uint8_t>(m_network));
    m_flags.write(stream);
}

bool ZxMember::read(TmblNdrStream& stream, uint32_t spare)
{
    uint8_t network;
    // The parts are read in the order write puts them, and the first failure stops the rest; the
    // network value is stored only when all have succeeded.
    if (!ZxElement::read(stream, spare) || !stream.readU8(network) || !m_flags.read(stream))
        return false;
    m_network = network;
    return true;
}

uint32_t ZxMember::send(ZxOutMsg& message)
{
    if (!m_channel || !m_channel->channel)
        return kZxNotEntered;
    message.setPlaceHandle(m_channel->handle);
    return m_channel->channel->send(message);
}

void ZxMember::dropChannel()
{
    ZxPlaceLink* link = m_channel;
    if (!link)
        return;
    // Cleared before the link is removed and deleted, so the member never points to a dead link. A
    // link without a channel is just deleted.
    m_channel = nullptr;
    if (link->channel)
        link->channel->removeLink(link);
    delete link;
}

bool ZxMember::connected() const
{
    ZxPlace* p = place();
    // Asks whether the place was entered, while linkEstablished looks at the state of the channel
    // itself.
    return m_channel && p && p->entered();
}

bool ZxMember::linkEstablished() const
{
    return m_channel && m_channel->channel && m_channel->channel->established();
}

void ZxMember::storeIdentity(const std::string& realName, const std::string& location,
                             const std::string& email)
{
    ZxMemberInfo* mi = memberInfo();
    mi->setRealName(realName);
    mi->setLocation(location);
    mi->setEmail(email);
    identityChanged();
}

void ZxMember::setFlags(const ZxMemberFlags& flags)
{
    // Copied first, because flagsChanged is given the flags from before the change.
    ZxMemberFlags old = m_flags;
    m_flags = flags;
    flagsChanged(old);
}

ZxPendingGroup* ZxMember::takePendingGroup()
{
    TmblListIter it = m_pendingGroups.first();
    return static_cast<ZxPendingGroup*>(m_pendingGroups.unlinkAt(it));
}
