// The frame's side of conferences over a small buddy tree: who the Conference command and drops
// invite, when the command is offered, how a conference is started or invited into, and the order
// in which drop targets are asked.

#include "buddylist/conference/windows/FrameConferences.h"

#include "buddylist/conference/windows/ConferenceInvitees.h"
#include "buddylist/conference/windows/IConferenceHome.h"
#include "buddylist/core/CBuddyNode.h"
#include "buddylist/core/CSettings.h"
#include "platform/base/Clock.h"
#include "platform/controls/MessageBox.h"
#include "tests/buddylist/conference/windows/ConfTestDoubles.h"

#include <gtest/gtest.h>

namespace {

// Friends: Ann (online, 11), Bob (offline, 12), Cid (online, 13); Work: Dee (offline, 14).
class BuddyTree
{
public:
    // The order of creation matters: results taken from a group come in the order of its children,
    // so tests expect Ann before Cid.
    BuddyTree()
    {
        friends = Group("Friends");
        ann = Person(friends, "Ann", "ann@x", 11, true);
        bob = Person(friends, "Bob", "bob@x", 12, false);
        cid = Person(friends, "Cid", "cid@x", 13, true);
        work = Group("Work");
        dee = Person(work, "Dee", "dee@x", 14, false);
    }
    CBuddyNode* Group(const std::string& name)
    {
        auto node = std::make_unique<CBuddyNode>(name, name, true, true);
        // The raw pointer is taken before AddChild, which is given the unique_ptr itself, by
        // reference, and can take the node out of it.
        CBuddyNode* group = node.get();
        EXPECT_TRUE(root.AddChild(node));
        return group;
    }
    CBuddyNode* Person(CBuddyNode* group, const std::string& name, const std::string& member, uint32_t number,
                       bool online)
    {
        // Groups and persons differ in the third argument, true for a group. A person also gets a
        // member name with an at sign, while a group's member name is just its own name.
        auto node = std::make_unique<CBuddyNode>(name, member, false, true);
        CBuddyNode* person = node.get();
        person->SetNumber(number);
        person->SetOnline(online);
        EXPECT_TRUE(group->AddChild(node));
        return person;
    }

    CBuddyNode root;
    // Not owning: these point into the tree below `root` and are good only as long as this object
    // lives.
    CBuddyNode *friends, *ann, *bob, *cid, *work, *dee;
};

// Answers from its fields and records just SetActive. The other actions are empty, so a test can't
// tell from `calls` whether they happened.
struct FakeHome : IConferenceHome
{
    bool serviceUp = true;
    CSettings settings;
    const CBuddyNode* current = nullptr;
    std::vector<const CBuddyNode*> marked;
    bool canMessage = false;
    std::vector<std::string> calls;

    bool IsServiceUp() override { return serviceUp; }
    CSettings& Settings() override { return settings; }
    void SetActive() override { calls.push_back("active"); }
    void ResetIdleCount() override {}
    void BringForward() override {}
    void SendMessageTo(uint32_t, const std::string&, const std::string&) override {}
    void AddPersonOrGroup(const std::string&) override {}
    const CBuddyNode* CurrentNode() override { return current; }
    std::vector<const CBuddyNode*> MarkedNodes() override { return marked; }
    bool CanMessage() override { return canMessage; }
};

TEST(ConferenceInviteesTest, TheOnlinePersonsOfTheChosenEntries)
{
    BuddyTree t;
    const auto names = [](const std::vector<const CBuddyNode*>& nodes) {
        std::vector<std::string> out;
        for (const CBuddyNode* node : nodes)
            out.push_back(node->GetName());
        return out;
    };
    // Ann is named directly, Bob is offline, and the group Work holds only Dee, who is offline
    // too, so Ann alone remains.
    EXPECT_EQ(names(OnlinePersonsOf({t.ann, t.bob, t.work})), std::vector<std::string>{"Ann"});
    // A group stands for the people in it: Friends gives Ann and Cid and skips Bob.
    EXPECT_EQ(names(OnlinePersonsOf({t.friends, t.dee})), (std::vector<std::string>{"Ann", "Cid"}));
    EXPECT_TRUE(OnlinePersonsOf({t.bob, t.work}).empty());
}

TEST(ConferenceInviteesTest, TheCommandIsOfferedForSomeoneOnlineWhileTheServiceIsUp)
{
    BuddyTree t;
    struct Case
    {
        const char* how;
        bool serviceUp;
        const CBuddyNode* current;
        bool canMessage;
        std::vector<const CBuddyNode*> marked;
        bool enabled;
    };
    // Two ways lead to an enabled command while the service is up: a current entry that can be
    // messaged and has an at sign in its member name, or at least one person online among the
    // marked entries, directly or through a group. The cases without marks test the first way, and
    // those with marks switch `canMessage` off to test the second.
    const Case cases[] = {
        {"the current person can be messaged", true, t.ann, true, {}, true},
        {"service down", false, t.ann, true, {}, false},
        {"no current entry", true, nullptr, true, {}, false},
        {"a group's member name has no at sign", true, t.friends, true, {}, false},
        {"a marked person online", true, t.bob, false, {t.bob, t.cid}, true},
        {"marked people all offline", true, t.bob, false, {t.bob, t.dee}, false},
        {"a marked group with someone online", true, t.bob, false, {t.friends}, true},
        {"an offline person alone", true, t.bob, false, {}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConferenceCommandEnabled({c.serviceUp, c.current, c.canMessage, c.marked}), c.enabled)
            << c.how;
}

class FrameConferencesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The nickname is what the expected "Joe's conference" is built from, and the message is
        // the text used when no dialog asks for one.
        home.settings.SetInviteNickName("Joe");
        home.settings.SetInviteMsg("Join me");
        conferences.SetClient(&client);
        RecordBoxes(boxes);
    }
    void TearDown() override { win::SetMessageBoxScript(nullptr); }

    BuddyTree tree;
    FakeHome home;
    RecordingConfClient client;
    // Built from `home`, so it is declared after it. The client is handed over separately in SetUp
    // and can be exchanged or set to null during a test.
    FrameConferences conferences{home};
    std::vector<std::string> boxes;
};

TEST_F(FrameConferencesTest, TheCommandInvitesTheMarkedPeopleOnlineThroughTheDialog)
{
    home.current = tree.bob;
    // Expands to Ann, then Ann and Cid out of Friends, with Bob dropped as offline both times. The
    // client records Ann once, as its double turns down a member number it already has.
    home.marked = {tree.ann, tree.bob, tree.friends};
    conferences.StartConference();
    EXPECT_EQ(client.calls, (std::vector<std::string>{"pending 11 Ann", "pending 13 Cid",
                                                      "open invite Joe's conference 0 filled"}));
    // Ann again from her group: refused by the client, listed all the same.
    EXPECT_EQ(conferences.GetInvitees(), (std::vector<std::string>{"Ann", "Ann", "Cid"}));

    // Only offline people marked: nobody invited, the dialog still opens.
    client.calls.clear();
    // The double remembers accepted members here as well as in `calls`, so both are emptied before
    // the second round.
    client.pending.clear();
    home.marked = {tree.bob, tree.dee};
    conferences.StartConference();
    EXPECT_EQ(client.calls, std::vector<std::string>{"open invite Joe's conference 0 filled"});
    EXPECT_TRUE(conferences.GetInvitees().empty());
}

TEST_F(FrameConferencesTest, WithoutTheDialogAConferenceStartsAtOnceUnderATimeStampedName)
{
    // With the dialog switched off, the stored message is used, and with nothing marked the
    // current person, Ann, is the one invited.
    home.settings.SetShowInviteMsg(0);
    home.settings.SetInvisible(1);
    home.current = tree.ann;
    {
        // The name is stamped when StartConference runs, so the virtual time must cover that call:
        // 9:05:07 becomes "090507", followed by a newline and the title.
        LocalTimeAt at(9, 5, 7);
        conferences.StartConference();
    }
    EXPECT_EQ(client.calls, (std::vector<std::string>{"pending 11 Ann", "join new 090507\nJoe's conference 1",
                                                      "message Join me"}));
    EXPECT_EQ(home.calls, std::vector<std::string>{"active"}) << "away members come back first";
}

TEST_F(FrameConferencesTest, NothingStartsWhileTheConferenceServiceIsDown)
{
    home.current = tree.ann;
    const std::string down = "Conference service is temporarily unavailable. Please try again in 2 minutes.";
    // `home.serviceUp` stays true here, so the refusal comes from the client's state.
    client.serviceUp = false;
    conferences.StartConference();
    // Having no client at all is reported with the same box as a client whose service is down.
    conferences.SetClient(nullptr);
    conferences.StartConference();
    EXPECT_EQ(boxes, (std::vector<std::string>{down, down}));
    EXPECT_TRUE(client.calls.empty());
}

TEST_F(FrameConferencesTest, InvitingIntoAConferenceSendsEveryPendingInvitee)
{
    // Filled directly, so that no "pending" call appears in the list. Each number is handed over
    // as an invitee first, then one invitation goes to conference 77, and the pending list is
    // cleared last, once nothing needs it any more.
    client.pending = {{11, ""}, {13, ""}};
    conferences.InviteToConference(77, "Come in");
    EXPECT_EQ(client.calls, (std::vector<std::string>{"invitee 11", "invitee 13", "invite 77 Come in",
                                                      "message Come in", "clear pending"}));
}

// Hits or misses as the test says, whatever the point, and accepts each person dropped, offline
// ones too.
struct FixedTarget : IPersonDropTarget
{
    bool hit = false;
    std::vector<std::string> dropped;
    bool HitTest(int, int) override { return hit; }
    bool Drop(CBuddyNode& person) override
    {
        dropped.push_back(person.GetName());
        return true;
    }
};

TEST_F(FrameConferencesTest, DropsOnAConferenceInviteOnlinePeopleAndOtherTargetsComeFirst)
{
    // No target under the point: accepted, nothing done.
    EXPECT_FALSE(conferences.HitTestDropTarget(5, 5));
    EXPECT_TRUE(conferences.DropPerson(tree.bob));

    client.dropTargetHit = true;
    // DropPerson takes no point: it acts on the target found by the hit test before it, so each
    // change of target below is followed by a new hit test.
    ASSERT_TRUE(conferences.HitTestDropTarget(5, 5));
    EXPECT_FALSE(conferences.DropPerson(tree.bob)) << "offline: refused";
    EXPECT_TRUE(conferences.DropPerson(tree.ann));
    EXPECT_EQ(client.calls, std::vector<std::string>{"pending 11 Ann"});

    FixedTarget whoCanSeeMe;
    conferences.AddDropTargetFirst(whoCanSeeMe);
    // The client would still report a hit at this point, so both targets claim it and the order
    // decides. Bob, refused a moment ago for being offline, is now accepted, which shows that the
    // added target got him.
    whoCanSeeMe.hit = true;
    ASSERT_TRUE(conferences.HitTestDropTarget(5, 5));
    EXPECT_TRUE(conferences.DropPerson(tree.bob));
    EXPECT_EQ(whoCanSeeMe.dropped, std::vector<std::string>{"Bob"});
    // Still just Ann's entry: the conference was not offered Bob as well.
    EXPECT_EQ(client.calls.size(), 1u);
}

} // namespace
