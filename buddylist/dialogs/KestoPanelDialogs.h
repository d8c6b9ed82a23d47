#pragma once
// The list editing dialogs as the program opens them for the buddy panel: the Add Person/Group
// sheet and the two rename dialogs.

#include "buddylist/panel/IPanelDialogs.h"

class KestoPanelDialogs : public IPanelDialogs
{
public:
    bool AskAdd(CBuddyManager& manager, CBuddyPanel& panel, const std::string& memberName,
                AddResult& result) override;
    bool AskGroupName(std::string& name) override;
    bool AskPersonName(std::string& displayName, std::string& memberName) override;
};
