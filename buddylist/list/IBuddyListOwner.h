#pragma once
// What the buddy list asks of the panel that owns it.

#include <string>

class CBuddyNode;

class IBuddyListOwner
{
public:
    virtual ~IBuddyListOwner() = default;
    // False while only online persons are listed.
    virtual bool IsShowAll() const = 0;
    // The current node changed (null: none).
    virtual void SelectionChanged(CBuddyNode* node, bool showName) = 0;
    // A plain click: the context menu's node is forgotten.
    virtual void Clicked() = 0;
    // A person dropped inside the list onto a group or a person.
    virtual void MovePerson(CBuddyNode& person, CBuddyNode& target) = 0;
    // A double click on a person: online, a message to it; offline, the "not online" box.
    virtual void SendMessageTo(CBuddyNode& person) = 0;
    virtual void ShowNotOnline(CBuddyNode& person) = 0;
    // A drop on another window: each person is offered to the frame's drop handling (true:
    // taken); none taken shows why.
    virtual bool DropPerson(CBuddyNode& person) = 0;
    virtual void ShowNobodyInvited() = 0;
    // The right button went down on a row at (x, y), a point on the screen.
    virtual void ShowContextMenu(int row, int screenX, int screenY) = 0;
    // Whether the window under a screen point takes dropped persons (a conference window, the
    // who-can-see-me dialog).
    virtual bool IsDropTargetAt(int screenX, int screenY) = 0;
    // The name after "to:" in a text dropped from another program.
    virtual void AddDroppedPerson(const std::string& name) = 0;
};
