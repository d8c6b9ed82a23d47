// The buddy manager's road to the buddy-list service: the full state, presence reports and the
// requests each change of the tree or the visibility rules sends.

#include "buddylist/core/CBLProt.h"
#include "buddylist/core/CBuddyManager.h"
#include "buddylist/core/CSettings.h"
#include "buddylist/core/IBuddyPanel.h"
#include "buddylist/core/IListStore.h"
#include "lib/zx/place/ZxMemberKey.h"

namespace {

constexpr int32_t kHiddenState = 2;

} // namespace

// The returned flag tells how the list is to be read: 0 goes with the names that may see the
// member, 1 with the names that may not. Any other mode gives 1 and an empty list, which shuts
// nobody out.
uint8_t CBuddyManager::VisibilityFor(CNameList& list)
{
    list.Clear();
    if (m_mode == OnlyAllowedSee) {
        list.Assign(m_allowed);
        return 0;
    }
    if (m_mode == AllButNotAllowedSee)
        list.Assign(m_notAllowed);
    return 1;
}

void CBuddyManager::SendFullState()
{
    if (!m_serviceUp || !m_protocol)
        return;
    CNameList watch;
    // With false, unlisted persons are taken too; a member standing in several groups goes in
    // once.
    m_root.CollectMembers(watch, false);
    if (!m_signedOn)
        return;
    // Without settings the member counts as visible.
    const uint8_t visible = m_settings && m_settings->GetInvisible() == kHiddenState ? 0 : 1;
    CNameList list;
    const uint8_t blockFlag = VisibilityFor(list);
    m_protocol->SendState(1, visible, watch, blockFlag, list);
}

void CBuddyManager::SetServiceUp(bool up)
{
    // Set before SendFullState, which returns at once while this is false.
    m_serviceUp = up;
    if (up) {
        SendFullState();
        if (m_settings && m_settings->GetListChanged())
            RequestStoredList();
    } else {
        // Clears the online marks but not the numbers; GetNumber answers 0 for an offline person
        // whatever number is still stored.
        m_root.ClearOnline();
        m_panel.RefreshList(false, true);
    }
    OnServiceStateChanged();
}

void CBuddyManager::OnPresence(bool online, const std::string& memberName, uint32_t number)
{
    // The member's persons from the root's index: a report costs the same in a list of
    // thousands as in a short one. They share the online state.
    const std::vector<CBuddyNode*> persons = m_root.PersonsOfMember(memberName);
    // Looking at the first person is enough because they share the state. A repeated online report
    // ends here, number included; an offline report goes on.
    if (!persons.empty() && persons.front()->IsOnline() && online)
        return;
    // The status names the person of the last group that holds the member.
    const CBuddyNode* named = nullptr;
    size_t namedGroup = 0;
    for (CBuddyNode* person : persons) {
        person->SetNumber(online ? number : 0);
        person->SetOnline(online);
        // The index is not in tree order, so the groups' places are compared: persons at places 2
        // and 0 leave the one at 2 named. A single person needs no search for its place.
        const size_t group = persons.size() == 1 ? 0 : m_root.ChildPlace(person->GetParent());
        if (!named || group >= namedGroup) {
            named = person;
            namedGroup = group;
        }
    }
    m_panel.PresenceChanged(persons);
    // Reached for a member with no person in the tree as well, then with an empty name.
    m_panel.ShowPresence(memberName, online, named ? named->GetName() : std::string());
}

void CBuddyManager::OnUpdateReports(bool begins)
{
    m_panel.PresenceReports(begins);
}

bool CBuddyManager::AddNode(std::unique_ptr<CBuddyNode>& node, CBuddyNode* parent, CBuddyNode* after)
{
    if (!node)
        return false;
    const bool group = node->GetType() != 0;
    // A group goes under the root whatever parent was passed; a person needs one.
    CBuddyNode* target = group ? &m_root : parent;
    if (!target)
        return false;
    // Copied now because AddChild leaves node null when it takes it.
    const std::string member = node->GetMemberName();
    if (!target->AddChild(node, after))
        return false;
    // Counted after the insertion: 1 means this is the member's first group, so the service is
    // asked. A second group gives 2 and sends nothing.
    if (!group && m_protocol && m_root.CountGroupsWithMember(member) == 1)
        m_protocol->SendAdd(member);
    SaveCurrentList();
    RequestStoredList();
    return true;
}

bool CBuddyManager::ChangeNode(CBuddyNode* node, const std::string& name, const std::string& memberName)
{
    if (!node)
        return false;
    const bool person = node->GetType() == 0;
    // Normalised names have no capitals: equal texts are the same member.
    const std::string newMember = ZxMemberKey::normalised(memberName);
    const std::string oldMember = node->GetMemberName();
    if (newMember != oldMember) {
        CBuddyNode* parent = node->GetParent();
        const CBuddyNode::Kind kind = person ? CBuddyNode::PersonKind : CBuddyNode::GroupKind;
        if (parent) {
            // SetMemberName does not look at siblings, so the rule of one member name per kind and
            // parent is checked here, before anything has changed.
            for (CBuddyNode* sibling = parent->GetFirstChild(); sibling;
                 sibling = parent->GetNextChild(sibling))
                if (sibling != node && sibling->GetType() == node->GetType() &&
                    sibling->GetMemberName() == newMember)
                    return false;
        }
        // With its name emptied, this node no longer counts for the old member: 0 groups then
        // means nobody else holds it and the service may drop it.
        node->SetMemberName("");
        node->SetOnline(false);
        if (person && m_protocol) {
            if (m_root.CountGroupsWithMember(oldMember) == 0)
                m_protocol->SendRemove(oldMember);
            // If another person already stands for the new member, no add is sent and its online
            // state and number are copied, since persons of one member share them.
            if (const CBuddyNode* other = m_root.FindByMember(newMember, kind)) {
                if (other->IsOnline()) {
                    node->SetNumber(other->GetNumber());
                    node->SetOnline(true);
                }
            } else {
                m_protocol->SendAdd(newMember);
            }
        }
        node->SetMemberName(newMember);
    }
    node->SetName(name);
    SaveCurrentList();
    RequestStoredList();
    return true;
}

void CBuddyManager::MoveNode(CBuddyNode* node, CBuddyNode* target)
{
    if (!node || !target)
        return;
    CBuddyNode* destination = target->GetType() != 0 ? target : target->GetParent();
    // Dropped on a group, the node goes to its end; dropped on a person, right after that person
    // in the same group.
    CBuddyNode* after = target->GetType() != 0 ? nullptr : target;
    CBuddyNode* source = node->GetParent();
    if (!destination || !source || node == after)
        return;
    // The sibling in front is remembered while the node is still linked, as the place to return
    // to.
    CBuddyNode* before = nullptr;
    for (CBuddyNode* child = source->GetFirstChild(); child && child != node;
         child = source->GetNextChild(child))
        before = child;
    // Taken out before it is added: in a move within one group, AddChild would otherwise meet the
    // node itself as a sibling of the same member name and refuse it.
    std::unique_ptr<CBuddyNode> moving = source->RemoveChild(node);
    if (!destination->AddChild(moving, after)) {
        // Refused: the node goes back into its group rather than being lost (last when it
        // stood first).
        source->AddChild(moving, before);
        return;
    }
    m_panel.RefreshList(false, true);
    SaveCurrentList();
    RequestStoredList();
}

bool CBuddyManager::RemoveNode(CBuddyNode* node)
{
    if (!node)
        return false;
    if (m_protocol) {
        // Must run before the deletion, while the persons still count: 1 means the member stands
        // in this group alone. A member also held by another group gives 2 and stays with the
        // service.
        node->ForEachNode([&](CBuddyNode& n) {
            if (n.GetType() == 0 && m_root.CountGroupsWithMember(n.GetMemberName()) == 1)
                m_protocol->SendRemove(n.GetMemberName());
        });
    }
    // Frees the node and everything under it, so the caller's pointer is dead afterwards.
    node->Delete();
    SaveCurrentList();
    RequestStoredList();
    return true;
}

void CBuddyManager::SetVisibility(int mode, const CNameList& allowed, const CNameList& notAllowed)
{
    // Mode and lists are stored first because VisibilityFor reads them. SendFullState builds its
    // rules from the same fields.
    m_mode = mode;
    m_allowed.Assign(allowed);
    m_notAllowed.Assign(notAllowed);
    CNameList list;
    const uint8_t blockFlag = VisibilityFor(list);
    if (m_protocol)
        m_protocol->SendVisibility(blockFlag, list);
    SaveCurrentList();
}

void CBuddyManager::SetHidden(bool hidden)
{
    // Stores nothing: the visible flag of a later full state comes from the settings.
    if (m_protocol)
        m_protocol->SendVisible(hidden ? 0 : 1);
}

void CBuddyManager::RequestStoredList()
{
    if (m_listStore)
        m_listStore->Request();
}
