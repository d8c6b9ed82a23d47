// Element requests: local checks, then one place operation sent through the local member.

#include "lib/zx/place/ZxElement.h"

#include "lib/tmbl/TmblBuffer.h"
#include "lib/zx/ZxAttribute.h"
#include "lib/zx/ZxMessageTypes.h"
#include "lib/zx/ZxOutMsg.h"
#include "lib/zx/place/ZxElementInfo.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxMember.h"
#include "lib/zx/place/ZxPlace.h"
#include "lib/zx/place/ZxPlaceOps.h"

namespace {

uint32_t elementSent(uint32_t result)
{
    return result == 0 || result == 7 ? result : 1;
}

} // namespace

uint32_t ZxElement::checkMove(uint32_t containerId, uint16_t tag, bool seatZero, ZxMember*& myself)
{
    ZxPlace* p = place();
    if (!p || !p->mayControl(this) || tag == 0 || seatZero)
        return 1;
    myself = p->myself();
    if (!myself || !myself->connected())
        return 7;
    if (containerId == 0)
        return 1;
    ZxElement* container = p->findById(containerId);
    if (!container)
        return 0; // the server decides
    ZxGroup* group = container->asGroup();
    if (!group || !container->isContainer() || container->isPlace())
        return 1;
    if (container->isWithin(this)) {
        moveRefused(305, container, tag);
        return 2;
    }
    if (!group->canAccept(this)) {
        moveRefused(container->isList0() ? 307 : 302, container, tag);
        return 2;
    }
    return 0;
}

uint32_t ZxElement::requestMove(uint32_t containerId, const ZxLocator& locator, uint16_t tag)
{
    ZxMember* myself = nullptr;
    uint32_t check = checkMove(containerId, tag, false, myself);
    if (check == 2)
        return 0;
    if (check != 0)
        return check;
    ZxOutMsg m(ZXM_PLACE_OP);
    buildMove(m, m_id, containerId, locator, tag, nullptr);
    return elementSent(myself->send(m));
}

uint32_t ZxElement::requestSeat(uint32_t containerId, uint16_t seat, uint16_t tag)
{
    ZxMember* myself = nullptr;
    uint32_t check = checkMove(containerId, tag, seat == 0, myself);
    if (check == 2)
        return 0;
    if (check != 0)
        return check;
    ZxOutMsg m(ZXM_PLACE_OP);
    buildMoveSeat(m, m_id, containerId, seat, tag);
    return elementSent(myself->send(m));
}

uint32_t ZxElement::requestEnter(uint32_t containerId, uint16_t tag)
{
    ZxMember* myself = nullptr;
    uint32_t check = checkMove(containerId, tag, false, myself);
    if (check == 2)
        return 0;
    if (check != 0)
        return check;
    ZxOutMsg m(ZXM_PLACE_OP);
    buildEnter(m, m_id, containerId, tag);
    return elementSent(myself->send(m));
}

uint32_t ZxElement::say(uint16_t kind, const std::string& text, const TmblBuffer& data)
{
    ZxPlace* p = place();
    ZxMember* myself = p ? p->myself() : nullptr;
    if (!myself)
        return 1;
    if (!myself->connected())
        return 7;
    ZxElement* area = myself->scope();
    if (!area || !isWithin(area))
        return 4;
    if (!myself->flags().canWhisper()) {
        sayRefused(kind, 8);
        return 0;
    }
    ZxOutMsg m(ZXM_PLACE_OP);
    buildSay(m, myself->id(), m_id, kind, text, data);
    return elementSent(myself->send(m));
}

uint32_t ZxElement::requestInfo(uint16_t kind)
{
    if (m_info->pending())
        return 0;
    ZxPlace* p = place();
    ZxMember* myself = p ? p->myself() : nullptr;
    if (!myself || kind == 0)
        return 1;
    if (!m_info->picturePresent())
        return 5;
    if (m_info->pictureData())
        return 6;
    if (!myself->connected())
        return 7;
    m_info->markPending();
    ZxOutMsg m(ZXM_PLACE_OP);
    buildDetails(m, m_id, kind, nullptr);
    return elementSent(myself->send(m));
}

uint32_t ZxElement::setAttribute(const ZxAttribute& attribute)
{
    ZxPlace* p = place();
    if (!p)
        return 1;
    ZxMember* myself = p->myself();
    if (myself == this)
        m_info->storeAttribute(attribute);
    if (!myself || !myself->linkEstablished())
        return 7;
    ZxOutMsg m(ZXM_PLACE_OP);
    buildSetAttribute(m, m_id, attribute, true);
    return elementSent(myself->send(m));
}

uint32_t ZxElement::removeAttribute(uint16_t key)
{
    ZxPlace* p = place();
    if (!p)
        return 1;
    ZxMember* myself = p->myself();
    if (myself == this)
        m_info->removeAttribute(key);
    if (!myself || !myself->linkEstablished())
        return 7;
    ZxOutMsg m(ZXM_PLACE_OP);
    buildRemoveAttribute(m, m_id, key);
    return elementSent(myself->send(m));
}
