/*
 * Swaps a text in place for the name the buddy manager finds, taking an empty answer as not found,
 * so a person without a display name stays unresolved.
 */
#include "buddylist/core/CBuddyNameResolver.h"

#include "buddylist/core/CBuddyManager.h"

bool CBuddyNameResolver::ResolveDisplayName(std::string& text) const
{
    const std::string name = m_manager ? m_manager->GetDisplayName(text) : std::string();
    if (name.empty())
        return false;
    text = name;
    return true;
}

bool CBuddyNameResolver::ResolveMemberName(std::string& text) const
{
    const std::string member = m_manager ? m_manager->GetMemberName(text) : std::string();
    if (member.empty())
        return false;
    text = member;
    return true;
}
