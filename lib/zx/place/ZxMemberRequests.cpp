// The requests only the local user's own member makes.

#include "lib/zx/place/ZxMember.h"

#include "lib/tmbl/TmblBuffer.h"
#include "lib/zx/ZxOutMsg.h"
#include "lib/zx/ZxRequestResults.h"
#include "lib/zx/place/ZxGroupInfo.h"
#include "lib/zx/place/ZxMemberInfo.h"
#include "lib/zx/place/ZxPendingGroup.h"
#include "lib/zx/place/ZxPlace.h"
#include "lib/zx/place/ZxPlaceOps.h"
#include "lib/zx/place/ZxRefusalCodes.h"
#include "lib/zx/place/ZxSendOperation.h"
#include "lib/zx/place/ZxTypeWords.h"

namespace {

// A valid word without the group bit fails, and so does the bit on an invalid word.
bool isGroupTypeWord(uint32_t type)
{
    return (type & kZxGroupType) && isValidTypeWord(type);
}

} // namespace

// False too when there is no local member.
bool ZxMember::isMyself() const
{
    return localMember() == this;
}

// Arguments are checked before entry, so a bad call gets kZxRefused whether or not the place has
// been entered.
uint32_t ZxMember::createGroup(const ZxGroupInfo& info, uint32_t type, ZxElement* container,
                               const ZxLocator& locator, uint16_t tag)
{
    if (!isMyself())
        return kZxRefused;
    ZxPlace* p = place();
    // The container must lie below the place, not be the place itself; a number locator, an info
    // without seats and tag 0 are refused as well.
    if (!container || container == p || !container->isWithin(p) || info.seatCount() == 0 ||
        locator.isNumber() || !isGroupTypeWord(type) || tag == 0)
        return kZxRefused;
    if (!p->entered())
        return kZxNotEntered;
    // The server's answer finds the picture of the group asked for here.
    m_pendingGroups.append(new ZxPendingGroup(info.picture()));
    // The lambda refers to this call's locals and arguments, so it must run before the method
    // returns.
    return sendOperation(*this, [&](ZxOutMsg& m) {
        buildCreateGroupAt(m, id(), info, p->sendFullInfo(), type, container->id(), tag, locator);
    });
}

uint32_t ZxMember::createGroupWith(const ZxGroupInfo& info, uint32_t type, ZxMember* partner, uint16_t tag)
{
    if (!isMyself())
        return kZxRefused;
    ZxPlace* p = place();
    // The partner's parent id goes into the message, so a partner without a parent stops here. Two
    // seats are the least that hold both members.
    if (!partner || partner == this || partner->place() != p || !partner->parent() || info.seatCount() < 2 ||
        !isGroupTypeWord(type) || tag == 0)
        return kZxRefused;
    if (!p->entered())
        return kZxNotEntered;
    // A partner who owns its group is turned down locally: groupRequestFailed reports it and
    // kZxSent is returned although no message goes out. No pending group is added on this path.
    if (partner->ownsParent()) {
        groupRequestFailed(kZxRefusalPartnerOwner, type, tag);
        return kZxSent;
    }
    m_pendingGroups.append(new ZxPendingGroup(info.picture()));
    return sendOperation(*this, [&](ZxOutMsg& m) {
        buildCreateGroupWithPartner(m, id(), info, p->sendFullInfo(), type, partner->parent()->id(), tag,
                                    partner->id());
    });
}

uint32_t ZxMember::join(ZxElement* target)
{
    if (!isMyself() || !target)
        return kZxRefused;
    if (!place()->entered())
        return kZxNotEntered;
    if (!target->withinScopeOf(*this))
        return kZxOutOfScope;
    if (!m_flags.canJoin())
        return kZxRefused;
    uint32_t result = sendOperation(*this, [&](ZxOutMsg& m) { buildJoin(m, id(), target->id()); });
    // Set once the request is sent, without waiting for an answer; leaveGroup() refuses unless it
    // is set.
    if (result == kZxSent)
        m_joined = 1;
    return result;
}

uint32_t ZxMember::leaveGroup()
{
    if (!isMyself())
        return kZxRefused;
    if (!place()->entered())
        return kZxNotEntered;
    if (!m_flags.canJoin() || !m_joined)
        return kZxRefused;
    uint32_t result = sendOperation(*this, [&](ZxOutMsg& m) { buildLeave(m, id()); });
    // A failed send keeps the mark, so leaveGroup() can be called again.
    if (result == kZxSent)
        m_joined = 0;
    return result;
}

// Called on the member to be alerted; the message goes out in the local member's name.
uint32_t ZxMember::alert()
{
    ZxMember* myself = localMember();
    if (!myself)
        return kZxRefused;
    if (!place()->entered())
        return kZxNotEntered;
    if (!withinScopeOf(*myself))
        return kZxOutOfScope;
    // The refusal is raised on the target through alertRefused, and the caller still gets kZxSent.
    if (!myself->flags().canWhisper()) {
        alertRefused(kZxRefusalBlocked);
        return kZxSent;
    }
    return sendOperation(*myself, [&](ZxOutMsg& m) { buildAlert(m, myself->id(), id()); });
}

// Takes over data: both refusals delete it, and otherwise the member's info receives it, so the
// caller must not delete it.
uint32_t ZxMember::setFace(TmblBuffer* data)
{
    if (!isMarkedMember()) {
        delete data;
        return kZxRefused;
    }
    if (!m_flags.canShowPicture()) {
        faceRefused(kZxRefusalBlocked);
        delete data;
        return kZxSent;
    }
    ZxMemberInfo* mi = memberInfo();
    // The kind goes up by one with each picture and wraps at eight bits: 4 gives 5, 255 gives 0.
    uint8_t kind = static_cast<uint8_t>(mi->pictureKind() + 1);
    mi->setPictureKind(kind);
    mi->setPicture(data);
    // The picture is the member's own at once; the server hears of it when it can.
    if (linkEstablished())
        sendOperation(*this, [&](ZxOutMsg& m) { buildPicture(m, id(), kind, data); });
    return kZxSent;
}

// A null pointer leaves its field as it was, while a pointer to an empty string overwrites it.
uint32_t ZxMember::setIdentity(const std::string* realName, const std::string* location,
                               const std::string* email)
{
    if (!isMarkedMember())
        return kZxRefused;
    ZxMemberInfo* mi = memberInfo();
    if (realName)
        mi->setRealName(*realName);
    if (location)
        mi->setLocation(*location);
    if (email)
        mi->setEmail(*email);
    // The message is built from the whole info, not from the arguments, so it is the same
    // whichever fields were passed.
    if (linkEstablished())
        sendOperation(*this, [&](ZxOutMsg& m) { buildIdentity(m, id(), *mi); });
    return kZxSent;
}

// Only the owner of a group may place another member, and only one with the same parent as the
// owner.
uint32_t ZxMember::setPosition(const ZxLocator& locator)
{
    ZxMember* myself = localMember();
    if (locator.isNumber() || !myself || myself == this || !myself->ownsParent() ||
        parent() != myself->parent())
        return kZxRefused;
    return sendOperation(*myself, [&](ZxOutMsg& m) { buildPosition(m, id(), parent()->id(), locator); });
}

// Works on another member inside list0; the local member is the sender, and the message names this
// member and list0.
uint32_t ZxMember::requestReturn()
{
    ZxMember* myself = localMember();
    if (!myself || myself == this || !isWithin(place()->list0()))
        return kZxRefused;
    return sendOperation(*myself, [&](ZxOutMsg& m) { buildReturn(m, id(), place()->list0()->id()); });
}
