#pragma once
// An owner of a buddy list that answers every question with "no" and ignores every report, so
// that the benchmarks time the list alone. IsShowAll answers showAll.

#include "buddylist/core/CBuddyNode.h"
#include "buddylist/list/IBuddyListOwner.h"

#include <string>

namespace listbench {

class QuietBuddyListOwner : public IBuddyListOwner
{
public:
    bool IsShowAll() const override { return showAll; }
    void SelectionChanged(CBuddyNode*, bool) override {}
    void Clicked() override {}
    void MovePerson(CBuddyNode&, CBuddyNode&) override {}
    void SendMessageTo(CBuddyNode&) override {}
    void ShowNotOnline(CBuddyNode&) override {}
    bool DropPerson(CBuddyNode&) override { return false; }
    void ShowNobodyInvited() override {}
    void ShowContextMenu(int, int, int) override {}
    bool IsDropTargetAt(int, int) override { return false; }
    void AddDroppedPerson(const std::string&) override {}
    bool showAll = false;
};

} // namespace listbench
