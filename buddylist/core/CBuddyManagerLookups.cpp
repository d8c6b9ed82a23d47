// The buddy manager's lookups of persons by member name and by display name.

#include "buddylist/core/CBuddyManager.h"
#include "lib/zx/place/ZxMemberKey.h"

namespace {

// Takes the first match depth first, so a member standing in several groups is answered from the
// first of them. PersonKind keeps out a group whose key equals the name.
const CBuddyNode* PersonOf(const CBuddyNode& root, const std::string& memberName)
{
    return root.FindByMember(ZxMemberKey::normalised(memberName), CBuddyNode::PersonKind);
}

} // namespace

std::string CBuddyManager::GetDisplayName(const std::string& memberName) const
{
    const CBuddyNode* person = PersonOf(m_root, memberName);
    return person ? person->GetName() : std::string();
}

std::string CBuddyManager::GetMemberName(const std::string& displayName) const
{
    // Nothing keeps display names unique: of two persons with one name, the first in tree order
    // answers.
    const CBuddyNode* person = m_root.FindByName(displayName, CBuddyNode::PersonKind);
    return person ? person->GetMemberName() : std::string();
}

uint32_t CBuddyManager::GetNumber(const std::string& memberName) const
{
    const CBuddyNode* person = PersonOf(m_root, memberName);
    // 0 stands for an unknown member as well as an offline one.
    return person && person->IsOnline() ? person->GetNumber() : 0;
}

bool CBuddyManager::IsMemberOnline(const std::string& memberName) const
{
    const CBuddyNode* person = PersonOf(m_root, memberName);
    return person && person->IsOnline();
}
