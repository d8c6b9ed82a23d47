#pragma once
// What the buddy manager and the tree's readers ask of the buddy panel.

class CBuddyNode;

class IBuddyPanel
{
public:
    virtual ~IBuddyPanel() = default;
    // A node just read into the tree is shown at once.
    virtual void AddNodeItem(CBuddyNode& node) = 0;
};
