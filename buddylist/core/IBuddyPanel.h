#pragma once
// What the buddy manager and the tree's readers ask of the buddy panel.

#include <string>
#include <vector>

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
    // The persons' online state changed: their rows alone show it (they come or go while only
    // online persons are listed). Before ShowPresence.
    virtual void PresenceChanged(const std::vector<CBuddyNode*>& /*persons*/) {}
    // Between true and false come the reports of one update, maybe of every person: their rows
    // may be made once, at the end.
    virtual void PresenceReports(bool /*begins*/) {}
    // displayName is empty for a member who is not in the tree.
    virtual void ShowPresence(const std::string& /*memberName*/, bool /*online*/,
                              const std::string& /*displayName*/)
    {
    }
};
