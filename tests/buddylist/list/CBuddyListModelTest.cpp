#include "buddylist/list/CBuddyListModel.h"

#include "buddylist/core/CBuddyNode.h"
#include "buddylist/list/IBuddyListOwner.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class RecordingOwner : public IBuddyListOwner
{
public:
    bool IsShowAll() const override { return showAll; }
    void SelectionChanged(CBuddyNode* node, bool) override { selected.push_back(node); }

    bool showAll = true;
    std::vector<CBuddyNode*> selected;
};

// Friends (open): Ann (online), Bob, Cat (online); Work (open): Dan; Empty (open).
class BuddyList : public ::testing::Test
{
protected:
    BuddyList()
    {
        friends = Add(root, "Friends", true);
        ann = Add(*friends, "Ann", false);
        bob = Add(*friends, "Bob", false);
        cat = Add(*friends, "Cat", false);
        work = Add(root, "Work", true);
        dan = Add(*work, "Dan", false);
        empty = Add(root, "Empty", true);
        ann->SetOnline(true);
        cat->SetOnline(true);
        root.ForEachNode([this](CBuddyNode& node) { model.AddItem(node, /*rebuild=*/false, /*open=*/false); });
        model.Rebuild();
    }

    static CBuddyNode* Add(CBuddyNode& parent, const std::string& name, bool group, CBuddyNode* after = nullptr)
    {
        auto node = std::make_unique<CBuddyNode>(name, name, group, /*open=*/true);
        CBuddyNode* raw = node.get();
        return parent.AddChild(node, after) ? raw : nullptr;
    }

    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        for (int i = 0; i < model.GetItemCount(); ++i)
            rows.push_back(model.GetItem(i)->GetNode()->GetName());
        return rows;
    }

    std::vector<int> MarkedRows() const
    {
        std::vector<int> rows;
        for (int i = 0; i < model.GetItemCount(); ++i)
            if (model.GetItem(i)->IsMarked())
                rows.push_back(i);
        return rows;
    }

    CBuddyNode root;
    CBuddyNode *friends, *ann, *bob, *cat, *work, *dan, *empty;
    RecordingOwner owner;
    CBuddyListModel model{owner};
};

using Names = std::vector<std::string>;

TEST_F(BuddyList, OnlineOnlyDropsOfflinePersonsAtTheNextRebuildAndKeepsEveryGroup)
{
    EXPECT_EQ(Rows(), (Names{"Friends", "Ann", "Bob", "Cat", "Work", "Dan", "Empty"}));
    owner.showAll = false;
    EXPECT_EQ(Rows().size(), 7u) << "the rows change only when rebuilt";
    model.Rebuild();
    EXPECT_EQ(Rows(), (Names{"Friends", "Ann", "Cat", "Work", "Empty"}));
    bob->SetOnline(true);
    model.Rebuild();
    EXPECT_EQ(Rows(), (Names{"Friends", "Ann", "Bob", "Cat", "Work", "Empty"}));
}

TEST_F(BuddyList, TheExpandIconClosesAnOpenGroupAndMakesItCurrent)
{
    model.SetCurSel(5, /*scroll=*/false); // Dan
    model.ToggleOpen(0);
    EXPECT_FALSE(friends->IsOpen());
    EXPECT_EQ(Rows(), (Names{"Friends", "Work", "Dan", "Empty"}));
    EXPECT_EQ(model.GetCurSel(), 0);
    EXPECT_FALSE(model.FindItem(dan)->IsCurrent());
    EXPECT_EQ(owner.selected.back(), friends);

    model.ToggleOpen(0);
    EXPECT_TRUE(friends->IsOpen());
    EXPECT_EQ(Rows().size(), 7u);
    EXPECT_EQ(model.GetCurSel(), 0);

    model.ToggleOpen(1); // a person has no icon
    EXPECT_EQ(Rows().size(), 7u);
}

TEST_F(BuddyList, ClicksWithCtrlAndShiftMarkRows)
{
    struct Step
    {
        char how; // 'c' plain click, 't' Ctrl, 's' Shift
        int row;
        int answer; // -2: not checked
    };
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
        int current;
        std::vector<int> marked;
    };
    const Case cases[] = {
        {"plain click", {{'c', 2, -1}}, 2, {}},
        {"plain click clears marks", {{'c', 1, -1}, {'t', 3, 1}, {'c', 4, 3}}, 4, {}},
        {"out of range clears", {{'c', 1, -1}, {'c', 99, 1}}, -1, {}},
        {"ctrl adds current and clicked", {{'c', 1, -1}, {'t', 3, 1}}, 3, {1, 3}},
        {"ctrl on the current row keeps it", {{'c', 1, -1}, {'t', 1, -1}}, 1, {1}},
        {"the only mark stays", {{'c', 1, -1}, {'t', 1, -1}, {'t', 1, -1}}, 1, {1}},
        {"ctrl unmarks one of two", {{'c', 1, -1}, {'t', 3, 1}, {'t', 1, 3}}, 1, {3}},
        {"ctrl with nothing current", {{'t', 2, -1}}, 2, {2}},
        {"shift down", {{'c', 1, -1}, {'s', 4, -2}}, 4, {1, 2, 3, 4}},
        {"shift up", {{'c', 4, -1}, {'s', 2, -2}}, 2, {2, 3, 4}},
        {"shift with nothing current", {{'s', 3, -2}}, 3, {3}},
    };
    for (const auto& c : cases)
    {
        model.SetCurSel(-1, false);
        for (const auto& step : c.steps)
        {
            int answer = step.how == 'c' ? model.SetCurSel(step.row, false)
                         : step.how == 't' ? model.ToggleMark(step.row)
                                           : (model.MarkRange(step.row), -2);
            if (step.answer != -2)
            {
                EXPECT_EQ(answer, step.answer) << c.name;
            }
        }
        EXPECT_EQ(model.GetCurSel(), c.current) << c.name;
        EXPECT_EQ(MarkedRows(), c.marked) << c.name;
        EXPECT_EQ(model.GetMarked().size(), c.marked.size()) << c.name;
        for (int i = 0; i < model.GetItemCount(); ++i)
        {
            EXPECT_EQ(model.GetItem(i)->IsCurrent(), i == c.current) << c.name << " row " << i;
        }
    }
}

TEST_F(BuddyList, NewItemsGoRightAfterTheCurrentOrAnchorSiblingElseToTheEnd)
{
    struct Case
    {
        const char* name;
        int current;
        int anchor;
        Names friendsAfter;
    };
    const Case cases[] = {
        {"nothing current", -1, -1, {"Ann", "Bob", "Cat", "New"}},
        {"after the current person", 1, -1, {"Ann", "New", "Bob", "Cat"}},
        {"after the drop anchor", -1, 2, {"Ann", "Bob", "New", "Cat"}},
        {"current in another group", 5, -1, {"Ann", "Bob", "Cat", "New"}},
        {"current is the group itself", 0, -1, {"Ann", "Bob", "Cat", "New"}},
    };
    for (const auto& c : cases)
    {
        model.SetCurSel(c.current, false);
        model.SetDropAnchor(c.anchor);
        CBuddyNode* added = Add(*friends, "New", false);
        model.AddItem(*added, /*rebuild=*/true, /*open=*/false);
        Names names;
        for (const auto& child : model.FindItem(friends)->GetChildren())
            names.push_back(child->GetNode()->GetName());
        EXPECT_EQ(names, c.friendsAfter) << c.name;
        model.RemoveItem(*added, /*rebuild=*/true);
        added->Delete();
    }
    model.SetDropAnchor(-1);
    model.SetCurSel(-1, false);
    CBuddyNode* group = Add(root, "Late", true);
    model.AddItem(*group, true, false);
    CBuddyNode* person = Add(*group, "Eve", false);
    model.AddItem(*person, true, false);
    EXPECT_EQ(Rows(), (Names{"Friends", "Ann", "Bob", "Cat", "Work", "Dan", "Empty", "Late", "Eve"}));
    EXPECT_EQ(model.FindItem(person)->GetLevel(), 2);
}

TEST_F(BuddyList, RemovingAGroupDropsItsMarkedPersonsAndKeepsTheCurrentRow)
{
    model.SetCurSel(2, false); // Bob
    model.ToggleMark(6);       // Empty
    model.RemoveItem(*friends, /*rebuild=*/false);
    EXPECT_EQ(model.FindItem(bob), nullptr);
    ASSERT_EQ(model.GetMarked().size(), 1u);
    EXPECT_EQ(model.GetMarked()[0]->GetNode(), empty);
    model.Rebuild();
    EXPECT_EQ(Rows(), (Names{"Work", "Dan", "Empty"}));
    EXPECT_EQ(model.GetCurSel(), 2);
}

TEST(TreeListScrolling, TwentyRowsWithRoomForEightScrollTwelve)
{
    RecordingOwner owner;
    CBuddyListModel model(owner);
    CBuddyNode root;
    auto group = std::make_unique<CBuddyNode>("G", "G", true, true);
    CBuddyNode* g = group.get();
    root.AddChild(group);
    model.AddItem(*g, false, true);
    for (int i = 1; i < 20; ++i)
    {
        auto person = std::make_unique<CBuddyNode>("P" + std::to_string(i), "p" + std::to_string(i), false, false);
        CBuddyNode* p = person.get();
        g->AddChild(person);
        model.AddItem(*p, false, false);
    }
    model.Rebuild();
    model.SetRowsThatFit(8);
    EXPECT_EQ(model.GetItemCount(), 20);
    EXPECT_EQ(model.GetVerticalRange(), 12);

    struct Case
    {
        int row;
        int firstRow;
    };
    const Case cases[] = {{5, 0}, {15, 8}, {19, 12}, {12, 12}, {2, 2}, {9, 2}, {10, 3}};
    for (const auto& c : cases)
    {
        model.SetCurSel(c.row, /*scroll=*/true);
        EXPECT_EQ(model.GetFirstRow(), c.firstRow) << c.row;
    }
    model.SetFirstRow(40);
    EXPECT_EQ(model.GetFirstRow(), 12);
    model.SetRowsThatFit(30);
    EXPECT_EQ(model.GetVerticalRange(), 0);
    EXPECT_EQ(model.GetFirstRow(), 0);
}

} // namespace
