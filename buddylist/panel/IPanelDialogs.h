#pragma once
// The list editing dialogs as the panel opens them.

#include <string>

class CBuddyManager;
class CBuddyNode;
class CBuddyPanel;

class IPanelDialogs
{
public:
    virtual ~IPanelDialogs() = default;

    struct AddResult
    {
        bool group = false;
        std::string displayName;
        std::string memberName;
        CBuddyNode* parent = nullptr; // the person page's group, or none
    };
    // The Add Person/Group sheet prefilled with the member name; false on Cancel.
    virtual bool AskAdd(CBuddyManager& manager, CBuddyPanel& panel, const std::string& memberName,
                        AddResult& result) = 0;
    // Edit Group Name (131) and Edit Person Name (210); false on Cancel.
    virtual bool AskGroupName(std::string& name) = 0;
    virtual bool AskPersonName(std::string& displayName, std::string& memberName) = 0;
};
