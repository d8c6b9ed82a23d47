#pragma once
// A buddy panel that records the nodes it was asked to show, as "G name" or "B name".

#include "buddylist/core/CBuddyNode.h"
#include "buddylist/core/IBuddyPanel.h"

#include <string>
#include <vector>

namespace kestotest {

class RecordingPanel : public IBuddyPanel
{
public:
    void AddNodeItem(CBuddyNode& node) override
    {
        shown.push_back((node.GetType() ? "G " : "B ") + node.GetName());
    }
    std::vector<std::string> shown;
};

} // namespace kestotest
