#pragma once
// What the frame's conferences take from the main frame and its list panel: the buddy-list
// service's state, the settings, the active mode and idle count, the frame brought forward, a
// message to a member, an add to the list, and the panel's current and marked entries.

#include <cstdint>
#include <string>
#include <vector>

class CBuddyNode;
class CSettings;

class IConferenceHome
{
public:
    virtual ~IConferenceHome() = default;
    virtual bool IsServiceUp() = 0;
    virtual CSettings& Settings() = 0;
    virtual void SetActive() = 0;
    virtual void ResetIdleCount() = 0;
    virtual void BringForward() = 0;
    virtual void SendMessageTo(uint32_t member, const std::string& displayName,
                               const std::string& memberName) = 0;
    virtual void AddPersonOrGroup(const std::string& name) = 0;
    // The list panel's current entry; null without a panel or a current entry.
    virtual const CBuddyNode* CurrentNode() = 0;
    virtual std::vector<const CBuddyNode*> MarkedNodes() = 0;
    virtual bool CanMessage() = 0;
};
