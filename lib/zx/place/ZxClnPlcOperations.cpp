// What the client place does with each place operation the server sends. Every refusal is a
// protocol error of the client place (ZxPlaceErrors.h), or of a group's reader or an element's
// attributes where those refuse; a refused operation changes nothing.

#include "lib/zx/place/ZxClnPlc.h"

#include "lib/tmbl/TmblBuffer.h"
#include "lib/zx/ZxAttribute.h"
#include "lib/zx/ZxInMsg.h"
#include "lib/zx/ZxProtocolError.h"
#include "lib/zx/ZxSession.h"
#include "lib/zx/place/ZxAttributeErrors.h"
#include "lib/zx/place/ZxDispatchContext.h"
#include "lib/zx/place/ZxGroupErrors.h"
#include "lib/zx/place/ZxGroupInfo.h"
#include "lib/zx/place/ZxLimits.h"
#include "lib/zx/place/ZxMember.h"
#include "lib/zx/place/ZxMemberInfo.h"
#include "lib/zx/place/ZxMemberKey.h"
#include "lib/zx/place/ZxPendingGroup.h"
#include "lib/zx/place/ZxPlaceErrors.h"
#include "lib/zx/place/ZxTypeWords.h"

namespace {

// Dereferences without a null check, so it may be called only while a ZxDispatchContext with a
// message is alive. Handlers read from it the fields that do not reach them as parameters.
ZxInMsg& message()
{
    return *ZxDispatchContext::currentMessage();
}

} // namespace

bool ZxClnPlc::isStructural(const ZxElement* e) const
{
    return e == this || e == list0() || e == list1();
}

// Keeps only the child of list1 that the local member is within. With the local member in list0
// there is no such child, so list1 is emptied.
void ZxClnPlc::sweepList1()
{
    // Those outside the local member's part of list1 are of no further interest.
    std::vector<ZxElement*> out;
    // The walk only collects. Removing children here would change the list under the iterator.
    for (TmblListIter it = list1()->children().first(); !it.atEnd(); it.next()) {
        auto* child = static_cast<ZxElement*>(it.item());
        if (!m_myself->isWithin(child))
            out.push_back(child);
    }
    for (ZxElement* child : out) {
        // Skips a child that is no longer directly in list1 when its turn comes.
        if (child->parent() != list1())
            continue;
        child->leaving("");
        // leaving() runs while the child is still attached, and may itself take it out of list1.
        // The parent is therefore asked again before deleteChild().
        if (child->parent() == list1())
            list1()->deleteChild(child);
    }
}

uint32_t ZxClnPlc::onOpen(ZxMember*, const std::string&, ZxPlaceLink*, const ZxLocator*, const ZxLocator&,
                          const std::string&)
{
    return protocolError(kZxPlaceErrOpen);
}

uint32_t ZxClnPlc::onMoveSeat(ZxElement*, uint32_t, uint16_t, uint16_t)
{
    return protocolError(kZxPlaceErrMoveSeat);
}

uint32_t ZxClnPlc::onEnter(ZxElement*, uint32_t, uint16_t)
{
    return protocolError(kZxPlaceErrEnter);
}

uint32_t ZxClnPlc::onTourFailed(uint16_t value)
{
    tourFailed(value);
    return kZxHandled;
}

// Reads the id and type in message order and stops at the first failure. An id of 0 is refused
// because id() == 0 is what onEntered() takes to mean that no place has been entered yet.
bool ZxClnPlc::readPlaceHead(ZxInMsg& m, PlaceDescription& place)
{
    return m.readU32(place.id) && place.id != 0 && readTypeWord(m, place.type) && (place.type & kZxPlaceType);
}

// Reads list0's description straight into the live list0(), not into the PlaceDescription. A
// failure after that point has already altered the place, which is why both callers answer false
// with resetPlace().
bool ZxClnPlc::readPlaceBody(ZxInMsg& m, PlaceDescription& place)
{
    if (!m.readU32(place.list1Id) || place.list1Id == 0 || !list0()->read(m, 0) || list0()->id() == 0 ||
        !m.readU16(place.status))
        return false;
    // Only an auditorium's description carries these three fields. For another type nothing is
    // read here, and the next string in the message is the text.
    if (basePlaceType(place.type) == kZxAuditoriumType &&
        (!m.readU16(place.rows) || !m.readU16(place.value) || !m.readString(place.rowName)))
        return false;
    return m.readString(place.text);
}

// Call only once head and body have been read in full, since nothing here can fail or be undone.
// list0 is missing from the steps because readPlaceBody() has already filled it, id included.
void ZxClnPlc::takePlace(const PlaceDescription& place, const ZxLocator& replica)
{
    setReplicaNumber(replica.replicaNumberOf());
    setTitle(replica.text());
    setAuditorium(place.rows, place.value, place.rowName);
    setId(place.id);
    setType(place.type, /*mark=*/true);
    list1()->setId(place.list1Id);
}

// Completes entering a place. A local member waiting in list0 is parked in list1 while the
// description is read, then goes back to list0 if the status is 0. With another status it stays in
// list1 and loses its locator.
uint32_t ZxClnPlc::onEntered()
{
    if (id() != 0)
        return protocolError(kZxPlaceErrEnteredAgain);
    ZxInMsg& m = message();
    bool wasInList0 = m_myself->parent() == list0();
    // Must come before readPlaceBody(), which reads new contents into list0.
    if (wasInList0) {
        list0()->removeChild(m_myself);
        list1()->addChild(m_myself);
    }
    PlaceDescription place;
    std::string placeName;
    ZxLocator replica;
    // A non-zero status is accepted only if the member was in list0. Status 5 with the member in
    // list1 makes the last term false and the description bad; status 5 with the member in list0
    // passes, and the member then stays in list1.
    bool ok = readPlaceHead(m, place) && m.readString(placeName) && replica.readReplica(m) &&
              (replica.isNone() || replica.replicaNumberOf() != 0) && readPlaceBody(m, place) &&
              !(place.status != 0 && !wasInList0);
    if (!ok) {
        // Nothing of a bad description stays.
        std::vector<ZxElement*> removed;
        resetPlace(m_myself, name(), removed);
        deleteRemoved(removed);
        return protocolError(kZxPlaceErrEnteredDescription);
    }
    takePlace(place, replica);
    info()->setName(placeName);
    // The locator is not touched on this path, so the member returns to list0 with the one it had.
    if (wasInList0 && place.status == 0) {
        list1()->removeChild(m_myself);
        list0()->addChild(m_myself);
    } else {
        m_myself->resetLocator();
    }
    navigated(wasInList0, place.status, place.text);
    prunePictures();
    return kZxHandled;
}

// Takes the local member, or the group around it, to another place by refilling this same object.
// The order is: announce the move, empty the place, read the new description, take it over, and
// put the element into list0 or leave it in list1.
uint32_t ZxClnPlc::onNavigate(ZxElement* element, const std::string& url, const ZxLocator* position,
                              const ZxLocator& replica, const std::string&)
{
    if (!element->isWithin(this) || (position && position->isNumber()) ||
        (!replica.isNone() && replica.replicaNumberOf() == 0))
        return protocolError(kZxPlaceErrNavigateTarget);
    // The local member moves on with the group that holds it; the place and its containers stay.
    if (isStructural(element) || !m_myself->isWithin(element))
        return protocolError(kZxPlaceErrNavigateStructure);
    // Runs before resetPlace(), while the place still has its old id, title and contents.
    moving(element, url, replica);
    // Collects what resetPlace() takes out. On success these elements are deleted only after
    // navigated() has run, so they still exist during that call.
    std::vector<ZxElement*> removed;
    resetPlace(element, url, removed);
    ZxInMsg& m = message();
    PlaceDescription place;
    // position plays the part that wasInList0 has in onEntered(): without one, a non-zero status
    // makes the description bad.
    bool ok = readPlaceHead(m, place) && readPlaceBody(m, place) && !(place.status != 0 && !position);
    if (!ok) {
        // The place is reset a second time, now around the local member alone and with an empty
        // name, because the failed read may have partly filled it. Both resets add to the same
        // vector, so one deleteRemoved() covers both.
        resetPlace(m_myself, "", removed);
        deleteRemoved(removed);
        return protocolError(kZxPlaceErrNavigateDescription);
    }
    takePlace(place, replica);
    // Relies on resetPlace() having left the element in list1. The locator is set before
    // addChild(), so list0 receives the element with its new position.
    if (position && place.status == 0) {
        list1()->removeChild(element);
        element->setLocator(*position);
        list0()->addChild(element);
    } else {
        element->resetLocator();
    }
    navigated(position != nullptr, place.status, place.text);
    deleteRemoved(removed);
    prunePictures();
    return kZxHandled;
}

uint32_t ZxClnPlc::onAdd(ZxElement* element)
{
    ZxGroup* container = element->asGroup();
    if (!container || !element->isContainer())
        return protocolError(kZxPlaceErrAddNotContainer);
    // The place's own children are its two lists, so nothing may be added beside them.
    if (element == this)
        return protocolError(kZxPlaceErrAddToPlace);
    if (!container->readChild(message()))
        return protocolError(kZxGroupErrChild);
    ZxElement* child = container->lastChild();
    // The child is attached before the check, so its own depth can be used. A child at depth 3
    // with height 2 counts as 5. One that is too deep is deleted before arrived() is called.
    if (child->depth() + child->height() > kZxMaxTreeDepth) {
        container->deleteChild(child);
        return protocolError(kZxPlaceErrTooDeep);
    }
    child->arrived();
    return kZxHandled;
}

uint32_t ZxClnPlc::onRemove(ZxElement* element, const std::string& reason)
{
    // This check comes first and so decides the error code. With the local member in list1,
    // removing list1 or the place is reported here, and only list0 gets as far as the structure
    // check.
    if (m_myself->isWithin(element))
        return protocolError(kZxPlaceErrRemoveHoldingMyself);
    if (isStructural(element))
        return protocolError(kZxPlaceErrRemoveStructure);
    element->parent()->removeMember(element, reason);
    sweepList1();
    return kZxHandled;
}

// Moves an element into a container, optionally after reading a new child into list1 from the same
// message. The final sweep clears list1 of whatever the move left outside the local member's part.
uint32_t ZxClnPlc::onMove(ZxElement* element, uint32_t containerId, const ZxLocator& locator, uint16_t tag)
{
    if (isStructural(element))
        return protocolError(kZxPlaceErrMoveStructure);
    ZxInMsg& m = message();
    uint8_t hasRecord;
    if (!m.readU8(hasRecord))
        return protocolError(kZxPlaceErrMoveRecordFlag);
    // Only the value 1 announces a record; other values are taken as none. If the record cannot be
    // read, the result is kZxNotHandled and this method raises no protocol error of its own.
    if (hasRecord == 1 && !list1()->readAndAnnounceChild(m))
        return kZxNotHandled;
    // Looked up after the record has been read, so the destination may be the element that has
    // just arrived with it.
    ZxElement* found = findById(containerId);
    ZxGroup* container = found ? found->asGroup() : nullptr;
    if (!container || !found->isContainer())
        return protocolError(kZxPlaceErrMoveNoContainer);
    if (container == this)
        return protocolError(kZxPlaceErrMoveStructure);
    // Moving an element below itself would cut the branch off from the place and close it into a
    // ring.
    if (container->isWithin(element))
        return protocolError(kZxPlaceErrMoveIntoItself);
    // The same limit as in onAdd(), but the element is not attached yet, so its future depth is
    // the container's plus 1. A container at depth 2 and an element of height 3 give 6.
    if (container->depth() + 1 + element->height() > kZxMaxTreeDepth)
        return protocolError(kZxPlaceErrTooDeep);
    container->moveHere(element, locator, tag);
    sweepList1();
    return kZxHandled;
}

uint32_t ZxClnPlc::onMoveRefused(ZxElement* element, uint16_t code, ZxElement* container, uint16_t tag)
{
    // Among members, only the local one can have a move refused. Elements that are not members
    // pass.
    if (element->isMember() && element != m_myself)
        return protocolError(kZxPlaceErrMoveRefusedOther);
    element->moveRefused(code, container, tag);
    return kZxHandled;
}

namespace {

// The new group's picture: the one the local member sent with its request, unless its
// pictures are blocked.
void takePendingPicture(ZxMember* myself, ZxGroup* group, ZxPendingGroup* pending)
{
    // Takes over pending and deletes it, so the caller must not use it afterwards. The picture is
    // copied first and cleared again if the local member's flags forbid showing it.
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
    // Comes last so that the pending picture replaces the one that came with info.
    if (pending)
        takePendingPicture(m_myself, group, pending);
    return group;
}

// The steps both forms of operation 10 share after their own checks: the depth rule, the local
// member's pending request (unasked when there is none), the new group, which insert puts into
// the element's group with the tag (0 for another member's group), and the picture cache.
template <typename Insert>
uint32_t ZxClnPlc::receiveGroup(ZxMember* element, const ZxGroupInfo& info, uint32_t type, uint32_t groupId,
                                uint16_t tag, ZxErrorPair unasked, Insert&& insert)
{
    // The new group is inserted above the element, which sinks one level. An element at depth 4
    // needs a limit of at least 5.
    if (element->depth() + 1 > kZxMaxTreeDepth)
        return protocolError(kZxPlaceErrTooDeep);
    ZxPendingGroup* pending = nullptr;
    if (element == m_myself) {
        // Each group created for the local member uses up one pending request. Without one, the
        // operation is refused before a group is made.
        pending = m_myself->takePendingGroup();
        if (!pending)
            return protocolError(unasked);
    } else {
        tag = 0;
    }
    insert(makeReceivedGroup(info, type, groupId, pending), tag);
    prunePictures();
    return kZxHandled;
}

uint32_t ZxClnPlc::onCreateGroupAt(ZxMember* element, const ZxGroupInfo& info, uint32_t type,
                                   uint32_t groupId, uint16_t tag, const ZxLocator& locator)
{
    if (element->ownsParent() || locator.isNumber() || !element->parent())
        return protocolError(kZxPlaceErrCreateAtBadElement);
    // The lambda may capture by reference because receiveGroup() calls it before returning.
    return receiveGroup(element, info, type, groupId, tag, kZxPlaceErrCreateAtUnasked,
                        [&](ZxGroup* group, uint16_t groupTag) {
                            element->parent()->createWithMember(element, group, locator, groupTag);
                        });
}

uint32_t ZxClnPlc::onCreateGroupWithPartner(ZxMember* element, const ZxGroupInfo& info, uint32_t type,
                                            uint32_t groupId, uint16_t tag, ZxMember* partner)
{
    // Two elements without a parent would compare equal, so the last term is needed to refuse
    // them.
    if (!partner || partner->parent() != element->parent() || !element->parent())
        return protocolError(kZxPlaceErrPartnerElsewhere);
    if (element->ownsParent() || partner->ownsParent())
        return protocolError(kZxPlaceErrPartnerOwner);
    return receiveGroup(element, info, type, groupId, tag, kZxPlaceErrCreateWithUnasked,
                        [&](ZxGroup* group, uint16_t groupTag) {
                            element->parent()->createPair(element, group, partner, groupTag);
                        });
}

uint32_t ZxClnPlc::onCreateRefused(ZxMember* element, uint16_t code, uint32_t type, uint16_t tag)
{
    if (element != m_myself || m_myself->pendingGroups().count() == 0)
        return protocolError(kZxPlaceErrCreateRefusedUnasked);
    // A refusal uses up one pending request, just as a creation does in receiveGroup(), which
    // keeps requests and answers in step.
    delete m_myself->takePendingGroup();
    m_myself->groupRequestFailed(code, type, tag);
    return kZxHandled;
}

uint32_t ZxClnPlc::onTakeOwner(ZxMember* element, ZxGroup* group)
{
    // A group that has an owner is refused even if that owner is the same element; onDropOwner()
    // has to clear it first.
    if (!group || group->owner() || !group->takeOverable())
        return protocolError(kZxPlaceErrTakeOwner);
    group->setOwner(element);
    return kZxHandled;
}

uint32_t ZxClnPlc::onDropOwner(ZxMember* element, ZxGroup* group)
{
    if (!group || group->owner() != element)
        return protocolError(kZxPlaceErrDropOwner);
    group->clearOwner();
    return kZxHandled;
}

uint32_t ZxClnPlc::onNotice(ZxMember* element, uint16_t value)
{
    if (element != m_myself)
        return protocolError(kZxPlaceErrNoticeOther);
    m_myself->notice(value);
    return kZxHandled;
}

uint32_t ZxClnPlc::onJoin(ZxMember* element, ZxElement* target)
{
    if (!target)
        return protocolError(kZxPlaceErrJoinNoTarget);
    // Accepted only if the target contains the local member. onSay() applies the same rule.
    if (!target->contains(m_myself))
        return protocolError(kZxPlaceErrJoinElsewhere);
    element->joinedTo(target);
    return kZxHandled;
}

uint32_t ZxClnPlc::onLeave(ZxMember* element)
{
    element->left();
    return kZxHandled;
}

uint32_t ZxClnPlc::onSay(ZxMember* element, ZxElement* target, uint16_t kind, const std::string& text,
                         const TmblBuffer& data)
{
    if (!target)
        return protocolError(kZxPlaceErrSayNoTarget);
    if (!target->contains(m_myself))
        return protocolError(kZxPlaceErrSayElsewhere);
    target->said(element, kind, text, data);
    return kZxHandled;
}

uint32_t ZxClnPlc::onAlert(ZxMember* element, ZxElement* target)
{
    if (!target)
        return protocolError(kZxPlaceErrAlertNoTarget);
    if (target != m_myself)
        return protocolError(kZxPlaceErrAlertOther);
    m_myself->alerted(element);
    return kZxHandled;
}

uint32_t ZxClnPlc::onSetAttribute(ZxElement* element)
{
    ZxAttribute attribute;
    if (!attribute.read(message(), /*full=*/false))
        return protocolError(kZxPlaceErrAttribute);
    element->info()->storeAttribute(attribute);
    // Passes on the attribute as stored in the info, looked up by its key, not the local one that
    // was read.
    element->attributeChanged(*element->info()->findAttribute(attribute.key));
    return kZxHandled;
}

uint32_t ZxClnPlc::onRemoveAttribute(ZxElement* element)
{
    uint16_t key;
    if (!message().readU16(key))
        return protocolError(kZxAttrErrKey);
    // Detaching hands the attribute to this method. It stays alive through attributeRemoved() and
    // is deleted afterwards.
    ZxAttribute* attribute = element->info()->detachAttribute(key);
    if (!attribute)
        return protocolError(kZxAttrErrNoSuchKey);
    element->attributeRemoved(*attribute);
    delete attribute;
    return kZxHandled;
}

// Exchanges the element's picture buffer for the one in the message. The old buffer is deleted
// only after detailsArrived(), which receives both. If the blob cannot be read, the new buffer is
// deleted and the info keeps its old picture.
uint32_t ZxClnPlc::onDetails(ZxElement* element, uint16_t kind)
{
    ZxElementInfo* info = element->info();
    TmblBuffer* fresh = nullptr;
    // The message is expected to hold a blob only if the info already says that a picture is
    // present, a flag that onPicture() sets. Otherwise fresh stays null and the old picture is
    // dropped.
    if (info->picturePresent()) {
        fresh = newBuffer();
        if (!message().readBlob(*fresh, /*copy=*/true)) {
            delete fresh;
            return protocolError(kZxPlaceErrDetailsPicture);
        }
    }
    TmblBuffer* old = info->takePicture(fresh);
    element->detailsArrived(fresh, old, kind);
    delete old;
    return kZxHandled;
}

uint32_t ZxClnPlc::onPicture(ZxMember* element, bool hasData)
{
    ZxElementInfo* info = element->info();
    // While the info is pending, only the flag is updated: the stored picture stays and the
    // element is not told.
    if (info->pending()) {
        info->setPicturePresent(hasData);
        return kZxHandled;
    }
    TmblBuffer* old = info->takePicture(nullptr);
    info->setPicturePresent(hasData);
    // With data, the element learns that its picture changed, though no new bytes are here yet.
    // Without data, the change is already complete and is reported as details with no new picture,
    // kind 0.
    if (hasData)
        element->pictureChanged(old);
    else
        element->detailsArrived(nullptr, old, 0);
    delete old;
    return kZxHandled;
}

uint32_t ZxClnPlc::onIdentity(ZxMember* element, const std::string& realName, const std::string& location,
                              const std::string& email)
{
    element->storeIdentity(realName, location, email);
    return kZxHandled;
}

uint32_t ZxClnPlc::onFlags(ZxMember* element, const ZxMemberFlags& flags)
{
    element->setFlags(flags);
    return kZxHandled;
}

// Takes the local member out of its group and puts it at the locator, directly in whichever list
// holds that group. An owner cannot be released this way.
uint32_t ZxClnPlc::onPosition(ZxMember* element, ZxGroup* group, const ZxLocator& locator)
{
    if (element != m_myself || !group || m_myself->parent() != group || m_myself->ownsParent() ||
        locator.isNumber())
        return protocolError(kZxPlaceErrPosition);
    ZxGroup* destination = list1()->contains(group) ? list1() : list0();
    // Copied before setLocator() overwrites it, because releasedFromGroup() needs the position the
    // member had inside the group.
    ZxLocator old = m_myself->locator();
    group->removeChild(m_myself);
    m_myself->setLocator(locator);
    destination->addChild(m_myself);
    m_myself->releasedFromGroup(group, old);
    // The group just left no longer holds the local member, so in list1 it is now swept away.
    if (destination == list1())
        sweepList1();
    return kZxHandled;
}

// Sends the local member from anywhere within list0 back to list1, without a locator.
uint32_t ZxClnPlc::onReturn(ZxMember* element)
{
    if (element != m_myself || !m_myself->isWithin(list0()))
        return protocolError(kZxPlaceErrReturn);
    // Parent, ownership and locator are all read before removeChild() and resetLocator() change
    // them; sentBack() and evaluate() need the earlier values.
    ZxGroup* old = m_myself->parent();
    bool owned = m_myself->ownsParent();
    ZxLocator oldLocator = m_myself->locator();
    old->removeChild(m_myself);
    m_myself->resetLocator();
    list1()->addChild(m_myself);
    m_myself->sentBack(old, oldLocator);
    // The old group is evaluated last, when the member is already in list1 and has been told.
    old->evaluate(owned);
    return kZxHandled;
}

uint32_t ZxClnPlc::onValue(ZxMember* element)
{
    uint16_t value;
    if (element == m_myself || !message().readU16(value))
        return protocolError(kZxPlaceErrValue);
    element->valueChanged(value);
    return kZxHandled;
}

uint32_t ZxClnPlc::onInvite(ZxMember* element, uint16_t a, uint32_t b, const ZxMemberKey& key)
{
    if (element != m_myself)
        return protocolError(kZxPlaceErrInviteOther);
    uint16_t value;
    if (!message().readU16(value))
        return protocolError(kZxPlaceErrInviteValue);
    operationFailed(a, b, key, value);
    return kZxHandled;
}

uint32_t ZxClnPlc::onInviteReply(ZxMember* element, uint16_t a, uint32_t b, const ZxMemberKey& key)
{
    if (element != m_myself)
        return protocolError(kZxPlaceErrInviteReplyOther);
    uint16_t value;
    if (!message().readU16(value))
        return protocolError(kZxPlaceErrInviteReplyValue);
    invitationAnswered(a, b, key, value);
    return kZxHandled;
}

uint32_t ZxClnPlc::onMemberList(ZxMember* element, uint16_t a, uint32_t b)
{
    if (element != m_myself)
        return protocolError(kZxPlaceErrMemberListOther);
    ZxInMsg& m = message();
    uint16_t code;
    if (!m.readU16(code))
        return protocolError(kZxPlaceErrMemberListFields);
    TmblList list(0);
    // The count and keys follow only a code of 0. With another code, membersListed() gets an empty
    // list.
    if (code == 0) {
        uint32_t count;
        if (!m.readU32(count))
            return protocolError(kZxPlaceErrMemberListFields);
        // All or nothing: with a count of 3 and an unreadable second key, the operation is refused
        // and membersListed() is not called.
        for (uint32_t i = 0; i < count; ++i) {
            auto* key = new ZxMemberKey;
            list.append(key);
            if (!key->read(m, /*normalise=*/false))
                return protocolError(kZxPlaceErrMemberListKey);
        }
    }
    membersListed(a, b, code, list);
    return kZxHandled;
}

uint32_t ZxClnPlc::onInviteResult(ZxMember* element, uint16_t a, uint32_t b)
{
    if (element != m_myself)
        return protocolError(kZxPlaceErrInviteResultOther);
    uint16_t value;
    uint32_t flag;
    // Read in message order; if the value fails, the flag is not attempted.
    if (!message().readU16(value) || !message().readBool(flag))
        return protocolError(kZxPlaceErrInviteResultFields);
    invitationResult(a, b, value, flag != 0);
    return kZxHandled;
}
