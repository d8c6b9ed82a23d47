// What the client place does with each place operation the server sends. Every refusal is a
// protocol error of module 7; a refused operation changes nothing.

#include "lib/zx/place/ZxClnPlc.h"

#include "lib/tmbl/TmblBuffer.h"
#include "lib/zx/ZxAttribute.h"
#include "lib/zx/ZxInMsg.h"
#include "lib/zx/ZxProtocolError.h"
#include "lib/zx/ZxSession.h"
#include "lib/zx/place/ZxDispatchContext.h"
#include "lib/zx/place/ZxGroupInfo.h"
#include "lib/zx/place/ZxLimits.h"
#include "lib/zx/place/ZxMember.h"
#include "lib/zx/place/ZxMemberInfo.h"
#include "lib/zx/place/ZxMemberKey.h"
#include "lib/zx/place/ZxPendingGroup.h"
#include "lib/zx/place/ZxPlaceErrors.h"
#include "lib/zx/place/ZxTypeWords.h"

namespace {

ZxInMsg& message()
{
    return *ZxDispatchContext::currentMessage();
}

uint32_t refuse(uint8_t code)
{
    return protocolError(7, code);
}

} // namespace

bool ZxClnPlc::isStructural(const ZxElement* e) const
{
    return e == this || e == list0() || e == list1();
}

void ZxClnPlc::sweepList1()
{
    // Those outside the local member's part of list1 are of no further interest.
    std::vector<ZxElement*> out;
    for (TmblListIter it = list1()->children().first(); !it.atEnd(); it.next()) {
        auto* child = static_cast<ZxElement*>(it.item());
        if (!m_myself->isWithin(child))
            out.push_back(child);
    }
    for (ZxElement* child : out) {
        if (child->parent() != list1())
            continue;
        child->leaving("");
        if (child->parent() == list1())
            list1()->deleteChild(child);
    }
}

uint32_t ZxClnPlc::onOpen(ZxMember*, const std::string&, ZxPlaceLink*, const ZxLocator*, const ZxLocator&,
                          const std::string&)
{
    return refuse(19);
}

uint32_t ZxClnPlc::onMoveSeat(ZxElement*, uint32_t, uint16_t, uint16_t)
{
    return refuse(21);
}

uint32_t ZxClnPlc::onEnter(ZxElement*, uint32_t, uint16_t)
{
    return refuse(28);
}

uint32_t ZxClnPlc::onTourFailed(uint16_t value)
{
    tourFailed(value);
    return 1;
}

bool ZxClnPlc::readPlaceBody(ZxInMsg& m, uint32_t& list1Id, uint16_t& status, uint16_t& rows, uint16_t& value,
                             std::string& rowName, std::string& text, uint32_t type)
{
    if (!m.readU32(list1Id, true) || list1Id == 0 || !list0()->read(m, 0) || list0()->id() == 0 ||
        !m.readU16(status, true))
        return false;
    if (basePlaceType(type) == kZxAuditoriumType &&
        (!m.readU16(rows, true) || !m.readU16(value, true) || !m.readString(rowName)))
        return false;
    return m.readString(text);
}

uint32_t ZxClnPlc::onEntered()
{
    if (id() != 0)
        return refuse(5);
    ZxInMsg& m = message();
    bool wasInList0 = m_myself->parent() == list0();
    if (wasInList0) {
        list0()->removeChild(m_myself);
        list1()->addChild(m_myself);
    }
    uint32_t placeId, type, list1Id = 0;
    std::string placeName, rowName, text;
    ZxLocator replica;
    uint16_t status = 0, rows = 0, value = 0;
    bool ok = m.readU32(placeId, true) && placeId != 0 && readTypeWord(m, type) && (type & kZxPlaceType) &&
              m.readString(placeName) && replica.readReplica(m) &&
              (replica.isNone() || replica.replicaNumberOf() != 0) &&
              readPlaceBody(m, list1Id, status, rows, value, rowName, text, type) &&
              !(status != 0 && !wasInList0);
    if (!ok) {
        // Nothing of a bad description stays.
        std::vector<ZxElement*> removed;
        resetPlace(m_myself, name(), removed);
        deleteRemoved(removed);
        return refuse(6);
    }
    setReplicaNumber(replica.replicaNumberOf());
    setTitle(replica.text());
    setAuditorium(rows, value, rowName);
    setId(placeId);
    setType(type, true);
    info()->setName(placeName);
    list1()->setId(list1Id);
    if (wasInList0 && status == 0) {
        list1()->removeChild(m_myself);
        list0()->addChild(m_myself);
    } else {
        m_myself->resetLocator();
    }
    navigated(wasInList0, status, text);
    prunePictures();
    return 1;
}

uint32_t ZxClnPlc::onNavigate(ZxElement* element, const std::string& url, const ZxLocator* position,
                              const ZxLocator& replica, const std::string&)
{
    if (!element->isWithin(this) || (position && position->isNumber()) ||
        (!replica.isNone() && replica.replicaNumberOf() == 0))
        return refuse(20);
    // The local member moves on with the group that holds it; the place and its containers stay.
    if (isStructural(element) || !m_myself->isWithin(element))
        return refuse(kZxErrNavigateStructure);
    moving(element, url, replica);
    std::vector<ZxElement*> removed;
    resetPlace(element, url, removed);
    ZxInMsg& m = message();
    uint32_t placeId, type, list1Id = 0;
    std::string rowName, text;
    uint16_t status = 0, rows = 0, value = 0;
    bool ok = m.readU32(placeId, true) && placeId != 0 && readTypeWord(m, type) && (type & kZxPlaceType) &&
              readPlaceBody(m, list1Id, status, rows, value, rowName, text, type) &&
              !(status != 0 && !position);
    if (!ok) {
        resetPlace(m_myself, "", removed);
        deleteRemoved(removed);
        return refuse(22);
    }
    setReplicaNumber(replica.replicaNumberOf());
    setTitle(replica.text());
    setAuditorium(rows, value, rowName);
    setId(placeId);
    setType(type, true);
    list1()->setId(list1Id);
    if (position && status == 0) {
        list1()->removeChild(element);
        element->setLocator(*position);
        list0()->addChild(element);
    } else {
        element->resetLocator();
    }
    navigated(position != nullptr, status, text);
    deleteRemoved(removed);
    prunePictures();
    return 1;
}

uint32_t ZxClnPlc::onAdd(ZxElement* element)
{
    ZxGroup* container = element->asGroup();
    if (!container || !element->isContainer())
        return refuse(7);
    if (element == this)
        return refuse(8);
    if (!container->readChild(message()))
        return protocolError(6, 1);
    ZxElement* child = container->lastChild();
    if (child->depth() + child->height() > kZxMaxTreeDepth) {
        container->deleteChild(child);
        return refuse(kZxErrTooDeep);
    }
    child->arrived();
    return 1;
}

uint32_t ZxClnPlc::onRemove(ZxElement* element, const std::string& reason)
{
    if (m_myself->isWithin(element))
        return refuse(9);
    if (isStructural(element))
        return refuse(kZxErrRemoveStructure);
    element->parent()->removeMember(element, reason);
    sweepList1();
    return 1;
}

uint32_t ZxClnPlc::onMove(ZxElement* element, uint32_t containerId, const ZxLocator& locator, uint16_t tag)
{
    if (isStructural(element))
        return refuse(kZxErrMoveStructure);
    ZxInMsg& m = message();
    uint8_t hasRecord;
    if (!m.readU8(hasRecord))
        return refuse(10);
    if (hasRecord == 1 && !list1()->readAndAnnounceChild(m))
        return 0;
    ZxElement* found = findById(containerId);
    ZxGroup* container = found ? found->asGroup() : nullptr;
    if (!container || !found->isContainer())
        return refuse(11);
    if (container == this)
        return refuse(kZxErrMoveStructure);
    if (container->isWithin(element))
        return refuse(kZxErrMoveIntoItself);
    if (container->depth() + 1 + element->height() > kZxMaxTreeDepth)
        return refuse(kZxErrTooDeep);
    container->moveHere(element, locator, tag);
    sweepList1();
    return 1;
}

uint32_t ZxClnPlc::onMoveRefused(ZxElement* element, uint16_t code, ZxElement* container, uint16_t tag)
{
    if (element->isMember() && element != m_myself)
        return refuse(12);
    element->moveRefused(code, container, tag);
    return 1;
}

namespace {

// The new group's picture: the one the local member sent with its request, unless its
// pictures are blocked.
void takePendingPicture(ZxMember* myself, ZxGroup* group, ZxPendingGroup* pending)
{
    group->info()->picture() = pending->picture();
    if (!myself->flags().canShowPicture())
        group->info()->picture() = ZxPictureRef();
    delete pending;
}

} // namespace

// A group the server created: made by the factory, described, its picture cached; the local
// member's own request hands its pending picture over.
ZxGroup* ZxClnPlc::makeReceivedGroup(const ZxGroupInfo& info, uint32_t type, uint32_t groupId,
                                     ZxPendingGroup* pending)
{
    ZxGroup* group = newGroup(type);
    group->setId(groupId);
    group->setInfo(info);
    group->setType(type);
    cacheElementPicture(group);
    if (pending)
        takePendingPicture(m_myself, group, pending);
    return group;
}

uint32_t ZxClnPlc::onCreateGroupAt(ZxMember* element, const ZxGroupInfo& info, uint32_t type,
                                   uint32_t groupId, uint16_t tag, const ZxLocator& locator)
{
    if (element->ownsParent() || locator.isNumber() || !element->parent())
        return refuse(13);
    if (element->depth() + 1 > kZxMaxTreeDepth)
        return refuse(kZxErrTooDeep);
    ZxPendingGroup* pending = nullptr;
    if (element == m_myself) {
        pending = m_myself->takePendingGroup();
        if (!pending)
            return refuse(14);
    } else {
        tag = 0;
    }
    ZxGroup* group = makeReceivedGroup(info, type, groupId, pending);
    element->parent()->createWithMember(element, group, locator, tag);
    prunePictures();
    return 1;
}

uint32_t ZxClnPlc::onCreateGroupWithPartner(ZxMember* element, const ZxGroupInfo& info, uint32_t type,
                                            uint32_t groupId, uint16_t tag, ZxMember* partner)
{
    if (!partner || partner->parent() != element->parent() || !element->parent())
        return refuse(15);
    if (element->ownsParent() || partner->ownsParent())
        return refuse(16);
    if (element->depth() + 1 > kZxMaxTreeDepth)
        return refuse(kZxErrTooDeep);
    ZxPendingGroup* pending = nullptr;
    if (element == m_myself) {
        pending = m_myself->takePendingGroup();
        if (!pending)
            return refuse(17);
    } else {
        tag = 0;
    }
    ZxGroup* group = makeReceivedGroup(info, type, groupId, pending);
    element->parent()->createPair(element, group, partner, tag);
    prunePictures();
    return 1;
}

uint32_t ZxClnPlc::onCreateRefused(ZxMember* element, uint16_t code, uint32_t type, uint16_t tag)
{
    if (element != m_myself || m_myself->pendingGroups().count() == 0)
        return refuse(18);
    delete m_myself->takePendingGroup();
    m_myself->groupRequestFailed(code, type, tag);
    return 1;
}

uint32_t ZxClnPlc::onTakeOwner(ZxMember* element, ZxGroup* group)
{
    if (!group || group->owner() || !group->takeOverable())
        return refuse(23);
    group->setOwner(element);
    return 1;
}

uint32_t ZxClnPlc::onDropOwner(ZxMember* element, ZxGroup* group)
{
    if (!group || group->owner() != element)
        return refuse(24);
    group->clearOwner();
    return 1;
}

uint32_t ZxClnPlc::onNotice(ZxMember* element, uint16_t value)
{
    if (element != m_myself)
        return refuse(25);
    m_myself->notice(value);
    return 1;
}

uint32_t ZxClnPlc::onJoin(ZxMember* element, ZxElement* target)
{
    if (!target)
        return refuse(26);
    if (!target->contains(m_myself))
        return refuse(27);
    element->joinedTo(target);
    return 1;
}

uint32_t ZxClnPlc::onLeave(ZxMember* element)
{
    element->left();
    return 1;
}

uint32_t ZxClnPlc::onSay(ZxMember* element, ZxElement* target, uint16_t kind, const std::string& text,
                         const TmblBuffer& data)
{
    if (!target)
        return refuse(34);
    if (!target->contains(m_myself))
        return refuse(35);
    target->said(element, kind, text, data);
    return 1;
}

uint32_t ZxClnPlc::onAlert(ZxMember* element, ZxElement* target)
{
    if (!target)
        return refuse(30);
    if (target != m_myself)
        return refuse(31);
    m_myself->alerted(element);
    return 1;
}

uint32_t ZxClnPlc::onSetAttribute(ZxElement* element)
{
    ZxAttribute attribute;
    if (!attribute.read(message(), false))
        return refuse(48);
    element->info()->storeAttribute(attribute);
    element->attributeChanged(*element->info()->findAttribute(attribute.key));
    return 1;
}

uint32_t ZxClnPlc::onRemoveAttribute(ZxElement* element)
{
    uint16_t key;
    if (!message().readU16(key, true))
        return protocolError(4, 3);
    ZxAttribute* attribute = element->info()->detachAttribute(key);
    if (!attribute)
        return protocolError(4, 4);
    element->attributeRemoved(*attribute);
    delete attribute;
    return 1;
}

uint32_t ZxClnPlc::onDetails(ZxElement* element, uint16_t kind)
{
    ZxElementInfo* info = element->info();
    TmblBuffer* fresh = nullptr;
    if (info->picturePresent()) {
        fresh = newBuffer();
        if (!message().readBlob(*fresh, true)) {
            delete fresh;
            return refuse(32);
        }
    }
    TmblBuffer* old = info->takePicture(fresh);
    element->detailsArrived(fresh, old, kind);
    delete old;
    return 1;
}

uint32_t ZxClnPlc::onPicture(ZxMember* element, bool hasData)
{
    ZxElementInfo* info = element->info();
    if (info->pending()) {
        info->setPicturePresent(hasData);
        return 1;
    }
    TmblBuffer* old = info->takePicture(nullptr);
    info->setPicturePresent(hasData);
    if (hasData)
        element->pictureChanged(old);
    else
        element->detailsArrived(nullptr, old, 0);
    delete old;
    return 1;
}

uint32_t ZxClnPlc::onIdentity(ZxMember* element, const std::string& realName, const std::string& location,
                              const std::string& email)
{
    element->storeIdentity(realName, location, email);
    return 1;
}

uint32_t ZxClnPlc::onFlags(ZxMember* element, const ZxMemberFlags& flags)
{
    element->setFlags(flags);
    return 1;
}

uint32_t ZxClnPlc::onPosition(ZxMember* element, ZxGroup* group, const ZxLocator& locator)
{
    if (element != m_myself || !group || m_myself->parent() != group || m_myself->ownsParent() ||
        locator.isNumber())
        return refuse(36);
    ZxGroup* destination = list1()->contains(group) ? list1() : list0();
    ZxLocator old = m_myself->locator();
    group->removeChild(m_myself);
    m_myself->setLocator(locator);
    destination->addChild(m_myself);
    m_myself->releasedFromGroup(group, old);
    if (destination == list1())
        sweepList1();
    return 1;
}

uint32_t ZxClnPlc::onReturn(ZxMember* element)
{
    if (element != m_myself || !m_myself->isWithin(list0()))
        return refuse(40);
    ZxGroup* old = m_myself->parent();
    bool owned = m_myself->ownsParent();
    ZxLocator oldLocator = m_myself->locator();
    old->removeChild(m_myself);
    m_myself->resetLocator();
    list1()->addChild(m_myself);
    m_myself->sentBack(old, oldLocator);
    old->evaluate(owned);
    return 1;
}

uint32_t ZxClnPlc::onValue(ZxMember* element)
{
    uint16_t value;
    if (element == m_myself || !message().readU16(value, true))
        return refuse(41);
    element->valueChanged(value);
    return 1;
}

uint32_t ZxClnPlc::onInvite(ZxMember* element, uint16_t a, uint32_t b, const ZxMemberKey& key)
{
    if (element != m_myself)
        return refuse(29);
    uint16_t value;
    if (!message().readU16(value, true))
        return refuse(37);
    operationFailed(a, b, key, value);
    return 1;
}

uint32_t ZxClnPlc::onInviteReply(ZxMember* element, uint16_t a, uint32_t b, const ZxMemberKey& key)
{
    if (element != m_myself)
        return refuse(38);
    uint16_t value;
    if (!message().readU16(value, true))
        return refuse(42);
    invitationAnswered(a, b, key, value);
    return 1;
}

uint32_t ZxClnPlc::onMemberList(ZxMember* element, uint16_t a, uint32_t b)
{
    if (element != m_myself)
        return refuse(43);
    ZxInMsg& m = message();
    uint16_t code;
    if (!m.readU16(code, true))
        return refuse(44);
    TmblList list(0);
    if (code == 0) {
        uint32_t count;
        if (!m.readU32(count, true))
            return refuse(44);
        for (uint32_t i = 0; i < count; ++i) {
            auto* key = new ZxMemberKey;
            list.append(key);
            if (!key->read(m, false))
                return refuse(47);
        }
    }
    membersListed(a, b, code, list);
    return 1;
}

uint32_t ZxClnPlc::onInviteResult(ZxMember* element, uint16_t a, uint32_t b)
{
    if (element != m_myself)
        return refuse(45);
    uint16_t value;
    uint32_t flag;
    if (!message().readU16(value, true) || !message().readBool(flag))
        return refuse(46);
    invitationResult(a, b, value, flag != 0);
    return 1;
}
