/*
 * Keeps a group's children, owner and used seat numbers in step while the tree is read, changed
 * and taken down. Children enter and leave through addChild and removeChild, which keep the parent
 * pointer, list node, seat bits and the place's index in agreement. Reading is recursive: read
 * calls readChild, which makes an element with the place's factories, reads it while detached and
 * then adds it. After a child has left, evaluate may lead to dissolve, which deletes the group and
 * evaluates its parent, so callers must not touch the group afterwards.
 */
#include "lib/zx/place/ZxGroup.h"

#include "lib/tmbl/TmblNdrStream.h"
#include "lib/zx/ZxProtocolError.h"
#include "lib/zx/ZxSessionHandler.h"
#include "lib/zx/place/ZxGroupErrors.h"
#include "lib/zx/place/ZxGroupInfo.h"
#include "lib/zx/place/ZxLimits.h"
#include "lib/zx/place/ZxMember.h"
#include "lib/zx/place/ZxPlace.h"
#include "lib/zx/place/ZxTypeWords.h"

namespace {

// While a record is read, its new elements are detached; they take their factories from the
// place the outermost record is read into, and nested group records count their depth.
struct ReadContext
{
    ZxPlace* place = nullptr;
    uint32_t depth = 0;
};

thread_local ReadContext g_read;

class DepthGuard
{
public:
    DepthGuard() { ++g_read.depth; }
    ~DepthGuard() { --g_read.depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
    // The constructor has already counted this level, so with a limit of 32 the 32nd nested record
    // is read and the 33rd refused.
    bool tooDeep() const { return g_read.depth > kZxMaxRecordDepth; }
};

} // namespace

ZxGroup::ZxGroup(uintptr_t userData) : ZxElement(kZxGroupType, new ZxGroupInfo, userData)
{
    m_isGroupObject = true;
}

ZxGroup::~ZxGroup()
{
    // Out of the tree first, while the whole subtree can still be walked.
    detachFromParent();
    deleteAllChildren();
    if (id() != 0) {
        if (ZxSessionHandler* handler = ZxSessionHandler::current())
            handler->elementDestroyed(this);
    }
    delete m_countOverride;
}

uint32_t ZxGroup::count() const
{
    if (m_countOverride)
        return *m_countOverride;
    uint32_t n = 0;
    for (TmblListIter it = m_children.first(); !it.atEnd(); it.next())
        n += static_cast<const ZxElement*>(it.item())->count();
    return n;
}

void ZxGroup::write(TmblNdrStream& stream) const
{
    ZxElement::write(stream);
    stream.writeU16(static_cast<uint16_t>(m_children.count()));
    for (TmblListIter it = m_children.first(); !it.atEnd(); it.next()) {
        auto* child = static_cast<const ZxElement*>(it.item());
        writeTypeWord(stream, child->type());
        child->write(stream);
    }
    stream.writeU8(m_owner ? 1 : 0);
    if (m_owner)
        stream.writeU32(m_owner->id());
}

bool ZxGroup::read(TmblNdrStream& stream, uint32_t spare)
{
    DepthGuard depth;
    if (depth.tooDeep())
        return false;
    if (!ZxElement::read(stream, spare))
        return false;
    // Sized before the children are read, because addChild marks their numbers here.
    m_seats.resize(seatCount());
    uint16_t n;
    if (!stream.readU16(n))
        return false;
    for (uint16_t i = 0; i < n; ++i) {
        if (!readChild(stream))
            return false;
    }
    uint8_t hasOwner;
    if (!stream.readU8(hasOwner))
        return false;
    if (hasOwner == 1) {
        uint32_t ownerId;
        if (!stream.readU32(ownerId))
            return false;
        ZxMember* owner = nullptr;
        // The owner travels as an id only, so it is looked up among the children just read. It
        // must be a direct child and no group, or the cast to a member would be wrong.
        for (TmblListIter it = m_children.first(); !it.atEnd() && !owner; it.next()) {
            auto* child = static_cast<ZxElement*>(it.item());
            if (child->id() == ownerId && child->isMember() && !child->asGroup())
                owner = static_cast<ZxMember*>(child);
        }
        if (!owner)
            return false;
        m_owner = owner;
    }
    return true;
}

uint32_t ZxGroup::send(ZxOutMsg& message)
{
    return m_owner ? m_owner->send(message) : 1;
}

ZxElement* ZxGroup::firstChild() const
{
    // Null on an empty list, which is what ends the loops in deleteAllChildren and dissolve.
    return static_cast<ZxElement*>(m_children.first().item());
}

ZxElement* ZxGroup::lastChild() const
{
    return static_cast<ZxElement*>(m_children.last().item());
}

ZxGroupInfo* ZxGroup::groupInfo() const
{
    return static_cast<ZxGroupInfo*>(info());
}

uint16_t ZxGroup::seatCount() const
{
    return groupInfo()->seatCount();
}

bool ZxGroup::takeOverable() const
{
    return groupInfo()->takeOverable();
}

void ZxGroup::setCountOverride(uint32_t* value)
{
    if (value != m_countOverride)
        delete m_countOverride;
    m_countOverride = value;
}

void ZxGroup::addChild(ZxElement* child)
{
    child->m_parent = this;
    m_children.append(child);
    child->m_node = m_children.last();
    if (!isList1() && child->locator().isNumber())
        m_seats.set(child->locator().number());
    // A detached group has no place and indexes nothing; its whole subtree is indexed once its top
    // is added under a place.
    if (ZxPlace* p = place())
        p->indexSubtree(child);
}

void ZxGroup::addOwnedChild(ZxMember* child)
{
    addChild(child);
    m_owner = child;
}

// The child's locator must still be the one it was added with: if 3 became 5 beforehand, seat 5
// would be cleared and seat 3 stay marked. Callers therefore change the locator only after this
// call.
void ZxGroup::removeChild(ZxElement* child)
{
    if (!child || child->m_parent != this)
        return;
    if (static_cast<ZxElement*>(m_owner) == child)
        m_owner = nullptr;
    if (!isList1() && child->locator().isNumber())
        m_seats.clear(child->locator().number());
    if (ZxPlace* p = place())
        p->unindexSubtree(child);
    child->m_parent = nullptr;
    m_children.unlinkAt(child->m_node);
}

void ZxGroup::deleteChild(ZxElement* child)
{
    removeChild(child);
    delete child;
}

void ZxGroup::deleteAllChildren()
{
    while (ZxElement* child = firstChild())
        deleteChild(child);
}

// With a seat count of 4 a fourth child is accepted and a fifth refused; a count of 0 admits no
// ordinary newcomer. An element already here takes no further seat, and the only child of a group
// inside this one is exempt from the limit too.
bool ZxGroup::canAccept(const ZxElement* element) const
{
    if (isList1() || element->parent() == this)
        return true;
    if (contains(element) && element->parent() && element->parent()->children().count() == 1)
        return true;
    return m_children.count() < seatCount();
}

void ZxGroup::setOwner(ZxMember* member)
{
    m_owner = member;
    if (member)
        member->becameOwner();
}

void ZxGroup::clearOwner()
{
    ZxMember* former = m_owner;
    m_owner = nullptr;
    if (former)
        former->ownershipEnded();
    // The former owner is still a child, so this does not count as the owner leaving. It comes
    // last because it may delete the group.
    evaluate(/*ownerLeft=*/false);
}

void ZxGroup::setSeatCount(uint16_t n)
{
    groupInfo()->setSeatCount(n);
    m_seats.resize(n);
}

void ZxGroup::setInfo(const ZxGroupInfo& info)
{
    replaceInfo(info.clone());
    m_seats.resize(seatCount());
}

void ZxGroup::evaluate(bool ownerLeft)
{
    // The place and its containers stand whatever flags the server gave them.
    if (m_isPlaceObject || (type() & (kZxList0Type | kZxPlaceType)))
        return;
    uint32_t n = m_children.count();
    const ZxGroupInfo* gi = groupInfo();
    // Flags 0x05 dissolve a group that is empty or that its owner left; 0x02 acts at exactly one
    // child, not at none.
    bool dissolves = (n == 0 && gi->dissolvesWhenEmpty()) || (n == 1 && gi->dissolvesWithOneLeft()) ||
                     (ownerLeft && gi->dissolvesWhenOwnerLeaves());
    if (dissolves)
        dissolve();
}

void ZxGroup::moveOut(ZxElement* child, ZxGroup* destination)
{
    removeChild(child);
    ZxLocator old = child->locator();
    child->resetLocator();
    destination->addChild(child);
    child->moved(this, old, 0);
}

// Within list0, or when the place has no member of the local user, all children move out.
// Otherwise only the branch holding that member is saved, and the rest is deleted with the group.
void ZxGroup::dissolve()
{
    ZxPlace* p = place();
    ZxGroup* parent = this->parent();
    if (!p || !parent)
        return;
    dissolving();
    ZxGroup* destination = isWithin(p->list0()) ? p->list0() : p->list1();
    ZxMember* me = p->myself();
    if (!me || destination == p->list0()) {
        while (ZxElement* child = firstChild())
            moveOut(child, destination);
    } else if (me->isWithin(this) && me != static_cast<ZxElement*>(this)) {
        ZxElement* holder = me;
        // Climbs to the direct child that holds the member, so that a nested group moves out
        // whole.
        while (holder->parent() != this)
            holder = holder->parent();
        moveOut(holder, destination);
    }
    // What is left goes with the group, without further notifications.
    parent = this->parent();
    if (!parent)
        return;
    // Deletes this object, so only the local parent pointer is used from here on. The parent has
    // lost a child and may dissolve in its turn.
    parent->deleteChild(this);
    parent->evaluate(/*ownerLeft=*/false);
}

void ZxGroup::removeMember(ZxElement* child, const std::string& reason)
{
    bool wasOwner = static_cast<ZxElement*>(m_owner) == child;
    child->leaving(reason);
    deleteChild(child);
    evaluate(wasOwner);
}

void ZxGroup::moveHere(ZxElement* element, const ZxLocator& locator, uint32_t tag)
{
    ZxGroup* old = element->parent();
    ZxLocator oldLocator = element->locator();
    // Noted before removeChild clears the owner; an element that only changes its position within
    // this group stays its owner.
    bool owned = old && static_cast<ZxElement*>(old->owner()) == element;
    if (old)
        old->removeChild(element);
    element->setLocator(locator);
    if (old == this && owned)
        addOwnedChild(static_cast<ZxMember*>(element));
    else
        addChild(element);
    element->moved(old, oldLocator, tag);
    if (old && old != this)
        old->evaluate(owned);
}

void ZxGroup::createWithMember(ZxMember* m, ZxGroup* g, const ZxLocator& locator, uint16_t value)
{
    // The member must go first: if it and the new group both use seat 4, removing it later would
    // clear the seat the group had just marked.
    removeChild(m);
    g->setLocator(locator);
    addChild(g);
    m->setLocator(ZxLocator::ofNumber(1));
    g->addOwnedChild(m);
    m->groupCreated(value);
}

// Both members must be children of this group, since removeChild ignores others. The new group is
// filled while detached and then enters the tree whole.
void ZxGroup::createPair(ZxMember* first, ZxGroup* g, ZxMember* second, uint16_t value)
{
    ZxLocator oldFirst = first->locator();
    g->setLocator(second->locator());
    removeChild(second);
    second->resetLocator();
    g->addOwnedChild(second);
    removeChild(first);
    first->resetLocator();
    g->addChild(first);
    addChild(g);
    first->paired(second, oldFirst, value);
}

bool ZxGroup::readChild(TmblNdrStream& stream)
{
    uint32_t type;
    if (!readTypeWord(stream, type))
        return false;
    if (!(type & kZxGroupType) && !isOtherMemberType(type))
        return false;
    ZxPlace* p = place();
    if (!p)
        p = g_read.place;
    if (!p)
        return false;
    ZxElement* element;
    if (type & kZxGroupType)
        element = p->newGroup(type);
    else
        element = p->newMember(type);
    // Groups nested in this element are still detached while they read their children, so they
    // find the place here. The saved value is put back for the enclosing read.
    ZxPlace* saved = g_read.place;
    g_read.place = p;
    bool ok = element->read(stream, 0);
    g_read.place = saved;
    // In a group of two seats a third child record is refused here, unless isList1 holds, and that
    // fails the enclosing record too. Deleting the element takes along the children it had read.
    if (!ok || !canAccept(element)) {
        delete element;
        return false;
    }
    p->cacheElementPicture(element);
    addChild(element);
    return true;
}

bool ZxGroup::readAndAnnounceChild(TmblNdrStream& stream)
{
    if (!readChild(stream)) {
        protocolError(kZxGroupErrChild);
        return false;
    }
    // addChild appends, so the last child is the new one.
    lastChild()->arrived();
    return true;
}
