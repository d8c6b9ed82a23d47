/*
 * Builds, changes and searches the buddy tree, and keeps in its root an index from case-folded
 * member name to the persons standing for it. Parents own their children, while parent links and
 * index entries are plain pointers, so both must be updated whenever a node comes, goes or is
 * renamed. AddChild, RemoveChild, DeleteChildren and SetMemberName do this by finding the root
 * with TreeRoot and calling CountPersons on it. A subtree that hangs under no root is in no index
 * until it is attached. PersonsOfMember reads the index; the Find methods walk the tree.
 */
#include "buddylist/core/CBuddyNode.h"

#include "buddylist/core/CNameList.h"
#include "lib/zx/place/ZxMemberKey.h"
#include "platform/base/StrCase.h"

#include <algorithm>
#include <unordered_set>

// The root is a group as well, because AddChild refuses children to anything else.
CBuddyNode::CBuddyNode() : m_root(true), m_group(true) {}

CBuddyNode::CBuddyNode(std::string name, std::string_view memberName, bool group, bool open)
    : m_name(std::move(name)), m_memberName(ZxMemberKey::normalised(std::string(memberName))), m_group(group),
      m_open(open)
{
}

CBuddyNode::~CBuddyNode() = default;

namespace {

// Index keys are made here for both storing and looking up, so "Anna" and "ANNA" meet under
// "anna".
std::string FoldedMember(std::string_view memberName)
{
    std::string folded(memberName);
    for (char& c : folded)
        c = win::ToLowerAscii(c);
    return folded;
}

} // namespace

void CBuddyNode::SetMemberName(std::string_view memberName)
{
    // CountPersons builds its key from the current name, so the person must leave the index before
    // the rename and return after it; otherwise the old key would keep pointing at it. Groups are
    // not indexed.
    CBuddyNode* root = m_group ? nullptr : TreeRoot();
    if (root)
        root->CountPersons(*this, -1);
    m_memberName = ZxMemberKey::normalised(std::string(memberName));
    if (root)
        root->CountPersons(*this, +1);
}

CBuddyNode* CBuddyNode::TreeRoot()
{
    CBuddyNode* node = this;
    while (node->m_parent)
        node = node->m_parent;
    // The topmost node of a detached subtree is no root, so the answer is null and callers leave
    // the index alone.
    return node->m_root ? node : nullptr;
}

void CBuddyNode::CountPersons(CBuddyNode& subtree, int delta)
{
    if (!subtree.m_group) {
        const std::string key = FoldedMember(subtree.m_memberName);
        if (delta > 0) {
            m_personsOfMember[key].push_back(&subtree);
        } else if (auto found = m_personsOfMember.find(key); found != m_personsOfMember.end()) {
            std::erase(found->second, &subtree);
            // An emptied key is removed because AddChild takes the mere presence of a key as proof
            // that the tree holds the member.
            if (found->second.empty())
                m_personsOfMember.erase(found);
        }
    }
    for (const auto& child : subtree.m_children)
        CountPersons(*child, delta);
}

const std::vector<CBuddyNode*>& CBuddyNode::PersonsOfMember(std::string_view memberName) const
{
    // Gives unknown members something to refer to. The reference otherwise points into the index,
    // so a caller that changes the tree should work on a copy.
    static const std::vector<CBuddyNode*> none;
    auto found = m_personsOfMember.find(FoldedMember(memberName));
    return found == m_personsOfMember.end() ? none : found->second;
}

CBuddyNode* CBuddyNode::FindGroupKey(std::string_view key) const
{
    for (const auto& child : m_children) {
        if (child->m_group && win::EqualsNoCase(child->m_memberName, key))
            return child.get();
    }
    return nullptr;
}

CBuddyNode* CBuddyNode::GetFirstChild() const
{
    return m_children.empty() ? nullptr : m_children.front().get();
}

CBuddyNode* CBuddyNode::GetNextChild(const CBuddyNode* child) const
{
    auto it =
        std::find_if(m_children.begin(), m_children.end(), [&](const auto& c) { return c.get() == child; });
    // The last child and a pointer that is not a child both give null, so a walk must fetch the
    // next sibling before removing the current one.
    if (it == m_children.end() || ++it == m_children.end())
        return nullptr;
    return it->get();
}

size_t CBuddyNode::ChildPlace(const CBuddyNode* child) const
{
    return size_t(
        std::find_if(m_children.begin(), m_children.end(), [&](const auto& c) { return c.get() == child; }) -
        m_children.begin());
}

const CBuddyNode* CBuddyNode::Root() const
{
    const CBuddyNode* node = this;
    while (node->m_parent)
        node = node->m_parent;
    return node;
}

bool CBuddyNode::HoldsSameKind(const CBuddyNode& child) const
{
    return std::any_of(m_children.begin(), m_children.end(), [&](const auto& c) {
        return c->m_group == child.m_group && win::EqualsNoCase(c->m_memberName, child.m_memberName);
    });
}

bool CBuddyNode::AddChild(std::unique_ptr<CBuddyNode>& child, CBuddyNode* after)
{
    // The child's parent is set only when it is taken: a refused child stays the caller's alone.
    if (!child || !m_group || (child->m_group && !m_root))
        return false;
    CBuddyNode* root = TreeRoot();
    // A member the tree holds nowhere is in no sibling either: reading a long list then walks
    // no siblings per person.
    const bool memberHeld =
        child->m_group || !root || root->m_personsOfMember.count(FoldedMember(child->m_memberName));
    if (memberHeld && HoldsSameKind(*child))
        return false;
    // A member online with number 7 in one group thus starts online with 7 in the next.
    if (!child->m_group && memberHeld) {
        if (const CBuddyNode* twin = Root()->FindByMember(child->m_memberName, PersonKind)) {
            child->m_online = twin->m_online;
            child->m_number = twin->m_number;
        }
    }
    // Counts the whole subtree, so a group that arrives with persons brings them all into the
    // index.
    if (root)
        root->CountPersons(*child, +1);
    auto at = m_children.end();
    if (after) {
        at = std::find_if(m_children.begin(), m_children.end(),
                          [&](const auto& c) { return c.get() == after; });
        // An `after` that is not a child here leaves the position at the end.
        if (at != m_children.end())
            ++at;
    }
    // Set before the insertion, which moves the pointer out and leaves child null.
    child->m_parent = this;
    m_children.insert(at, std::move(child));
    return true;
}

std::unique_ptr<CBuddyNode> CBuddyNode::RemoveChild(CBuddyNode* child)
{
    auto it =
        std::find_if(m_children.begin(), m_children.end(), [&](const auto& c) { return c.get() == child; });
    if (it == m_children.end())
        return nullptr;
    // Done before the move below, which leaves null in this slot.
    if (CBuddyNode* root = TreeRoot())
        root->CountPersons(**it, -1);
    std::unique_ptr<CBuddyNode> taken = std::move(*it);
    m_children.erase(it);
    // From here TreeRoot no longer leads from the taken node to the old root, so a rename cannot
    // touch that index.
    taken->m_parent = nullptr;
    return taken;
}

void CBuddyNode::DeleteChildren()
{
    // The index must let go of the persons before clear() frees them, or PersonsOfMember would
    // hand out dangling pointers.
    if (CBuddyNode* root = TreeRoot()) {
        for (const auto& child : m_children)
            root->CountPersons(*child, -1);
    }
    m_children.clear();
}

void CBuddyNode::Delete()
{
    if (m_parent)
        m_parent->RemoveChild(this); // frees this node: nothing may follow
}

CBuddyNode* CBuddyNode::FindFirst(std::string_view text, Kind kind, bool byMember) const
{
    if (!m_root) {
        // For PersonKind the inner comparison is false, which matches a node whose m_group is
        // false. A group is tested before its persons.
        const bool kindMatches = kind == AnyKind || (kind == GroupKind) == m_group;
        if (kindMatches && win::EqualsNoCase(byMember ? m_memberName : m_name, text))
            return const_cast<CBuddyNode*>(this);
    }
    for (const auto& child : m_children) {
        if (CBuddyNode* found = child->FindFirst(text, kind, byMember))
            return found;
    }
    return nullptr;
}

CBuddyNode* CBuddyNode::FindByMember(std::string_view memberName, Kind kind) const
{
    return FindFirst(memberName, kind, true);
}

CBuddyNode* CBuddyNode::FindByName(std::string_view name, Kind kind) const
{
    return FindFirst(name, kind, false);
}

int CBuddyNode::CountGroupsWithMember(std::string_view memberName) const
{
    // The -1 equals neither the 0 nor the 1 that the manager's checks look for.
    if (!m_root)
        return -1;
    return static_cast<int>(std::count_if(m_children.begin(), m_children.end(), [&](const auto& group) {
        return group->FindByMember(memberName, PersonKind) != nullptr;
    }));
}

void CBuddyNode::CollectMembers(CNameList& list, bool listedOnly) const
{
    // The names held so far as a set: a search of the list per person made a long list's
    // sign-on quadratic.
    std::unordered_set<std::string> held;
    std::string name;
    list.Reset();
    // Names already in the list stay and are not added again: a list holding a, filled from
    // persons a and b, gains just b.
    if (list.GetCurrent(name))
        do {
            list.GetCurrent(name);
            held.insert(name);
        } while (list.MoveNext());
    CollectNewMembers(list, listedOnly, held);
}

void CBuddyNode::CollectNewMembers(CNameList& list, bool listedOnly,
                                   std::unordered_set<std::string>& held) const
{
    // The insertion into held comes last on purpose: an unlisted person must not reserve the name,
    // or a listed one of the same member in a later group would be left out.
    if (!m_group && (!listedOnly || m_listed) && held.insert(m_memberName).second)
        list.Add(m_memberName, m_number, false);
    for (const auto& child : m_children)
        child->CollectNewMembers(list, listedOnly, held);
}

void CBuddyNode::ClearOnline()
{
    m_online = false;
    for (auto& child : m_children)
        child->ClearOnline();
}

bool CBuddyNode::HasOnlinePerson() const
{
    // Looks at direct children only, so the root does not answer for persons inside its groups.
    return m_group && std::any_of(m_children.begin(), m_children.end(),
                                  [](const auto& c) { return !c->m_group && c->m_online; });
}
