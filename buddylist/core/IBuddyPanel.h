#pragma once
// What the buddy manager and the tree's readers ask of the buddy panel.

#include <string>

class CBuddyNode;

class IBuddyPanel
{
public:
    virtual ~IBuddyPanel() = default;
    // A node just read into the tree is shown at once.
    virtual void AddNodeItem(CBuddyNode& node) = 0;
    // The rest tells a panel that shows the tree; one that shows nothing ignores it.
    virtual void ClearItems() {}
    // Between true and false a whole list is read: its rows may be made once, at the end.
    virtual void ReadingList(bool /*reading*/) {}
    // rebuild: the visible rows are made again; scroll: the current row is scrolled into view.
    virtual void RefreshList(bool /*rebuild*/, bool /*scroll*/) {}
    // displayName is empty for a member who is not in the tree.
    virtual void ShowPresence(const std::string& /*memberName*/, bool /*online*/,
                              const std::string& /*displayName*/)
    {
    }
};
