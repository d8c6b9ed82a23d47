#pragma once
// What the buddy list asks of the panel that owns it.

class CBuddyNode;

class IBuddyListOwner
{
public:
    virtual ~IBuddyListOwner() = default;
    // False while only online persons are listed.
    virtual bool IsShowAll() const = 0;
    // The current node changed (null: none).
    virtual void SelectionChanged(CBuddyNode* node, bool showName) = 0;
};
