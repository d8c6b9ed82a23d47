#pragma once
// Turns member names into display names and back through the buddy manager's tree, for the
// parts that show members by name (the messenger, the conference windows).

#include <string>

class CBuddyManager;

class CBuddyNameResolver
{
public:
    virtual ~CBuddyNameResolver() = default;
    void SetManager(CBuddyManager* manager) { m_manager = manager; }
    // Replaces the member name by the person's display name; false (text unchanged) when there
    // is no such person or no manager.
    virtual bool ResolveDisplayName(std::string& text) const;
    // Replaces the display name by the person's member name when one is found.
    virtual bool ResolveMemberName(std::string& text) const;

private:
    CBuddyManager* m_manager = nullptr;
};
