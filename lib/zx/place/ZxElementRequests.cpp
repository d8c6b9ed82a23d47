// Element requests: local checks, then one place operation sent through the local member.

#include "lib/zx/place/ZxElement.h"

#include "lib/tmbl/TmblBuffer.h"
#include "lib/zx/ZxAttribute.h"
#include "lib/zx/ZxOutMsg.h"
#include "lib/zx/ZxRequestResults.h"
#include "lib/zx/place/ZxElementInfo.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxMember.h"
#include "lib/zx/place/ZxPlace.h"
#include "lib/zx/place/ZxPlaceOps.h"
#include "lib/zx/place/ZxRefusalCodes.h"
#include "lib/zx/place/ZxSendOperation.h"

namespace {

// The attribute requests change the local member's own info at once (changeOwn); the change
// of any element then goes to the server.
template <typename ChangeOwn, typename Build>
uint32_t attributeRequest(const ZxElement& element, ChangeOwn&& changeOwn, Build&& build)
{
    ZxPlace* p = element.place();
    if (!p)
        return kZxRefused;
    // The own record changes before the link is tested, so the local change stays even when the
    // answer is kZxNotEntered.
    ZxMember* myself = p->myself();
    if (myself == &element)
        changeOwn();
    if (!myself || !myself->linkEstablished())
        return kZxNotEntered;
    return sendOperation(*myself, build);
}

} // namespace

// An empty result means the request should be sent, and myself is then non-null; callers use it
// only in that case. A returned value is the final answer. Some refusals are reported through
// moveRefused, which runs before the request returns.
std::optional<uint32_t> ZxElement::checkMove(uint32_t containerId, uint16_t tag, bool seatZero,
                                             ZxMember*& myself)
{
    ZxPlace* p = place();
    // Tag 0 is what moved reports when a group dissolves, so a request may not use it.
    if (!p || !p->mayControl(this) || tag == 0 || seatZero)
        return kZxRefused;
    myself = p->myself();
    if (!myself || !myself->connected())
        return kZxNotEntered;
    // Elements have id 0 until they are named, so 0 cannot address a container.
    if (containerId == 0)
        return kZxRefused;
    ZxElement* container = p->findById(containerId);
    if (!container)
        return std::nullopt; // the server decides
    ZxGroup* group = container->asGroup();
    // The two lists and groups can be targets; the place itself cannot, although its type word
    // counts as a container.
    if (!group || !container->isContainer() || container->isPlace())
        return kZxRefused;
    // Moving an element into itself or its own subtree would cut that branch off in a loop. Moving
    // group 5 into group 8 is stopped here when 8 lies below 5.
    if (container->isWithin(this)) {
        moveRefused(kZxRefusalIntoItself, container, tag);
        return kZxSent;
    }
    if (!group->canAccept(this)) {
        moveRefused(container->isList0() ? kZxRefusalRoomFull : kZxRefusalNotAccepted, container, tag);
        return kZxSent;
    }
    return std::nullopt;
}

uint32_t ZxElement::requestMove(uint32_t containerId, const ZxLocator& locator, uint16_t tag)
{
    ZxMember* myself = nullptr;
    if (std::optional<uint32_t> answer = checkMove(containerId, tag, /*seatZero=*/false, myself))
        return *answer;
    return sendOperation(*myself,
                         [&](ZxOutMsg& m) { buildMove(m, m_id, containerId, locator, tag, nullptr); });
}

uint32_t ZxElement::requestSeat(uint32_t containerId, uint16_t seat, uint16_t tag)
{
    ZxMember* myself = nullptr;
    // Seat 0 is refused together with the other argument checks, before the connection is looked
    // at.
    if (std::optional<uint32_t> answer = checkMove(containerId, tag, seat == 0, myself))
        return *answer;
    return sendOperation(*myself, [&](ZxOutMsg& m) { buildMoveSeat(m, m_id, containerId, seat, tag); });
}

uint32_t ZxElement::requestEnter(uint32_t containerId, uint16_t tag)
{
    ZxMember* myself = nullptr;
    if (std::optional<uint32_t> answer = checkMove(containerId, tag, /*seatZero=*/false, myself))
        return *answer;
    return sendOperation(*myself, [&](ZxOutMsg& m) { buildEnter(m, m_id, containerId, tag); });
}

uint32_t ZxElement::say(uint16_t kind, const std::string& text, const TmblBuffer& data)
{
    // Outside a place there is no local member, so this also refuses detached elements.
    ZxMember* myself = localMember();
    if (!myself)
        return kZxRefused;
    if (!myself->connected())
        return kZxNotEntered;
    // Scope is taken from the local member, not from this element: a speaker in a group under
    // list1 reaches only that group and what lies below it.
    if (!withinScopeOf(*myself))
        return kZxOutOfScope;
    // The refusal arrives through sayRefused during this call, and kZxSent tells the caller that a
    // notification has answered.
    if (!myself->flags().canWhisper()) {
        sayRefused(kind, kZxRefusalBlocked);
        return kZxSent;
    }
    return sendOperation(*myself, [&](ZxOutMsg& m) { buildSay(m, myself->id(), m_id, kind, text, data); });
}

uint32_t ZxElement::requestInfo(uint16_t kind)
{
    // Tested before anything else, so repeated calls during an outstanding request send nothing
    // more, whatever kind they ask for.
    if (m_info->pending())
        return kZxSent;
    ZxMember* myself = localMember();
    if (!myself || kind == 0)
        return kZxRefused;
    // The two picture answers need no server, so they are given even while disconnected.
    if (!m_info->picturePresent())
        return kZxNoPicture;
    if (m_info->pictureData())
        return kZxPictureHere;
    if (!myself->connected())
        return kZxNotEntered;
    // Later calls stop at the pending test until setPicture or takePicture clears this mark.
    m_info->markPending();
    return sendOperation(*myself, [&](ZxOutMsg& m) { buildDetails(m, m_id, kind, nullptr); });
}

uint32_t ZxElement::setAttribute(const ZxAttribute& attribute)
{
    // The operation is built with full set, so that the value travels with the key. The local copy
    // is stored only when this element is the local member.
    return attributeRequest(
        *this, [&] { m_info->storeAttribute(attribute); },
        [&](ZxOutMsg& m) { buildSetAttribute(m, m_id, attribute, /*full=*/true); });
}

uint32_t ZxElement::removeAttribute(uint16_t key)
{
    // The local removal ignores whether the key was present; the operation is sent either way once
    // the link is established.
    return attributeRequest(
        *this, [&] { m_info->removeAttribute(key); },
        [&](ZxOutMsg& m) { buildRemoveAttribute(m, m_id, key); });
}
