// The server's own orders on members: flags (operation 24), an eject from a group (25), the
// removal from the room (26) and a privileged operation's failure (27); the model's tree follows
// what each client does with them. The same eject and removal asked for by a client.

#include "tests/server/place/PlaceModelFixture.h"

namespace placemodeltest {

TEST_F(PlaceModelTest, FlagsAreToldToEveryoneWhoSeesTheMemberAndKept)
{
    annAndBobIn();
    uint32_t cid = model.addMember("r", 0, "cid");
    to(1);
    to(2);
    ASSERT_TRUE(model.setMemberFlags("Bob", 2));
    EXPECT_EQ(to(1), one("00 0f 00 00 01 00 00 00 65 00 18 00 02"));
    EXPECT_EQ(to(2), one("00 0f 00 00 01 00 00 00 65 00 18 00 02")) << "Bob hears he is barred";
    ASSERT_TRUE(model.setMemberFlags("cid", 6));
    EXPECT_EQ(to(1), one("00 0f 00 00 01 00 00 03 eb 00 18 00 06"));
    EXPECT_EQ(to(2).size(), 1u);
    EXPECT_FALSE(model.setMemberFlags("Zed", 1));
    ASSERT_EQ(cid, 1003u);

    // A newcomer reads the flags in the records; Bob keeps his in the next place he opens.
    signOn(3, "Cy");
    open(3, "r", true);
    std::vector<std::string> got = to(3);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_NE(got[1].find(hexText(
                  hexBytes("00 03 'cid' 00 00 00 00 | 00 00 00 00 00 00 00 00 ff ff ff ff 01 00 06"))),
              std::string::npos);
    EXPECT_NE(got[1].find(hexText(
                  hexBytes("00 03 'Bob' 00 00 00 00 | 00 00 00 00 00 00 00 00 ff ff ff ff 01 00 02"))),
              std::string::npos);
    model.definePlace("s", 8);
    open(2, "s", true);
    open(3, "s", true);
    EXPECT_NE(to(3).back().find(
                  hexText(hexBytes("'Bob' 00 00 00 00 | 00 00 00 00 00 00 00 00 ff ff ff ff 01 00 02"))),
              std::string::npos);
}

// Where Ann's group stands (in the room, or outside it in list1), what Ann hears when Bob is
// ejected from it, and how both see the place then.
struct EjectCase
{
    const char* name;
    bool inRoom;
    const char* toAnn;
    const char* annView;
    const char* bobView;
};

void PrintTo(const EjectCase& c, std::ostream* os)
{
    *os << c.name;
}

class EjectTest : public PlaceModelTest, public ::testing::WithParamInterface<EjectCase>
{
protected:
    // Ann's group T (1003) at (1, 2), in the room or in list1; Bob goes into it.
    void bobInAnnsGroup()
    {
        annAndBobIn(GetParam().inRoom, GetParam().inRoom);
        createGroup(1, 5, GetParam().inRoom ? 1002 : 1001);
        enterContainer(2, 1003, 4);
        to(1);
        to(2);
    }
};

TEST_P(EjectTest, ReleasesTheMemberBesideTheGroup)
{
    const EjectCase& c = GetParam();
    bobInAnnsGroup();

    EXPECT_FALSE(model.eject("Ann", ModelLocator::pair(7, 8))) << "the owner";
    EXPECT_FALSE(model.eject("Bob", ModelLocator::number(2))) << "a seat is no place beside the group";
    EXPECT_FALSE(model.eject("Zed", ModelLocator::pair(7, 8)));
    ASSERT_TRUE(model.eject("Bob", ModelLocator::pair(7, 8)));
    // Bob hears it on his member: the group, the new locator.
    EXPECT_EQ(to(2), one("00 0f 00 00 01 00 00 00 65 00 19 | 00 00 03 eb | 02 00 07 00 08"));
    EXPECT_EQ(to(1), one(c.toAnn));
    EXPECT_FALSE(model.eject("Bob", ModelLocator::pair(7, 8))) << "no longer in a group";
    EXPECT_EQ(model.view("Ann"), c.annView);
    EXPECT_EQ(model.view("Bob"), c.bobView);
}

// The owner's client asks for the same (operation 25 on Bob: the group, the locator): Bob and
// Ann hear what the server's own eject tells them.
TEST_P(EjectTest, OwnersRequestReleasesTheMemberBesideTheGroup)
{
    const EjectCase& c = GetParam();
    bobInAnnsGroup();

    // Bob is no owner; Ann may not put herself out, nor Bob onto a seat.
    model.receive(2, hexBytes("00 0f 00 00 01 00 00 00 64 00 19 | 00 00 03 eb | 02 00 07 00 08"));
    model.receive(1, hexBytes("00 0f 00 00 01 00 00 00 64 00 19 | 00 00 03 eb | 02 00 07 00 08"));
    model.receive(1, hexBytes("00 0f 00 00 01 00 00 00 65 00 19 | 00 00 03 eb | 01 00 02"));
    EXPECT_EQ(to(2), one("00 0f 00 00 01 00 00 00 64 00 1b 00 04")) << "not authorized, on Ann";
    EXPECT_EQ(to(1), one("00 0f 00 00 01 00 00 00 65 00 1b 00 04")) << "only the seat is refused";

    model.receive(1, hexBytes("00 0f 00 00 01 00 00 00 65 00 19 | 00 00 03 eb | 02 00 07 00 08"));
    EXPECT_EQ(to(2), one("00 0f 00 00 01 00 00 00 65 00 19 | 00 00 03 eb | 02 00 07 00 08"));
    EXPECT_EQ(to(1), one(c.toAnn));
    EXPECT_EQ(model.view("Ann"), c.annView);
    EXPECT_EQ(model.view("Bob"), c.bobView);
    EXPECT_TRUE(model.problems().empty());
}

INSTANTIATE_TEST_SUITE_P(
    PlaceModel, EjectTest,
    ::testing::Values(
        EjectCase{"GroupInTheRoom", true,
                  "00 0f 00 00 01 00 00 00 65 00 06 | 00 00 03 ea | 02 00 07 00 08 | 00 01 | 00",
                  "room#1002:400{T#1003:206@p1,2{Ann#100@n1*} Bob#101@p7,8} | ",
                  "room#1002:400{T#1003:206@p1,2{Ann#100@n1*} Bob#101@p7,8} | "},
        // Out of Ann's sight: into list1, where her client lets Bob go.
        EjectCase{"GroupInList1", false,
                  "00 0f 00 00 01 00 00 00 65 00 06 | 00 00 03 e9 | 02 00 07 00 08 | 00 01 | 00",
                  "room#1002:400{} | T#1003:206@p1,2{Ann#100@n1*}", "room#1002:400{} | Bob#101@p7,8"}),
    [](const ::testing::TestParamInfo<EjectCase>& info) { return std::string(info.param.name); });

TEST_F(PlaceModelTest, RemovalFromTheRoomSendsTheMemberToList1)
{
    annAndBobIn();
    // A privileged operation about Bob failed: Ann alone hears it, on Bob.
    ASSERT_TRUE(model.privilegedError("Ann", "Bob", 4));
    EXPECT_EQ(to(1), one("00 0f 00 00 01 00 00 00 65 00 1b 00 04"));
    EXPECT_TRUE(to(2).empty());
    EXPECT_FALSE(model.privilegedError("Ann", "Ann", 4)) << "never on the client's own member";
    EXPECT_FALSE(model.privilegedError("Ann", "Zed", 4));

    ASSERT_TRUE(model.removeFromRoom("Bob"));
    EXPECT_EQ(to(2), one("00 0f 00 00 01 00 00 00 65 00 1a"));
    EXPECT_EQ(to(1), one("00 0f 00 00 01 00 00 00 65 00 06 | 00 00 03 e9 | 00 | 00 01 | 00"));
    EXPECT_EQ(model.view("Ann"), "room#1002:400{Ann#100@p10,20} | ");
    EXPECT_EQ(model.view("Bob"), "room#1002:400{Ann#100@p10,20} | Bob#101");
    EXPECT_FALSE(model.removeFromRoom("Bob"));
    EXPECT_FALSE(model.privilegedError("Ann", "Bob", 4)) << "Ann no longer sees Bob";

    // The owner of a group is sent back: the group dissolves and Bob, its guest, stands in the room.
    createGroup(1, 5);
    enterContainer(2, 1003, 4);
    ASSERT_TRUE(model.removeFromRoom("Ann"));
    EXPECT_EQ(model.view("Bob"), "room#1002:400{Bob#101} | ");
    EXPECT_EQ(model.view("Ann"), "room#1002:400{Bob#101} | Ann#100");
}

// Staff (a privileged member type) send another member in the room to list1 (operation 26 with
// the room's id); anyone else hears that the operation failed, and the invitations to the
// stage (28, 29) are taken without an answer.
TEST_F(PlaceModelTest, StaffRequestSendsAMemberOutOfTheRoom)
{
    model.setMemberType("Ann", 0x111);
    annAndBobIn();
    model.receive(2, hexBytes("00 0f 00 00 01 00 00 00 64 00 1a | 00 00 03 ea"));
    EXPECT_EQ(to(2), one("00 0f 00 00 01 00 00 00 64 00 1b 00 04")) << "Bob is no staff";
    EXPECT_TRUE(to(1).empty());
    model.receive(1, hexBytes("00 0f 00 00 01 00 00 00 64 00 1a | 00 00 03 ea"));
    EXPECT_TRUE(to(1).empty()) << "not on herself";

    model.receive(1, hexBytes("00 0f 00 00 01 00 00 00 64 00 1c 00 01 00 00 03 ea 00 03 'Bob' 01"));
    model.receive(1, hexBytes("00 0f 00 00 01 00 00 00 64 00 1d 00 01 00 00 03 ea 00 03 'Bob' 01"));
    EXPECT_TRUE(to(1).empty());
    EXPECT_TRUE(to(2).empty());

    model.receive(1, hexBytes("00 0f 00 00 01 00 00 00 65 00 1a | 00 00 03 ea"));
    EXPECT_EQ(to(2), one("00 0f 00 00 01 00 00 00 65 00 1a"));
    EXPECT_EQ(to(1), one("00 0f 00 00 01 00 00 00 65 00 06 | 00 00 03 e9 | 00 | 00 01 | 00"));
    EXPECT_EQ(model.view("Ann"), "room#1002:400{Ann#100@p10,20} | ");
    EXPECT_EQ(model.view("Bob"), "room#1002:400{Ann#100@p10,20} | Bob#101");
    // Outside the room now: nothing to do, and Ann no longer sees him to be told so.
    model.receive(1, hexBytes("00 0f 00 00 01 00 00 00 65 00 1a | 00 00 03 ea"));
    EXPECT_TRUE(to(1).empty());
    EXPECT_TRUE(to(2).empty());
    EXPECT_TRUE(model.problems().empty());
}

} // namespace placemodeltest
