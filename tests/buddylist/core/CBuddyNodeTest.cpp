/*
 * Works on CBuddyNode trees directly: a root, groups below it and persons below those. Tests start
 * from SmallTree, where the root owns the nodes and the raw pointers merely name them, so a
 * pointer must not be used once its node is deleted. After adding, renaming, moving and removing,
 * the tests check three things that have to stay in step: the order of children, the root's index
 * of persons by member, and the online state a new person takes from another of the same member.
 */
#include "buddylist/core/CBuddyNode.h"

#include "buddylist/core/CNameList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The name doubles as the member name, which is why FindByMember finds groups too.
std::unique_ptr<CBuddyNode> Group(const std::string& name)
{
    return std::make_unique<CBuddyNode>(name, name, true, true);
}

std::unique_ptr<CBuddyNode> Person(const std::string& name, const std::string& member)
{
    return std::make_unique<CBuddyNode>(name, member, false, false);
}

// The raw pointer is read first, because AddChild empties child on success. On refusal child still
// owns the node and destroys it on return, so null is returned instead of a pointer to a dead
// node.
CBuddyNode* Add(CBuddyNode& parent, std::unique_ptr<CBuddyNode> child, CBuddyNode* after = nullptr)
{
    CBuddyNode* raw = child.get();
    return parent.AddChild(child, after) ? raw : nullptr;
}

// Friends: Joe (joesmith, online 42), Ann; Work: (empty)
struct SmallTree
{
    SmallTree()
    {
        friends = Add(root, Group("Friends"));
        work = Add(root, Group("Work"));
        joe = Add(*friends, Person("Joe", "Joe Smith"));
        ann = Add(*friends, Person("Ann", "ann"));
        // Joe is the one person with a state, so an online flag or a 42 found on another node must
        // have been taken from him.
        joe->SetOnline(true);
        joe->SetNumber(42);
    }

    // Takes the parent as an argument, so it lists the persons of a group as well as the groups of
    // the root, in the order the tree keeps.
    static std::vector<std::string> Names(const CBuddyNode& parent)
    {
        std::vector<std::string> names;
        for (CBuddyNode* c = parent.GetFirstChild(); c; c = parent.GetNextChild(c))
            names.push_back(c->GetName());
        return names;
    }

    CBuddyNode root;
    CBuddyNode* friends = nullptr;
    CBuddyNode* work = nullptr;
    CBuddyNode* joe = nullptr;
    CBuddyNode* ann = nullptr;
};

// Being a SmallTree lets the tests say root or joe directly, while SmallTree alone can still be
// built afresh for each case of a table.
class BuddyTree : public ::testing::Test, public SmallTree
{
};

TEST_F(BuddyTree, AddChildFollowsItsRules)
{
    struct Case
    {
        const char* what;
        // A function and not a pointer, since the case's tree does not exist yet when the table is
        // built; the same goes for after.
        std::function<CBuddyNode*(SmallTree&)> parent;
        // Makes the node on demand: a unique_ptr can't be copied out of the braces that fill the
        // vector.
        std::unique_ptr<CBuddyNode> (*make)();
        std::function<CBuddyNode*(SmallTree&)> after;
        bool taken;
        std::vector<std::string> friends;
        std::vector<std::string> rootNames;
    };
    auto none = [](SmallTree&) -> CBuddyNode* { return nullptr; };
    // Member names are compared without regard to case and within one kind, so ANN is refused
    // beside ann, but a person friends is taken into the group Friends. A node given as after that
    // is no child of the parent is no error: Bo, placed after Work, ends up behind Ann.
    const std::vector<Case> cases = {
        {"no children under a person",
         [](SmallTree& t) { return t.joe; },
         [] { return Person("X", "x"); },
         none,
         false,
         {"Joe", "Ann"},
         {"Friends", "Work"}},
        {"no group under a group",
         [](SmallTree& t) { return t.friends; },
         [] { return Group("Sub"); },
         none,
         false,
         {"Joe", "Ann"},
         {"Friends", "Work"}},
        {"same member in one group, other case",
         [](SmallTree& t) { return t.friends; },
         [] { return Person("Again", "ANN"); },
         none,
         false,
         {"Joe", "Ann"},
         {"Friends", "Work"}},
        {"same group name, other case",
         [](SmallTree& t) { return &t.root; },
         [] { return Group("WORK"); },
         none,
         false,
         {"Joe", "Ann"},
         {"Friends", "Work"}},
        {"a group and a person may share a key",
         [](SmallTree& t) { return t.friends; },
         [] { return Person("F", "friends"); },
         none,
         true,
         {"Joe", "Ann", "F"},
         {"Friends", "Work"}},
        {"after a given node",
         [](SmallTree& t) { return t.friends; },
         [] { return Person("Bo", "bo"); },
         [](SmallTree& t) { return t.joe; },
         true,
         {"Joe", "Bo", "Ann"},
         {"Friends", "Work"}},
        {"after a node that is no child: at the end",
         [](SmallTree& t) { return t.friends; },
         [] { return Person("Bo", "bo"); },
         [](SmallTree& t) { return t.work; },
         true,
         {"Joe", "Ann", "Bo"},
         {"Friends", "Work"}},
        {"a group at the end of the root",
         [](SmallTree& t) { return &t.root; },
         [] { return Group("Club"); },
         none,
         true,
         {"Joe", "Ann"},
         {"Friends", "Work", "Club"}},
    };
    for (const auto& c : cases) {
        SmallTree tree;
        std::unique_ptr<CBuddyNode> child = c.make();
        EXPECT_EQ(c.parent(tree)->AddChild(child, c.after(tree)), c.taken) << c.what;
        EXPECT_EQ(child == nullptr, c.taken) << c.what << ": a refused child stays the caller's";
        // A refused node must come back untouched, without a parent it does not hang under.
        if (child) {
            EXPECT_EQ(child->GetParent(), nullptr) << c.what;
        }
        EXPECT_EQ(tree.Names(*tree.friends), c.friends) << c.what;
        EXPECT_EQ(tree.Names(tree.root), c.rootNames) << c.what;
    }
}

TEST_F(BuddyTree, APersonTakesTheStateOfTheFirstOfItsMember)
{
    // The two are matched by member, not by display name: "Joe Smith" and joesmith are the same.
    // Joey is online with 42 as soon as he is added, without a call to set it.
    CBuddyNode* again = Add(*work, Person("Joey", "joesmith"));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->IsOnline());
    EXPECT_EQ(again->GetNumber(), 42u);
    CBuddyNode* other = Add(*work, Person("Bo", "bo"));
    EXPECT_FALSE(other->IsOnline());
    EXPECT_EQ(other->GetNumber(), 0u);
}

TEST_F(BuddyTree, TheStateFollowsRenamesAndRemovals)
{
    // The renamed person must be filed anew: looked up under the old name he would still block
    // joesmith in Friends and hand on his number.
    joe->SetMemberName("Zed");
    EXPECT_EQ(Add(*friends, Person("Z", "ZED")), nullptr) << "the new member name is taken in its group";
    CBuddyNode* joeAgain = Add(*friends, Person("Joe again", "joesmith"));
    ASSERT_NE(joeAgain, nullptr) << "the old one is free";
    // Takes joesmith out again, so that no person of that member is left when the old name is
    // tried below.
    joeAgain->Delete();
    CBuddyNode* zed = Add(*work, Person("Zed", "zed"));
    ASSERT_NE(zed, nullptr);
    EXPECT_EQ(zed->GetNumber(), 42u) << "found under its new member name";
    EXPECT_EQ(Add(*work, Person("Joe", "joesmith"))->GetNumber(), 0u) << "and no longer under the old";

    // Both persons of zed have to go, as either could still hand on 42. The one in Friends is joe,
    // who is deleted along with his group, so joe and ann are not to be used from here on.
    zed->Delete();
    friends->Delete();
    EXPECT_EQ(Add(*work, Person("Zed again", "zed"))->GetNumber(), 0u) << "gone with its group";
}

// The root finds a member's persons (in any letter case) without a walk: the index follows adding,
// renaming, moving and removing.
TEST_F(BuddyTree, TheRootFindsAMembersPersonsThroughEveryChange)
{
    using Persons = std::vector<CBuddyNode*>;
    // Sorted by address before comparing, so the test does not depend on the order in which the
    // root returns the persons.
    auto sorted = [](Persons persons) {
        std::sort(persons.begin(), persons.end());
        return persons;
    };
    EXPECT_EQ(root.PersonsOfMember("JOESMITH"), Persons{joe});
    CBuddyNode* joey = Add(*work, Person("Joey", "joesmith"));
    EXPECT_EQ(sorted(root.PersonsOfMember("joesmith")), sorted({joe, joey}));
    joe->SetMemberName("zed");
    EXPECT_EQ(root.PersonsOfMember("joesmith"), Persons{joey});
    EXPECT_EQ(root.PersonsOfMember("Zed"), Persons{joe});
    // The caller owns the node now, which keeps joe valid between the two groups; being out of the
    // tree is enough to drop him from the index.
    std::unique_ptr<CBuddyNode> moving = friends->RemoveChild(joe);
    EXPECT_TRUE(root.PersonsOfMember("zed").empty()) << "out of the tree";
    ASSERT_TRUE(work->AddChild(moving));
    EXPECT_EQ(root.PersonsOfMember("zed"), Persons{joe});
    // Removes joey and the moved joe in one call, so the index has to lose both members, while Ann
    // in Friends stays.
    work->DeleteChildren();
    EXPECT_TRUE(root.PersonsOfMember("zed").empty());
    EXPECT_TRUE(root.PersonsOfMember("joesmith").empty());
    EXPECT_EQ(root.PersonsOfMember("ann"), Persons{ann});
}

// A group outside the tree, and the same group once the tree holds it, refuse a second person of
// one member.
TEST_F(BuddyTree, AGroupRefusesASecondPersonOfAMemberInOrOutsideTheTree)
{
    auto loose = Group("Loose");
    CBuddyNode* group = loose.get();
    ASSERT_NE(Add(*group, Person("Cy", "cy")), nullptr);
    EXPECT_EQ(Add(*group, Person("Cy again", "CY")), nullptr) << "outside the tree";
    // Cy enters the tree inside the group and not by a separate AddChild, and must be known as a
    // member there all the same.
    ASSERT_TRUE(root.AddChild(loose));
    EXPECT_EQ(Add(*group, Person("Cy again", "Cy")), nullptr) << "in the tree";
    EXPECT_NE(Add(*work, Person("Cy at work", "cy")), nullptr) << "another group may hold the member";
}

TEST_F(BuddyTree, RemoveAndDeleteUnlink)
{
    // Asking the wrong parent changes nothing: joe is still in Friends for the next line to take.
    EXPECT_EQ(work->RemoveChild(joe), nullptr) << "not a child there";
    std::unique_ptr<CBuddyNode> taken = friends->RemoveChild(joe);
    ASSERT_EQ(taken.get(), joe);
    EXPECT_EQ(joe->GetParent(), nullptr);
    EXPECT_EQ(Names(*friends), (std::vector<std::string>{"Ann"}));
    taken->Delete(); // no parent: nothing
    ann->Delete();
    EXPECT_EQ(friends->GetChildCount(), 0u);
    friends->Delete();
    EXPECT_EQ(Names(root), (std::vector<std::string>{"Work"}));
}

TEST_F(BuddyTree, SearchesByKind)
{
    // Gives a person the same member name as the group Friends, so that the kind alone decides
    // between them; with AnyKind the group is found.
    Add(*work, Person("Friends pal", "friends"));
    struct Case
    {
        bool byMember;
        const char* text;
        CBuddyNode::Kind kind;
        std::string found;
    };
    const std::vector<Case> cases = {
        {true, "FRIENDS", CBuddyNode::AnyKind, "G Friends"},
        {true, "friends", CBuddyNode::PersonKind, "B Friends pal"},
        {true, "work", CBuddyNode::GroupKind, "G Work"},
        {true, "JoeSmith", CBuddyNode::PersonKind, "B Joe"},
        {true, "joesmith", CBuddyNode::GroupKind, "none"},
        {false, "ann", CBuddyNode::AnyKind, "B Ann"},
        {false, "ann", CBuddyNode::GroupKind, "none"},
        {false, "work", CBuddyNode::GroupKind, "G Work"},
    };
    for (const auto& c : cases) {
        CBuddyNode* node = c.byMember ? root.FindByMember(c.text, c.kind) : root.FindByName(c.text, c.kind);
        const std::string found = node ? (node->GetType() ? "G " : "B ") + node->GetName() : "none";
        EXPECT_EQ(found, c.found) << c.text << " kind " << c.kind;
    }
    // Joe hangs under Friends, outside the part of the tree that begins at Work.
    EXPECT_EQ(work->FindByMember("joesmith", CBuddyNode::AnyKind), nullptr) << "searches start at the node";
}

TEST_F(BuddyTree, CountsCollectsAndClears)
{
    Add(*work, Person("Joey", "joesmith"));
    // Joe in Friends and Joey in Work are the same member, which makes two groups.
    EXPECT_EQ(root.CountGroupsWithMember("JOESMITH"), 2);
    EXPECT_EQ(root.CountGroupsWithMember("ann"), 1);
    EXPECT_EQ(root.CountGroupsWithMember("nobody"), 0);
    // Asked of a group instead of the root, the count is -1, which keeps it apart from the 0 for a
    // member nobody has.
    EXPECT_EQ(friends->CountGroupsWithMember("ann"), -1);

    ann->SetListed(true);
    CNameList all;
    // With false all persons are collected, with true those marked as listed. The person's number
    // becomes the tag of the name, and Joe and Joey give one entry.
    root.CollectMembers(all, false);
    CNameList listed;
    root.CollectMembers(listed, true);
    std::string name;
    uint32_t number = 0;
    all.Reset();
    ASSERT_EQ(all.GetCount(), 2) << "each member once";
    all.GetCurrent(name);
    all.GetCurrentTag(number);
    EXPECT_EQ(name, "joesmith");
    EXPECT_EQ(number, 42u);
    ASSERT_EQ(listed.GetCount(), 1);
    listed.GetCurrent(name);
    EXPECT_EQ(name, "ann");
    CNameList held;
    // Tags unlike the persons' numbers show whether an entry was replaced: joesmith must keep 8
    // and not take Joe's 42.
    held.Add("ann", 7, false);
    held.Add("joesmith", 8, false);
    root.CollectMembers(held, false);
    held.Reset();
    ASSERT_EQ(held.GetCount(), 2) << "no name the list held already is added again, the last one included";
    held.GetCurrentTag(number);
    EXPECT_EQ(number, 7u);
    held.MoveNext();
    held.GetCurrent(name);
    held.GetCurrentTag(number);
    EXPECT_EQ(name, "joesmith");
    EXPECT_EQ(number, 8u);

    EXPECT_TRUE(friends->HasOnlinePerson());
    EXPECT_FALSE(joe->HasOnlinePerson()) << "a person has no persons";
    // Clears the online flag of the persons in the whole tree, here Joe and Joey, and leaves their
    // numbers alone.
    root.ClearOnline();
    EXPECT_FALSE(friends->HasOnlinePerson());
    EXPECT_FALSE(joe->IsOnline());
    EXPECT_EQ(joe->GetNumber(), 42u) << "numbers stay";
}

} // namespace
