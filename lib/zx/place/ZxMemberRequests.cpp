// The requests only the local user's own member makes.

#include "lib/zx/place/ZxMember.h"

#include "lib/tmbl/TmblBuffer.h"
#include "lib/zx/ZxMessageTypes.h"
#include "lib/zx/ZxOutMsg.h"
#include "lib/zx/place/ZxGroupInfo.h"
#include "lib/zx/place/ZxMemberInfo.h"
#include "lib/zx/place/ZxPendingGroup.h"
#include "lib/zx/place/ZxPlace.h"
#include "lib/zx/place/ZxPlaceOps.h"
#include "lib/zx/place/ZxTypeWords.h"

namespace {

bool isGroupTypeWord(uint32_t type)
{
    return (type & kZxGroupType) && isValidTypeWord(type);
}

// 7 without a link; a text over the connection's limit leaves the message failed and unsent:
// not possible.
uint32_t sent(uint32_t result)
{
    return result == 0 || result == 7 ? result : 1;
}

} // namespace

bool ZxMember::isMyself(ZxMember*& myself) const
{
    ZxPlace* p = place();
    myself = p ? p->myself() : nullptr;
    return myself && myself == this;
}

uint32_t ZxMember::createGroup(const ZxGroupInfo& info, uint32_t type, ZxElement* container,
                               const ZxLocator& locator, uint16_t tag)
{
    ZxMember* myself;
    if (!isMyself(myself))
        return 1;
    ZxPlace* p = place();
    if (!container || container == p || !container->isWithin(p) || info.seatCount() == 0 ||
        locator.isNumber() || !isGroupTypeWord(type) || tag == 0)
        return 1;
    if (!p->entered())
        return 7;
    ZxOutMsg m(ZXM_PLACE_OP);
    buildCreateGroupAt(m, id(), info, p->sendFullInfo(), type, container->id(), tag, locator);
    m_pendingGroups.append(new ZxPendingGroup(info.picture()));
    return sent(send(m));
}

uint32_t ZxMember::createGroupWith(const ZxGroupInfo& info, uint32_t type, ZxMember* partner, uint16_t tag)
{
    ZxMember* myself;
    if (!isMyself(myself))
        return 1;
    ZxPlace* p = place();
    if (!partner || partner == this || partner->place() != p || !partner->parent() || info.seatCount() < 2 ||
        !isGroupTypeWord(type) || tag == 0)
        return 1;
    if (!p->entered())
        return 7;
    if (partner->ownsParent()) {
        groupRequestFailed(404, type, tag);
        return 0;
    }
    ZxOutMsg m(ZXM_PLACE_OP);
    buildCreateGroupWithPartner(m, id(), info, p->sendFullInfo(), type, partner->parent()->id(), tag,
                                partner->id());
    m_pendingGroups.append(new ZxPendingGroup(info.picture()));
    return sent(send(m));
}

uint32_t ZxMember::join(ZxElement* target)
{
    ZxMember* myself;
    if (!isMyself(myself) || !target)
        return 1;
    if (!place()->entered())
        return 7;
    ZxElement* area = scope();
    if (!area || !target->isWithin(area))
        return 4;
    if (!m_flags.canJoin())
        return 1;
    ZxOutMsg m(ZXM_PLACE_OP);
    buildJoin(m, id(), target->id());
    uint32_t result = sent(send(m));
    if (result == 0)
        m_joined = 1;
    return result;
}

uint32_t ZxMember::leaveGroup()
{
    ZxMember* myself;
    if (!isMyself(myself))
        return 1;
    if (!place()->entered())
        return 7;
    if (!m_flags.canJoin() || !m_joined)
        return 1;
    ZxOutMsg m(ZXM_PLACE_OP);
    buildLeave(m, id());
    uint32_t result = sent(send(m));
    if (result == 0)
        m_joined = 0;
    return result;
}

uint32_t ZxMember::alert()
{
    ZxPlace* p = place();
    ZxMember* myself = p ? p->myself() : nullptr;
    if (!myself)
        return 1;
    if (!p->entered())
        return 7;
    ZxElement* area = myself->scope();
    if (!area || !isWithin(area))
        return 4;
    if (!myself->flags().canWhisper()) {
        alertRefused(8);
        return 0;
    }
    ZxOutMsg m(ZXM_PLACE_OP);
    buildAlert(m, myself->id(), id());
    return sent(myself->send(m));
}

uint32_t ZxMember::setFace(TmblBuffer* data)
{
    if (!isMarkedMember()) {
        delete data;
        return 1;
    }
    if (!m_flags.canShowPicture()) {
        faceRefused(8);
        delete data;
        return 0;
    }
    ZxMemberInfo* mi = memberInfo();
    uint8_t kind = static_cast<uint8_t>(mi->pictureKind() + 1);
    mi->setPictureKind(kind);
    mi->setPicture(data);
    if (linkEstablished()) {
        ZxOutMsg m(ZXM_PLACE_OP);
        buildPicture(m, id(), kind, data);
        send(m);
    }
    return 0;
}

uint32_t ZxMember::setIdentity(const std::string* realName, const std::string* location,
                               const std::string* email)
{
    if (!isMarkedMember())
        return 1;
    ZxMemberInfo* mi = memberInfo();
    if (realName)
        mi->setRealName(*realName);
    if (location)
        mi->setLocation(*location);
    if (email)
        mi->setEmail(*email);
    if (linkEstablished()) {
        ZxOutMsg m(ZXM_PLACE_OP);
        buildIdentity(m, id(), *mi);
        send(m);
    }
    return 0;
}

uint32_t ZxMember::setPosition(const ZxLocator& locator)
{
    ZxPlace* p = place();
    ZxMember* myself = p ? p->myself() : nullptr;
    if (locator.isNumber() || !myself || myself == this || !myself->ownsParent() ||
        parent() != myself->parent())
        return 1;
    ZxOutMsg m(ZXM_PLACE_OP);
    buildPosition(m, id(), parent()->id(), locator);
    return sent(myself->send(m));
}

uint32_t ZxMember::requestReturn()
{
    ZxPlace* p = place();
    ZxMember* myself = p ? p->myself() : nullptr;
    if (!myself || myself == this || !isWithin(p->list0()))
        return 1;
    ZxOutMsg m(ZXM_PLACE_OP);
    buildReturn(m, id(), p->list0()->id());
    return sent(myself->send(m));
}
