/*
 * Implements the shared part of a tree element: its id, type word, owned info record and its place
 * in the hierarchy. Questions about ancestors follow parent pointers upward, while searches and
 * height go down through child lists. The root decides which place an element belongs to, so
 * place, scope and the local member are worked out on each call and change as soon as an element
 * is moved or detached.
 */
#include "lib/zx/place/ZxElement.h"

#include "lib/tmbl/TmblNdrStream.h"
#include "lib/zx/place/ZxElementInfo.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxMember.h"
#include "lib/zx/place/ZxPlace.h"

ZxElement::ZxElement(uint32_t type, ZxElementInfo* info, uintptr_t userData)
    : ZxElementBase(userData), m_type(type), m_info(info)
{
}

ZxElement::~ZxElement()
{
    // Leaves the parent's child list first, so the tree no longer refers to this element once its
    // info is deleted.
    detachFromParent();
    delete m_info;
}

void ZxElement::detachFromParent()
{
    if (m_parent)
        m_parent->removeChild(this);
}

void ZxElement::replaceInfo(ZxElementInfo* info)
{
    // Passing the record already held must change nothing; otherwise it would be deleted and then
    // kept.
    if (info == m_info)
        return;
    delete m_info;
    m_info = info;
}

void ZxElement::write(TmblNdrStream& stream) const
{
    stream.writeU32(m_id);
    m_locator.write(stream);
    m_info->write(stream, /*full=*/false);
}

bool ZxElement::read(TmblNdrStream& stream, uint32_t)
{
    uint32_t id;
    ZxLocator locator;
    if (!stream.readU32(id) || !locator.read(stream) || !m_info->read(stream))
        return false;
    // Id and locator are taken over only after the whole record was read. The info is read in
    // place, so a failure there can leave it changed while the id stays as it was.
    setId(id);
    m_locator = locator;
    return true;
}

void ZxElement::setId(uint32_t id)
{
    if (id == m_id)
        return;
    uint32_t old = m_id;
    m_id = id;
    // The root place has no parent, so it needs its own test. The new id is already stored when
    // reindex runs, which is why the old one is passed along.
    if (m_parent || m_isPlaceObject) {
        if (ZxPlace* p = place())
            p->reindex(this, old);
    }
}

void ZxElement::setType(uint32_t type, bool mark)
{
    // For example, 0x100 with mark becomes 0x180, the pattern isMarkedMember tests for. Without
    // mark the given word is stored as it is, so an earlier mark is lost unless type contains it.
    m_type = mark ? (type | 0x80) : type;
}

const std::string& ZxElement::name() const
{
    return m_info->name();
}

uint32_t ZxElement::infoPending() const
{
    return m_info->pending();
}

ZxGroup* ZxElement::asGroup()
{
    return m_isGroupObject ? static_cast<ZxGroup*>(this) : nullptr;
}

const ZxGroup* ZxElement::asGroup() const
{
    return m_isGroupObject ? static_cast<const ZxGroup*>(this) : nullptr;
}

bool ZxElement::isWithin(const ZxElement* element) const
{
    if (!element)
        return false;
    // The walk starts at this element, so an element counts as within itself.
    for (const ZxElement* e = this; e; e = e->m_parent) {
        if (e == element)
            return true;
    }
    return false;
}

bool ZxElement::contains(const ZxElement* element) const
{
    return element && element->isWithin(this);
}

bool ZxElement::parentIsGroup() const
{
    return m_parent && m_parent->isGroup();
}

bool ZxElement::ownsParent() const
{
    return m_parent && static_cast<const ZxElement*>(m_parent->owner()) == this;
}

ZxPlace* ZxElement::place() const
{
    const ZxElement* e = this;
    while (e->m_parent)
        e = e->m_parent;
    return e->m_isPlaceObject ? static_cast<ZxPlace*>(const_cast<ZxElement*>(e)) : nullptr;
}

ZxMember* ZxElement::localMember() const
{
    ZxPlace* p = place();
    return p ? p->myself() : nullptr;
}

ZxElement* ZxElement::scope() const
{
    if (isPlace() || isList1())
        return nullptr;
    const ZxElement* previous = this;
    for (const ZxElement* e = this; e; e = e->m_parent) {
        if (e->isPlace())
            return const_cast<ZxElement*>(e);
        // previous is the element visited just before list1. For a member in group G under list1
        // that is G; for a member directly under list1 it is the member itself.
        if (e->isList1())
            return const_cast<ZxElement*>(previous);
        previous = e;
    }
    return nullptr;
}

bool ZxElement::withinScopeOf(const ZxMember& speaker) const
{
    ZxElement* area = speaker.scope();
    return area && isWithin(area);
}

uint16_t ZxElement::position() const
{
    if (!m_parent)
        return 0;
    uint16_t n = 0;
    for (TmblListIter it = m_parent->children().first(); !it.atEnd(); it.next()) {
        ++n;
        if (it.item() == this)
            return n;
    }
    return 0;
}

ZxElement* ZxElement::findById(uint32_t id)
{
    // A place answers from its id index; other elements search their subtree.
    if (m_isPlaceObject)
        return static_cast<ZxPlace*>(this)->findIndexed(id);
    if (m_id == id)
        return this;
    return findByIdBelow(id);
}

ZxElement* ZxElement::findByIdBelow(uint32_t id)
{
    ZxGroup* group = asGroup();
    // Both the object's class and its type word must say it can hold children.
    if (!group || !isContainer())
        return nullptr;
    for (TmblListIter it = group->children().first(); !it.atEnd(); it.next()) {
        auto* child = static_cast<ZxElement*>(it.item());
        if (child->m_id == id)
            return child;
        if (ZxElement* found = child->findByIdBelow(id))
            return found;
    }
    return nullptr;
}

uint32_t ZxElement::depth() const
{
    uint32_t n = 0;
    for (const ZxElement* e = m_parent; e; e = e->m_parent)
        ++n;
    return n;
}

uint32_t ZxElement::height() const
{
    const ZxGroup* group = asGroup();
    if (!group)
        return 0;
    uint32_t h = 0;
    for (TmblListIter it = group->children().first(); !it.atEnd(); it.next()) {
        // A child adds one level to its own height: a group holding a member and a group with one
        // member has height 2. An empty group stays at 0.
        uint32_t c = static_cast<const ZxElement*>(it.item())->height() + 1;
        if (c > h)
            h = c;
    }
    return h;
}
