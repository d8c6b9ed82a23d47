/*
 * Stands in for the buddy list's owner by writing the calls that ask it for something into one
 * list of strings, in order. Selections go to a list of their own, so they don't disturb exact
 * comparisons, and the two questions are answered from flags without being recorded.
 */
#pragma once
// The buddy list's owner as the tests see it: the show-all flag they set, and every call it gets.

#include "buddylist/core/CBuddyNode.h"
#include "buddylist/list/IBuddyListOwner.h"

#include <functional>
#include <string>
#include <vector>

class RecordingOwner : public IBuddyListOwner
{
public:
    bool IsShowAll() const override { return showAll; }
    void SelectionChanged(CBuddyNode* node, bool) override { selected.push_back(node); }
    void Clicked() override { calls.push_back("Clicked"); }
    // Records first, then runs the callback if one is set; an empty std::function would throw when
    // called. Without it the request is noted and no node moves.
    void MovePerson(CBuddyNode& person, CBuddyNode& target) override
    {
        calls.push_back("MovePerson " + person.GetName() + " " + target.GetName());
        if (moved)
            moved(person, target);
    }
    void SendMessageTo(CBuddyNode& person) override { calls.push_back("SendMessageTo " + person.GetName()); }
    void ShowNotOnline(CBuddyNode& person) override { calls.push_back("ShowNotOnline " + person.GetName()); }
    bool DropPerson(CBuddyNode& person) override
    {
        calls.push_back("DropPerson " + person.GetName());
        // Tells the caller whether the person was taken up.
        return dropTaken;
    }
    void ShowNobodyInvited() override { calls.push_back("ShowNobodyInvited"); }
    void ShowContextMenu(int row, int, int) override
    {
        calls.push_back("ShowContextMenu " + std::to_string(row));
    }
    bool IsDropTargetAt(int, int) override { return dropTarget; }
    void AddDroppedPerson(const std::string& name) override { calls.push_back("AddDroppedPerson " + name); }

    bool showAll = true;
    bool dropTaken = false;
    bool dropTarget = false;
    // Borrowed pointers, for comparing with a scene's nodes.
    std::vector<CBuddyNode*> selected;
    std::vector<std::string> calls;
    std::function<void(CBuddyNode&, CBuddyNode&)> moved;
};
