// kesto signed on as joe to the test server's buddy-list service, with the buddy manager and its
// protocol client on the service link; bob is a member the service plays.

#include "server/wire/HexText.h"
#include "server/wire/WireWriter.h"
#include "tests/buddylist/presence/PresenceKit.h"

using namespace buddytest;
using presencetest::PresencePanel;

namespace {

// Changes the buddy tree and the visibility through the manager and checks the exact requests that
// reach the test server, or plays bob on the server and checks the nodes and what the panel is
// told. Group and Person build the tree, SignOn sends it as the full state, and RequestsUpToMark
// returns what was sent since its last call. Tests that care about later requests call it once
// after signing on, to drop the full state.
class PresenceServerTest : public presencetest::KestoServerTest
{
protected:
    CBuddyNode* Group(const std::string& name)
    {
        auto node = std::make_unique<CBuddyNode>(name, name, true, true);
        // Taken before AddNode, since the tree owns the node afterwards; the pointer is good until
        // the node is removed.
        CBuddyNode* group = node.get();
        EXPECT_TRUE(manager.AddNode(node, nullptr, nullptr));
        return group;
    }
    CBuddyNode* Person(CBuddyNode* group, const std::string& name, const std::string& member)
    {
        auto node = std::make_unique<CBuddyNode>(name, member, false, false);
        CBuddyNode* person = node.get();
        EXPECT_TRUE(manager.AddNode(node, group, nullptr));
        return person;
    }
    // As the frame does once the sign-on is through: the full state goes out.
    void SignOn()
    {
        KestoServerTest::SignOn();
        manager.SendFullState();
    }
    // The requests joe sent the service, as "code hex-body"; a 'V' sent last marks the end of
    // what went before it.
    std::vector<std::string> RequestsUpToMark()
    {
        // Sends the 'V' 01 that serves as the mark. It also makes the member visible again, so a
        // test about hiding has to hide once more after each call.
        manager.SetHidden(false);
        std::vector<std::string> out;
        Until([&] {
            // The server returns all its requests at every poll, so the list is built anew each
            // time.
            out.clear();
            for (const auto& r : places->model()->serviceRequests())
                if (r.serviceId == presencetest::kBuddyService)
                    out.push_back(std::string(1, static_cast<char>(r.kind)) + " " + zxserver::hexText(r.data));
            // The size check keeps the mark of an earlier call from being taken for the new one.
            return out.size() > seenRequests && out.back() == "V 01";
        });
        EXPECT_FALSE(out.empty());
        if (!out.empty())
            out.pop_back();
        out.erase(out.begin(), out.begin() + static_cast<long>(std::min(seenRequests, out.size())));
        // The extra one is the mark removed above. If the first call finds S and V, it returns S
        // and the count becomes 2; the next one finds S, V, R, V, drops the mark and the first
        // two, returns R and makes it 4.
        seenRequests += out.size() + 1;
        return out;
    }

    size_t seenRequests = 0;
};

TEST_F(PresenceServerTest, WatchedMembersGoOnlineAndOfflineInEveryGroupOnce)
{
    CBuddyNode* friends = Group("Friends");
    CBuddyNode* work = Group("Work");
    CBuddyNode* bob = Person(friends, "Bob", "bob");
    Person(friends, "Ann", "ann");
    // The same member a second time under another name: the watch list below holds bob once, with
    // a count of 2 for bob and ann.
    CBuddyNode* bobby = Person(work, "Bobby", "bob");
    SignOn();
    // 'S': first 1, visible 1, the watch list, block flag 1 (mode 0), an empty list.
    EXPECT_EQ(RequestsUpToMark(),
              std::vector<std::string>{"S " + zxserver::hexText(zxserver::hexBytes(
                                                  "00 00 00 01 01 00 02 00 03 'bob' 00 03 'ann' 01 00 00"))});
    // Its answer 'u' names both offline.
    ASSERT_TRUE(Until([&] { return panel.told.size() == 2; }));
    panel.told.clear();

    places->model()->buddyList().play("bob", 7);
    ASSERT_TRUE(Until([&] { return bob->IsOnline() && bobby->IsOnline(); }));
    EXPECT_EQ(bob->GetNumber(), 7u);
    EXPECT_EQ(bobby->GetNumber(), 7u);
    // A repeated report, followed by bob hiding himself. Both travel in order, so once he is
    // offline the repeated one has been dealt with too.
    places->model()->buddyList().play("bob", 7);
    places->model()->buddyList().request("bob", 'V', std::string(1, '\0'));
    ASSERT_TRUE(Until([&] { return !bob->IsOnline(); }));
    EXPECT_FALSE(bobby->IsOnline());
    // One line for a change although bob has two nodes; the name told is that of the node in Work.
    EXPECT_EQ(panel.told, (std::vector<std::string>{"bob 1 Bobby", "bob 0 Bobby"}))
        << "the repeated online report told the panel nothing";
}

TEST_F(PresenceServerTest, EveryListLoadSendsTheFullStateAlsoWithoutAListFile)
{
    home.write("kesto/joe.dat", "0\n[List]\nG Pals O\nB Ann ann\n");
    settings.SetLastName("joe");
    KestoServerTest::SignOn();
    ASSERT_EQ(manager.LoadListFile(), 0);
    EXPECT_EQ(RequestsUpToMark(), std::vector<std::string>{"S " + zxserver::hexText(zxserver::hexBytes(
                                                                       "00 00 00 01 01 00 01 00 03 'ann' 01 00 00"))});
    // Sue has no list file (nor is there a default one): Friends and Work watch nobody, and the
    // service must stop watching Ann for her.
    settings.SetLastName("sue");
    ASSERT_EQ(manager.LoadListFile(), 0);
    // The two zero bytes after the visible flag are the count of watched members.
    EXPECT_EQ(RequestsUpToMark(),
              std::vector<std::string>{"S " + zxserver::hexText(zxserver::hexBytes("00 00 00 01 01 00 00 01 00 00"))});
}

TEST_F(PresenceServerTest, OnlyAllowedWithAnEmptyListHidesTheMemberFromEveryone)
{
    SignOn();
    places->model()->buddyList().play("bob", 7);
    // bob signs on with joe in his watch list; without that he could not see joe in the first
    // place.
    places->model()->buddyList().request("bob", 'S',
                                         zxserver::hexBytes("00 00 00 01 01 00 01 00 03 'joe' 01 00 00"));
    EXPECT_TRUE(places->model()->buddyList().seen("bob", "joe"));
    manager.SetVisibility(CBuddyManager::OnlyAllowedSee, CNameList(), CNameList());
    // Flag 0, allowed only, and a list count of 0. The full state of the sign-on comes before it,
    // hence back().
    EXPECT_EQ(RequestsUpToMark().back(), "N 00 00 00");
    EXPECT_FALSE(places->model()->buddyList().seen("bob", "joe"));
}

TEST_F(PresenceServerTest, AddsAndRemovesGoOutOnlyForAMembersFirstAndLastGroup)
{
    CBuddyNode* friends = Group("Friends");
    CBuddyNode* work = Group("Work");
    Person(friends, "Bob", "bob");
    Person(work, "Bob", "bob");
    SignOn();
    // Drops the full state, so that the checks below see the changes alone.
    RequestsUpToMark();
    CBuddyNode* third = Group("Family");
    CBuddyNode* inThird = Person(third, "Bob", "bob");
    EXPECT_TRUE(RequestsUpToMark().empty()) << "bob was watched already";
    ASSERT_TRUE(manager.ChangeNode(third, "Kin", "Kin"));
    EXPECT_TRUE(RequestsUpToMark().empty()) << "a group's new name sends nothing";
    ASSERT_TRUE(manager.RemoveNode(inThird));
    // Removes the group together with the bob inside it.
    ASSERT_TRUE(manager.RemoveNode(work));
    EXPECT_TRUE(RequestsUpToMark().empty()) << "bob stays in Friends";
    ASSERT_TRUE(manager.RemoveNode(friends->GetFirstChild()));
    // A two-byte length, 3, and then the letters of bob in ASCII.
    EXPECT_EQ(RequestsUpToMark(), std::vector<std::string>{"R 00 03 62 6f 62"});
    Person(friends, "Cy", "cy");
    EXPECT_EQ(RequestsUpToMark(), std::vector<std::string>{"A 00 02 63 79"});
}

TEST_F(PresenceServerTest, ARenamedPersonTakesTheStateOfTheMemberItNowNames)
{
    CBuddyNode* friends = Group("Friends");
    CBuddyNode* work = Group("Work");
    CBuddyNode* bob = Person(friends, "Bob", "bob");
    CBuddyNode* cy = Person(work, "Cy", "cy");
    SignOn();
    places->model()->buddyList().play("bob", 9);
    ASSERT_TRUE(Until([&] { return bob->IsOnline(); }));
    RequestsUpToMark();
    // The new member name is given with a capital and is kept as "bob", which is how it matches
    // the member already watched in Friends.
    ASSERT_TRUE(manager.ChangeNode(cy, "Robert", "Bob"));
    EXPECT_TRUE(cy->IsOnline());
    EXPECT_EQ(cy->GetNumber(), 9u);
    EXPECT_EQ(cy->GetMemberName(), "bob");
    // No 'A' for bob may follow, as he was on the watch list before.
    EXPECT_EQ(RequestsUpToMark(), std::vector<std::string>{"R 00 02 63 79"})
        << "cy is watched no more; bob was";
}

TEST_F(PresenceServerTest, MovingOntoItsOwnGroupPutsThePersonLast)
{
    CBuddyNode* friends = Group("Friends");
    CBuddyNode* ann = Person(friends, "Ann", "ann");
    Person(friends, "Bob", "bob");
    // The target is the group ann is in already: she must be taken out and appended, neither
    // doubled nor lost.
    manager.MoveNode(ann, friends);
    ASSERT_EQ(friends->GetChildCount(), 2u);
    EXPECT_EQ(friends->GetFirstChild()->GetName(), "Bob");
    EXPECT_EQ(friends->GetNextChild(friends->GetFirstChild()), ann);
}

TEST_F(PresenceServerTest, AFullStateWhileHiddenCarriesVisibleZero)
{
    Group("Friends");
    SignOn();
    RequestsUpToMark();
    // Set in the settings alone; nothing is sent until the service comes up again.
    settings.SetInvisible(2);
    // Down and up again makes the manager send the full state a second time, now with 00 as the
    // visible flag after the four-byte 1.
    manager.SetServiceUp(false);
    manager.SetServiceUp(true);
    EXPECT_EQ(RequestsUpToMark(), std::vector<std::string>{"S 00 00 00 01 00 00 00 01 00 00"});
    // The mark of the last call made the member visible, so he is hidden again here.
    manager.SetHidden(true);
    manager.SetVisibility(CBuddyManager::AllButNotAllowedSee, CNameList(), CNameList());
    // The flag is 01 for all but the listed ones, where allowed only sends 00.
    EXPECT_EQ(RequestsUpToMark(), (std::vector<std::string>{"V 00", "N 01 00 00"}));
}

TEST_F(PresenceServerTest, AHelloOnAnotherHandleTakesItAndSendsTheFullStateAgain)
{
    Person(Group("Friends"), "Ann", "ann");
    SignOn();
    RequestsUpToMark();
    constexpr uint32_t kOtherHandle = 0x5002;
    // The new handle is announced before the server's model moves to it and signs joe on there,
    // which brings the hello.
    places->model()->announceService({kOtherHandle, 327, 0, {}});
    places->model()->setBuddyListService(kOtherHandle);
    places->model()->buddyList().signOn("joe", 0);
    ASSERT_TRUE(Until([&] { return protocol.ServiceID() == kOtherHandle; }));
    std::vector<std::string> sent;
    // RequestsUpToMark looks at the first handle alone, so the requests to the other one are
    // gathered here.
    ASSERT_TRUE(Until([&] {
        sent.clear();
        for (const auto& r : places->model()->serviceRequests())
            if (r.serviceId == kOtherHandle)
                sent.push_back(std::string(1, static_cast<char>(r.kind)) + " " + zxserver::hexText(r.data));
        return !sent.empty();
    }));
    // The watch list is sent in full once more, because the service on the new handle has not been
    // told about ann.
    EXPECT_EQ(sent, std::vector<std::string>{"S " + zxserver::hexText(zxserver::hexBytes(
                                                        "00 00 00 01 01 00 01 00 03 'ann' 01 00 00"))});
}

} // namespace
