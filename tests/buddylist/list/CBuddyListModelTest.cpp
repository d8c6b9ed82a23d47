/*
 * Drives the buddy list's row model without a window. A scene builds a tree of nodes, gives each
 * node to the model as an item, and calls Rebuild to turn the items into rows; the tests then
 * compare row names, current row and marks with written-out lists. Nodes and model are separate: a
 * change to a node reaches the rows through a later Rebuild or NodeChanged. Mouse tests pass a row
 * index together with pixel positions, and what the model asks of its owner is read back from the
 * recording owner. Row numbers in the tests count visible rows from 0, so they shift when a group
 * closes.
 */
#include "buddylist/list/CBuddyListModel.h"

#include "buddylist/core/CBuddyNode.h"
#include "tests/buddylist/list/RecordingListOwner.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Friends (open): Ann (online), Bob, Cat (online); Work (open): Dan; Empty (open).
struct ListScene
{
    // The nodes get their online state before the model sees them, and the items go in without a
    // rebuild, so that the single Rebuild at the end makes the rows once.
    ListScene()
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
        // Passing open=false does not close the groups: their nodes were created open, and the
        // persons below them do get rows.
        root.ForEachNode(
            [this](CBuddyNode& node) { model.AddItem(node, /*rebuild=*/false, /*open=*/false); });
        model.Rebuild();
    }

    // Returns a plain pointer for the tests to hold while the parent takes the node over; it is
    // read before AddChild because that call receives the owning pointer itself. A refused child
    // gives null. Without an after node the child goes last.
    static CBuddyNode* Add(CBuddyNode& parent, const std::string& name, bool group,
                           CBuddyNode* after = nullptr)
    {
        auto node = std::make_unique<CBuddyNode>(name, name, group, /*open=*/true);
        CBuddyNode* raw = node.get();
        return parent.AddChild(node, after) ? raw : nullptr;
    }

    // Reads the names through the model's rows rather than the node tree, so a person under a
    // closed group is missing and a change shows no earlier than the model makes new rows.
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        for (int i = 0; i < model.GetItemCount(); ++i)
            rows.push_back(model.GetItem(i)->GetNode()->GetName());
        return rows;
    }

    // Gives row indexes, so a marked item that has no row would not appear here; GetMarked is the
    // list that does not depend on rows.
    std::vector<int> MarkedRows() const
    {
        std::vector<int> rows;
        for (int i = 0; i < model.GetItemCount(); ++i)
            if (model.GetItem(i)->IsMarked())
                rows.push_back(i);
        return rows;
    }

    // Owns the nodes, directly or through their parents; the pointers below are borrowed from it
    // and stay valid until a test deletes that node or the scene ends.
    CBuddyNode root;
    CBuddyNode *friends, *ann, *bob, *cat, *work, *dan, *empty;
    // Has to stay above the model: members are constructed in the order they are declared, and the
    // model is constructed from this owner.
    RecordingOwner owner;
    CBuddyListModel model{owner};
};

// Each test gets a fresh fixture object and with it a new scene, so rows, marks and closed groups
// do not carry over from one test to the next.
class BuddyList : public ::testing::Test, public ListScene
{
};

using Names = std::vector<std::string>;

// Checks that the show-all flag is read when rows are made, not when it is set. Work keeps its row
// although Dan, its one person, is offline.
TEST_F(BuddyList, OnlineOnlyDropsOfflinePersonsAtTheNextRebuildAndKeepsEveryGroup)
{
    EXPECT_EQ(Rows(), (Names{"Friends", "Ann", "Bob", "Cat", "Work", "Dan", "Empty"}));
    owner.showAll = false;
    EXPECT_EQ(Rows().size(), 7u) << "the rows change only when rebuilt";
    model.Rebuild();
    EXPECT_EQ(Rows(), (Names{"Friends", "Ann", "Cat", "Work", "Empty"}));
    // Setting the node's state alone tells the model nothing; Bob's row comes back at the Rebuild
    // that follows, in his old place between Ann and Cat.
    bob->SetOnline(true);
    model.Rebuild();
    EXPECT_EQ(Rows(), (Names{"Friends", "Ann", "Bob", "Cat", "Work", "Empty"}));
}

// Closing Friends takes out three rows, so Dan moves from row 5 to row 2. The current row does not
// follow him: the toggled group takes it over, and the owner is told of the new selection.
TEST_F(BuddyList, TheExpandIconClosesAnOpenGroupAndMakesItCurrent)
{
    model.SetCurSel(5, /*scroll=*/false); // Dan
    model.ToggleOpen(0);
    EXPECT_FALSE(friends->IsOpen());
    EXPECT_EQ(Rows(), (Names{"Friends", "Work", "Dan", "Empty"}));
    EXPECT_EQ(model.GetCurSel(), 0);
    // The lookup goes by node, since Dan's row number has changed.
    EXPECT_FALSE(model.FindItem(dan)->IsCurrent());
    EXPECT_EQ(owner.selected.back(), friends);

    model.ToggleOpen(0);
    EXPECT_TRUE(friends->IsOpen());
    EXPECT_EQ(Rows().size(), 7u);
    EXPECT_EQ(model.GetCurSel(), 0);

    model.ToggleOpen(1); // a person has no icon
    EXPECT_EQ(Rows().size(), 7u);
}

// Runs short click sequences against one model. SetCurSel and ToggleMark both answer with the row
// that was current before the call, which is what the answer column holds; -1 means there was
// none.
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
    // Trace of "ctrl unmarks one of two": the plain click makes 1 current, Ctrl on 3 marks both 1
    // and 3 and answers 1, Ctrl on 1 takes that mark off and answers 3. Row 1 ends up current but
    // unmarked, so current and marked are separate states. A lone mark is not taken off by a
    // second Ctrl click.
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
    for (const auto& c : cases) {
        // The cases share the model, so this clears the current row and the marks left by the case
        // before. "ctrl with nothing current" depends on it: it starts after a case that ends with
        // row 3 marked.
        model.SetCurSel(-1, false);
        for (const auto& step : c.steps) {
            // The comma expression drops whatever MarkRange gives and yields -2, which makes the
            // three branches agree on int and skips the answer check.
            int answer = step.how == 'c'   ? model.SetCurSel(step.row, false)
                         : step.how == 't' ? model.ToggleMark(step.row)
                                           : (model.MarkRange(step.row), -2);
            if (step.answer != -2) {
                EXPECT_EQ(answer, step.answer) << c.name;
            }
        }
        EXPECT_EQ(model.GetCurSel(), c.current) << c.name;
        EXPECT_EQ(MarkedRows(), c.marked) << c.name;
        // MarkedRows looks at rows alone; comparing the sizes also catches a marked item without a
        // row or one listed twice.
        EXPECT_EQ(model.GetMarked().size(), c.marked.size()) << c.name;
        // Exactly one item may carry the current flag, and none when the expected row is -1,
        // because no index equals -1.
        for (int i = 0; i < model.GetItemCount(); ++i) {
            EXPECT_EQ(model.GetItem(i)->IsCurrent(), i == c.current) << c.name << " row " << i;
        }
    }
}

// The place of a new item depends on the current row and the drop anchor, as far as these are
// persons of the same group. If both are, the upper one wins: current 3 (Cat) and anchor 1 (Ann)
// put New after Ann. An anchor on Dan (5) counts for nothing in Friends, so current 2 decides and
// New follows Bob.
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
        {"current and anchor: after the upper", 3, 1, {"Ann", "New", "Bob", "Cat"}},
        {"anchor and current: after the upper", 1, 2, {"Ann", "New", "Bob", "Cat"}},
        {"anchor in another group, current here", 2, 5, {"Ann", "Bob", "New", "Cat"}},
    };
    for (const auto& c : cases) {
        model.SetCurSel(c.current, false);
        model.SetDropAnchor(c.anchor);
        // The node itself goes last in Friends in each case, so any other place in the result was
        // chosen by the model's AddItem and not copied from the node order.
        CBuddyNode* added = Add(*friends, "New", false);
        model.AddItem(*added, /*rebuild=*/true, /*open=*/false);
        Names names;
        for (const auto& child : model.FindItem(friends)->GetChildren())
            names.push_back(child->GetNode()->GetName());
        EXPECT_EQ(names, c.friendsAfter) << c.name;
        // The item goes before its node, because RemoveItem needs the node to find it. Afterwards
        // Friends has its three persons again for the next case.
        model.RemoveItem(*added, /*rebuild=*/true);
        added->Delete();
    }
    // With neither anchor nor current row, both new items go to the end of their parents. The
    // group's item is added before its person's, and a person in a top-level group is at level 2.
    model.SetDropAnchor(-1);
    model.SetCurSel(-1, false);
    CBuddyNode* group = Add(root, "Late", true);
    model.AddItem(*group, true, false);
    CBuddyNode* person = Add(*group, "Eve", false);
    model.AddItem(*person, true, false);
    EXPECT_EQ(Rows(), (Names{"Friends", "Ann", "Bob", "Cat", "Work", "Dan", "Empty", "Late", "Eve"}));
    EXPECT_EQ(model.FindItem(person)->GetLevel(), 2);
}

// Ctrl on row 6 marks Bob along with Empty and makes Empty current. Dropping Friends has to remove
// Bob from the marks at once, even without a rebuild, since his item is gone with the group.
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
    // Four rows above Empty went, so the current row is now 6 - 4 = 2: it follows the item, not
    // the number.
    EXPECT_EQ(model.GetCurSel(), 2);
}

// A presence change while only online persons are listed: the person's row comes or goes in its
// place (none under a closed group), and the current and marked rows stay on their items; a batch
// of changes makes the rows once at its end. Every step's rows are checked against a rebuild.
TEST_F(BuddyList, APresenceChangeMovesOnlyItsOwnRowAndTheCurrentRowStaysOnItsItem)
{
    owner.showAll = false;
    model.Rebuild();
    // Offline Bob and Dan have no rows here, which leaves Friends 0, Ann 1, Cat 2, Work 3 and
    // Empty 4.
    model.SetCurSel(3, false); // Work
    model.ToggleMark(4);       // Empty: Work and Empty marked, Empty current
    // The steps build on each other: each starts from the rows, online states and open groups the
    // step before left, so they can't be reordered or run alone.
    struct Step
    {
        const char* what;
        std::function<void()> change;
        Names rows;
        const char* current;
    } steps[] = {
        {"Bob comes online", [&] { bob->SetOnline(true); model.NodeChanged(*bob); },
         {"Friends", "Ann", "Bob", "Cat", "Work", "Empty"}, "Empty"},
        {"Ann goes offline", [&] { ann->SetOnline(false); model.NodeChanged(*ann); },
         {"Friends", "Bob", "Cat", "Work", "Empty"}, "Empty"},
        {"Dan comes online, the last row of his group", [&] { dan->SetOnline(true); model.NodeChanged(*dan); },
         {"Friends", "Bob", "Cat", "Work", "Dan", "Empty"}, "Empty"},
        {"a change that moves nothing", [&] { dan->SetNumber(9); model.NodeChanged(*dan); },
         {"Friends", "Bob", "Cat", "Work", "Dan", "Empty"}, "Empty"},
        {"Friends closed, then Ann online under it",
         [&] {
             // Toggling makes Friends current, so Empty is selected again for the check after the
             // step. With Friends closed the rows are Friends, Work, Dan, Empty, which puts Empty
             // at 3.
             model.ToggleOpen(0);
             model.SetCurSel(3, false); // Empty
             ann->SetOnline(true);
             model.NodeChanged(*ann);
         },
         {"Friends", "Work", "Dan", "Empty"}, "Empty"},
        {"a batch: Friends opened, Cat and Dan offline",
         [&] {
             // Opening Friends brings back Ann, Bob and Cat, seven rows in total with Empty at 6.
             // The selection is made before the batch starts, while row numbers and items still
             // agree.
             model.ToggleOpen(0);
             model.SetCurSel(6, false); // Empty
             model.BeginChanges();
             cat->SetOnline(false);
             model.NodeChanged(*cat);
             dan->SetOnline(false);
             model.NodeChanged(*dan);
             // Cat and Dan are offline already but keep their rows until EndChanges, which then
             // leaves five.
             EXPECT_EQ(Rows().size(), 7u) << "no rows made inside the batch";
             model.EndChanges();
         },
         {"Friends", "Ann", "Bob", "Work", "Empty"}, "Empty"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        EXPECT_EQ(Rows(), step.rows);
        // Stops the test here if no row is current, since the next line reads through the pointer.
        ASSERT_NE(model.GetItem(model.GetCurSel()), nullptr);
        EXPECT_EQ(model.GetItem(model.GetCurSel())->GetNode()->GetName(), step.current);
        // The rows made by the single change are checked first and only then rebuilt; the rebuild
        // must alter neither the rows nor the current index.
        const int current = model.GetCurSel();
        model.Rebuild();
        EXPECT_EQ(Rows(), step.rows) << "as a rebuild makes them";
        EXPECT_EQ(model.GetCurSel(), current);
    }
    // Work and Empty were marked at the start; the plain selections inside the two closure steps
    // removed those marks.
    EXPECT_EQ(MarkedRows(), std::vector<int>{}) << "the clicks since cleared the marks";
}

// Friends: Ann, Bob, Cat; Work: Dan, Eve, Fay; Empty. The owner moves as the panel does: the
// node into its new place, then the item dropped and inserted again.
struct MouseScene : ListScene
{
    // Eve goes in after Dan, and Fay after whichever child now follows Dan, which is Eve. The base
    // constructor has already filled the model, so its items are dropped and added anew to take in
    // the two new persons; the nodes are not touched by that.
    MouseScene()
    {
        Add(*work, "Eve", false, dan);
        Add(*work, "Fay", false, dan->GetParent()->GetNextChild(dan));
        model.DeleteAllItems(false);
        root.ForEachNode([this](CBuddyNode& node) { model.AddItem(node, false, false); });
        model.Rebuild();
        // The callback holds a pointer to this scene, so a scene must stay where it was built.
        owner.moved = [this](CBuddyNode& person, CBuddyNode& target) {
            // A group as target takes the person as its last child; a person as target gives its
            // own group and the place right after itself.
            CBuddyNode* group = target.GetType() == 1 ? &target : target.GetParent();
            // Holds the node between the two parents. Without an owner here the person would be
            // gone before AddChild and the item calls below.
            auto node = person.GetParent()->RemoveChild(&person);
            group->AddChild(node, target.GetType() == 1 ? nullptr : &target);
            model.RemoveItem(person, false);
            model.AddItem(person, true, false);
        };
    }

    // Presses, moves and releases as one gesture. The row passed along names the target, while the
    // pixels measure how far the pointer went. From 3 to 7 the press is at (30, 50), the move at
    // (35, 70) and the release at (35, 110), with rows taken as 15 high.
    void Drag(int from, int to, int dx = 5, int dy = 20)
    {
        model.ButtonDown(from, 30, from * 15 + 5, false, false, false);
        model.PointerMoved(to, 30 + dx, from * 15 + 5 + dy);
        model.ButtonUp(to, 30 + dx, to * 15 + 5, false, false);
    }
};

class BuddyListMouse : public ::testing::Test, public MouseScene
{
};

// The drag cursor needs at least 4 pixels in both directions, whatever the sign: (4, 3) and (3,
// 30) show none, (4, 4) and (-4, -4) do. Releasing on the pressed row counts as one click either
// way, so a shown cursor alone does not make a move.
TEST_F(BuddyListMouse, ShortDragsShowNoDragCursorAndAReleaseOnTheSameRowIsAClick)
{
    struct Case
    {
        int dx, dy;
        bool dragCursor;
    };
    const Case cases[] = {{0, 0, false}, {3, 3, false},  {4, 3, false}, {3, 30, false},
                          {4, 4, true},  {-4, -4, true}, {10, 30, true}};
    for (const auto& c : cases) {
        owner.calls.clear();
        model.ButtonDown(2, 30, 35, false, false, false);
        model.PointerMoved(2, 30 + c.dx, 35 + c.dy);
        EXPECT_EQ(model.IsDragCursorShown(), c.dragCursor) << c.dx << "," << c.dy;
        model.ButtonUp(2, 30 + c.dx, 35 + c.dy, false, false);
        EXPECT_EQ(owner.calls, std::vector<std::string>{"Clicked"}) << c.dx << "," << c.dy;
        EXPECT_EQ(model.GetCurSel(), 2);
        EXPECT_FALSE(model.IsCaptured());
    }
}

// Dragging 1 onto 6 puts Ann behind Eve, and 1 onto 4 puts her last in Work because row 4 is the
// group itself. Targets above the person work the same way: 7 onto 2 puts Fay right behind Bob.
TEST_F(BuddyListMouse, APersonDroppedOnARowLandsRightAfterThatRowsNode)
{
    struct Case
    {
        int from, to;
        Names rows;
    };
    const Case cases[] = {
        {3, 7, {"Friends", "Ann", "Bob", "Work", "Dan", "Eve", "Fay", "Cat", "Empty"}},
        {1, 6, {"Friends", "Bob", "Cat", "Work", "Dan", "Eve", "Ann", "Fay", "Empty"}},
        {7, 2, {"Friends", "Ann", "Bob", "Fay", "Cat", "Work", "Dan", "Eve", "Empty"}},
        {1, 4, {"Friends", "Bob", "Cat", "Work", "Dan", "Eve", "Fay", "Ann", "Empty"}},
        {1, 3, {"Friends", "Bob", "Cat", "Ann", "Work", "Dan", "Eve", "Fay", "Empty"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " onto " + std::to_string(c.to));
        // A new scene for each case, hiding the fixture's own, because a move changes the order
        // that the row numbers of the next case rely on.
        MouseScene scene;
        // Taken before the drag: the case's row numbers refer to the old order, and the owner's
        // recorded call is checked against these names.
        std::vector<std::string> before = scene.Rows();
        scene.Drag(c.from, c.to);
        EXPECT_EQ(scene.Rows(), c.rows);
        ASSERT_FALSE(scene.owner.calls.empty());
        EXPECT_EQ(scene.owner.calls.back(), "MovePerson " + before[c.from] + " " + before[c.to]);
    }
}

// A group is dragged once downwards onto a person and once upwards. The search from position 0
// finds the text only at the start of a call, so other calls, such as clicks, are allowed.
TEST_F(BuddyListMouse, ADraggedGroupMovesNothing)
{
    Drag(0, 5);
    Drag(4, 2);
    EXPECT_EQ(Rows(), (Names{"Friends", "Ann", "Bob", "Cat", "Work", "Dan", "Eve", "Fay", "Empty"}));
    for (const auto& call : owner.calls)
        EXPECT_EQ(call.rfind("MovePerson", 0), std::string::npos) << call;
}

// Covers dragging out of the list. The chosen persons are the marked ones, or the current one, or
// the persons of a current group, and each is offered in row order. If nobody is taken, the owner
// is told once, after the offers.
TEST_F(BuddyListMouse, DropsOnAnotherWindowOfferEveryChosenPerson)
{
    struct Case
    {
        const char* name;
        std::vector<int> ctrlClicks; // after a plain press on the first
        bool dropTarget;
        bool taken;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"the current person, nobody takes it", {1}, true, false, {"DropPerson Ann", "ShowNobodyInvited"}},
        {"taken", {1}, true, true, {"DropPerson Ann"}},
        {"a group offers its persons",
         {4},
         true,
         true,
         {"DropPerson Dan", "DropPerson Eve", "DropPerson Fay"}},
        {"marked persons", {1, 3}, true, true, {"DropPerson Ann", "DropPerson Cat"}},
        {"not a drop target", {1}, false, false, {}},
    };
    for (const auto& c : cases) {
        // The first row is a plain selection and the others are Ctrl clicks. For {1, 3} this marks
        // Ann and Cat with Cat current, and the press on her marked row below must leave both
        // marks in place.
        model.SetCurSel(c.ctrlClicks[0], false);
        for (size_t i = 1; i < c.ctrlClicks.size(); ++i)
            model.ToggleMark(c.ctrlClicks[i]);
        owner.dropTaken = c.taken;
        // Cleared after the selecting, so that the comparison sees nothing but the calls of the
        // drag.
        owner.calls.clear();
        int row = model.GetCurSel();
        model.ButtonDown(row, 30, 20, false, false, false);
        model.PointerMovedOutside(300, 300, c.dropTarget);
        // Outside the list the cursor depends on whether the window below accepts drops, not just
        // on the distance moved.
        EXPECT_EQ(model.IsDragCursorShown(), c.dropTarget) << c.name;
        model.ButtonUpOutside(c.dropTarget);
        EXPECT_EQ(owner.calls, c.calls) << c.name;
        EXPECT_FALSE(model.IsCaptured()) << c.name;
    }
}

// Bob's double click reports him as not online, Ann's starts a message, and row 99 does nothing.
// Dropped text counts from "to:" on: without it nothing is called, and with nothing behind it the
// owner gets an empty name.
TEST_F(BuddyListMouse, DoubleClicksAndDroppedText)
{
    model.DoubleClick(2); // Bob, offline
    model.DoubleClick(1); // Ann, online
    model.DoubleClick(99);
    model.RightButtonDown(3, 5, 5);
    model.TextDropped("hello to:Ann");
    model.TextDropped("hello Ann");
    model.TextDropped("to:");
    EXPECT_EQ(owner.calls,
              (std::vector<std::string>{"ShowNotOnline Bob", "SendMessageTo Ann", "ShowContextMenu 3",
                                        "AddDroppedPerson Ann", "AddDroppedPerson "}));
    // On a group a double click opens or closes it and makes no call to the owner that the earlier
    // comparison would have to include.
    model.DoubleClick(4); // Work closes
    EXPECT_FALSE(work->IsOpen());
    EXPECT_EQ(Rows(), (Names{"Friends", "Ann", "Bob", "Cat", "Work", "Empty"}));
    model.DoubleClick(4);
    EXPECT_TRUE(work->IsOpen());
}

// One open group and 19 persons make 20 rows; with room for 8 the last possible first row is 20 -
// 8 = 12.
TEST(TreeListScrolling, TwentyRowsWithRoomForEightScrollTwelve)
{
    RecordingOwner owner;
    CBuddyListModel model(owner);
    CBuddyNode root;
    auto group = std::make_unique<CBuddyNode>("G", "G", true, true);
    CBuddyNode* g = group.get();
    root.AddChild(group);
    model.AddItem(*g, false, true);
    for (int i = 1; i < 20; ++i) {
        auto person =
            std::make_unique<CBuddyNode>("P" + std::to_string(i), "p" + std::to_string(i), false, false);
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
    // The scroll position carries over from case to case. Row 15 lies below rows 0 to 7, so the
    // list moves just far enough to show it last: 15 - 8 + 1 = 8. Row 12 is visible from 12 and
    // moves nothing, row 2 lies above and becomes the first row, 9 is still visible, and 10 moves
    // the list on by one to 3.
    const Case cases[] = {{5, 0}, {15, 8}, {19, 12}, {12, 12}, {2, 2}, {9, 2}, {10, 3}};
    for (const auto& c : cases) {
        model.SetCurSel(c.row, /*scroll=*/true);
        EXPECT_EQ(model.GetFirstRow(), c.firstRow) << c.row;
    }
    // A position past the end is cut to the range. When more rows fit than exist, the range
    // becomes 0 and the first row is pulled back with it.
    model.SetFirstRow(40);
    EXPECT_EQ(model.GetFirstRow(), 12);
    model.SetRowsThatFit(30);
    EXPECT_EQ(model.GetVerticalRange(), 0);
    EXPECT_EQ(model.GetFirstRow(), 0);
}

} // namespace
