/*
 * Sets up the root of the place tree with its two containers, wraps the element factories in
 * checks, and keeps a map from id to element. Each map entry counts the elements with that id and
 * points to the element only while it is known to be the sole one. Adding, removing and
 * renumbering keep the counts right, and findIndexed() walks the tree when an entry has no
 * pointer, storing the answer if the count is 1.
 */
#include "lib/zx/place/ZxPlace.h"

#include "lib/tmbl/TmblBuffer.h"
#include "lib/tmbl/TmblError.h"
#include "lib/zx/place/ZxGroupInfo.h"
#include "lib/zx/place/ZxMember.h"
#include "lib/zx/place/ZxTypeWords.h"

#include <vector>

ZxPlace::ZxPlace(ZxGroup* list0, ZxGroup* list1, uintptr_t userData)
    : ZxGroup(userData), m_list0(list0), m_list1(list1)
{
    m_isPlaceObject = true;
    if (!list0 || list0->id() != 0 || list0->parent())
        tmblRuntimeError(56, "ZxPlace");
    if (!list1 || list1->id() != 0 || list1->parent())
        tmblRuntimeError(58, "ZxPlace");
    setType(markType(kZxOrdinaryPlaceType));
    setSeatCount(2);
    // The root is nobody's child, so it enters the index here rather than through an add.
    indexOne(this);
    addChild(list0);
    addChild(list1);
    list0->setType(kZxList0Type);
    list1->setType(kZxList1Type);
    groupInfo()->setPlaceFlag(true);
}

ZxPlace::~ZxPlace()
{
    // The tree goes while this is still a place; the index is no longer kept.
    m_destroying = true;
    m_index.clear();
    // Must run in this body: by the time the base destructor runs, m_index and m_destroying are
    // gone.
    deleteAllChildren();
}

void ZxPlace::write(TmblNdrStream&) const {}

bool ZxPlace::read(TmblNdrStream&, uint32_t)
{
    return false;
}

ZxMember* ZxPlace::createMember()
{
    return new ZxMember;
}

ZxGroup* ZxPlace::createGroup(uint32_t)
{
    return new ZxGroup;
}

TmblBuffer* ZxPlace::createBuffer()
{
    return new TmblBuffer;
}

ZxMember* ZxPlace::newMember(uint32_t type)
{
    ZxMember* m = createMember();
    if (!m)
        tmblRuntimeError(73, "ZxPlace");
    // Set after the factory returns, so it replaces whatever type an overriding createMember()
    // left.
    m->setType(unmarkType(type));
    return m;
}

ZxGroup* ZxPlace::newGroup(uint32_t type)
{
    ZxGroup* g = createGroup(type);
    if (!g || g->m_isPlaceObject)
        tmblRuntimeError(82, "ZxPlace");
    g->setType(unmarkType(type));
    return g;
}

TmblBuffer* ZxPlace::newBuffer()
{
    TmblBuffer* b = createBuffer();
    if (!b)
        tmblRuntimeError(91, "ZxPlace");
    return b;
}

void ZxPlace::setAuditorium(uint16_t rows, uint16_t value, const std::string& rowName)
{
    m_auditoriumRows = rows;
    m_auditoriumValue = value;
    m_auditoriumRowName = rowName;
}

bool ZxPlace::hasNoName() const
{
    return name().empty();
}

// ---- id index ----

void ZxPlace::indexOne(ZxElement* element)
{
    // A second element with id 7 turns {element, 1} into {null, 2}, which sends lookups of 7 to
    // the tree walk.
    auto [it, inserted] = m_index.try_emplace(element->id(), IndexEntry{element, 1});
    if (!inserted) {
        ++it->second.count;
        it->second.element = nullptr;
    }
}

// Uses the element's current id, so it must run before that id changes.
void ZxPlace::unindexOne(ZxElement* element)
{
    auto it = m_index.find(element->id());
    if (it == m_index.end())
        return;
    // From 2 down to 1, the entry cannot tell which element is left, so the pointer stays null
    // until findIndexed() fills it.
    if (--it->second.count == 0)
        m_index.erase(it);
    else
        it->second.element = nullptr;
}

namespace {

// Visits the root and everything below it with its own stack instead of recursion. Siblings come
// out last to first, which does not matter for counting.
template <typename Fn> void forSubtree(ZxElement* root, Fn&& fn)
{
    std::vector<ZxElement*> stack{root};
    while (!stack.empty()) {
        ZxElement* e = stack.back();
        stack.pop_back();
        fn(e);
        if (ZxGroup* g = e->asGroup()) {
            for (TmblListIter it = g->children().first(); !it.atEnd(); it.next())
                stack.push_back(static_cast<ZxElement*>(it.item()));
        }
    }
}

} // namespace

void ZxPlace::indexSubtree(ZxElement* element)
{
    if (m_destroying)
        return;
    forSubtree(element, [this](ZxElement* e) { indexOne(e); });
}

void ZxPlace::unindexSubtree(ZxElement* element)
{
    if (m_destroying)
        return;
    forSubtree(element, [this](ZxElement* e) { unindexOne(e); });
}

// Call it after the id has changed: the old entry is lowered by oldId, while indexOne() reads the
// new id from the element.
void ZxPlace::reindex(ZxElement* element, uint32_t oldId)
{
    if (m_destroying)
        return;
    auto it = m_index.find(oldId);
    if (it != m_index.end()) {
        if (--it->second.count == 0)
            m_index.erase(it);
        else
            it->second.element = nullptr;
    }
    indexOne(element);
}

ZxElement* ZxPlace::findIndexed(uint32_t id)
{
    auto it = m_index.find(id);
    if (it == m_index.end())
        return nullptr;
    if (it->second.count == 1 && it->second.element)
        return it->second.element;
    // Several elements share the id (or the survivor is not known): the first in depth-first
    // order answers, as a walk would.
    ZxElement* found = id == this->id() ? this : findByIdBelow(id);
    // With one element left the walk's answer is stored, so the next lookup needs no walk; with
    // several it is walked each time.
    if (it->second.count == 1)
        it->second.element = found;
    return found;
}
