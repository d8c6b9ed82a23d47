// What the place model sends of its own accord when a test asks: broadcasts with their whole
// record, whispers with data blocks from members it plays (with their member types), and the
// server-ordered move of a group to another place (operation 1).

#include "server/place/BroadcastRecord.h"
#include "server/place/DataBlock.h"

#include "tests/server/place/PlaceModelFixture.h"

namespace placemodeltest {

TEST_F(PlaceModelTest, BroadcastCarriesItsWholeRecordToEveryoneOrToOne)
{
    signOn(1, "Ann");
    signOn(2, "Bob");
    to(1);
    to(2);
    zxserver::BroadcastRecord b;
    b.messageUrl = "http://m";
    b.text = "Hot";
    b.pictureUrl = "p.gif";
    b.data = "0123456789";
    b.placement = 5;
    b.values[2] = 1;
    b.displayMode = 2;
    b.data2 = "x";
    b.moreValues[2] = 3;
    b.moreValues[3] = 60;
    b.extraBlock = std::string("\x00\x00\x00\x2a", 4);
    // The member id, three strings, the data block, placement, three values, the display mode,
    // the second block, four values (the last the permanent display time), the extra block.
    const char* record = "00 08 'http://m' 00 03 'Hot' 00 05 'p.gif' 00 00 00 0a '0123456789' | 00 05 | "
                         "00 00 00 00 00 01 | 00 02 | 00 00 00 01 'x' | 00 00 00 00 00 03 00 3c | "
                         "00 00 00 04 00 00 00 2a";
    model.sendBroadcast(b);
    EXPECT_EQ(to(1), one((std::string("00 07 00 00 00 00 00 | ") + record).c_str()));
    EXPECT_EQ(to(2), one((std::string("00 07 00 00 00 00 00 | ") + record).c_str()));
    model.sendBroadcast(b, "Bob");
    EXPECT_TRUE(to(1).empty());
    EXPECT_EQ(to(2), one((std::string("00 07 00 00 00 00 65 | ") + record).c_str()));
}

TEST_F(PlaceModelTest, WhispersFromPlayedMembersCarryTheirTypeAndBlock)
{
    model.definePlace("aud", 8, 0x801);
    uint32_t host = model.addMember("aud", 0, "Host", {}, 0x111);
    ASSERT_EQ(host, 1003u);
    signOn(1, "Ann");
    signOn(2, "Bob", 0x112);
    to(1);
    to(2);
    // Ann's id, the text, the control block of subtype 20, the sender's reference, the second text.
    ASSERT_TRUE(model.whisperFrom("Host", "Ann", "go", zxserver::controlBlock(20), "Hal"));
    EXPECT_EQ(to(1), one("00 05 00 00 00 00 64 00 02 'go' 00 00 00 02 04 14 | "
                         "00 00 03 eb 01 11 00 04 'Host' 01 7f 00 00 01 | 00 03 'Hal'"));
    ASSERT_TRUE(model.whisperFrom("Bob", "Ann", "t", zxserver::dataBlock(7, 1, "ab")));
    EXPECT_EQ(to(1), one("00 05 00 00 00 00 64 00 01 't' 00 00 00 04 07 01 'ab' | "
                         "00 00 00 65 01 12 00 03 'Bob' 01 7f 00 00 01"));
    EXPECT_FALSE(model.whisperFrom("Nobody", "Ann", "t", ""));
    EXPECT_FALSE(model.whisperFrom("Host", "Nobody", "t", ""));
    EXPECT_TRUE(to(1).empty());
    EXPECT_TRUE(to(2).empty());
}

class OrderedMoveTest : public PlaceModelTest
{
public:
    // Ann and Bob stand in place r's room; Ann makes group T (1003) there and Bob enters it;
    // place s (1004, list1 1005, room 1006 of seats) holds Cy in its room.
    void SetUp() override
    {
        model.definePlace("r", 8);
        signOn(1, "Ann");
        signOn(2, "Bob");
        open(1, "r", true);
        open(2, "r", true);
        createGroup(1, 0);
        enterContainer(2, 1003, 4);
        ASSERT_EQ(model.view("Ann"), "room#1002:400{T#1003:206@p1,2{Ann#100@n1* Bob#101}} | ");
    }
    void defineS(uint16_t seats)
    {
        model.definePlace("s", seats);
        signOn(3, "Cy");
        open(3, "s", seats > 0);
        to(1);
        to(2);
        to(3);
    }
};

TEST_F(OrderedMoveTest, GroupMovesIntoTheRoomOfTheOtherPlace)
{
    defineS(8);
    ASSERT_TRUE(model.orderMove("Bob", "s", ModelLocator::pair(7, 8)));
    // Operation 1 on group T: the place's name, the position, replica 1, no extra text; then
    // place 1004 of type 0x802, list1 1005, the room 1006 with Cy, status 0 and the text.
    const char* move = "00 0f 00 00 01 00 00 03 eb 00 01 | 00 01 's' 01 02 00 07 00 08 01 01 00 00 | "
                       "00 00 03 ec 08 02 00 00 03 ed | "
                       "00 00 03 ee 00 00 00 04 'room' 00 00 00 00 00 08 00 00 | 00 01 | "
                       "01 00 00 00 00 66 02 00 0a 00 14 00 00 02 'Cy' 00 00 00 00 "
                       "00 00 00 00 00 00 00 00 ff ff ff ff 01 00 00 | 00 | "
                       "00 00 | 00 0c 'Welcome to s'";
    EXPECT_EQ(to(1), one(move));
    EXPECT_EQ(to(2), one(move));
    // Cy sees the group come in: operation 4 on the room with the group's type, id and position.
    std::vector<std::string> cy = to(3);
    ASSERT_EQ(cy.size(), 1u);
    const std::string added =
        hexText(hexBytes("00 0f 00 00 01 00 00 03 ee 00 04 02 06 00 00 03 eb 02 00 07 00 08"));
    EXPECT_EQ(cy[0].substr(0, added.size()), added);
    EXPECT_EQ(model.view("Ann"), "room#1006:400{Cy#102@p10,20 T#1003:206@p7,8{Ann#100@n1* Bob#101}} | ");
    EXPECT_EQ(model.view("Cy"), model.view("Bob"));
    EXPECT_EQ(model.view("Bob"), model.view("Ann"));
    EXPECT_TRUE(model.problems().empty());
}

TEST_F(OrderedMoveTest, OwnersRequestMovesTheGroupOthersAreIgnored)
{
    defineS(8);
    const std::string before = model.view("Ann");
    // Operation 1 on group T: place s, the position (7, 8), replica 1, no extra text.
    auto request = [&](int connection) {
        WireWriter w(15);
        w.u16(1).u32(1003).u16(1).str("s").u8(1).u8(2).u16(7).u16(8).u8(1).u8(1).str("");
        model.receive(connection, w.take());
    };
    request(2);
    EXPECT_TRUE(to(1).empty());
    EXPECT_TRUE(to(2).empty()) << "Bob does not own the group";
    EXPECT_EQ(model.view("Ann"), before);
    request(1);
    std::vector<std::string> ann = to(1);
    ASSERT_EQ(ann.size(), 1u);
    EXPECT_EQ(ann, to(2));
    const std::string head =
        hexText(hexBytes("00 0f 00 00 01 00 00 03 eb 00 01 00 01 's' 01 02 00 07 00 08 01 01 00 00"));
    EXPECT_EQ(ann[0].substr(0, head.size()), head);
    EXPECT_EQ(model.view("Ann"), "room#1006:400{Cy#102@p10,20 T#1003:206@p7,8{Ann#100@n1* Bob#101}} | ");
    EXPECT_TRUE(model.problems().empty());
}

TEST_F(OrderedMoveTest, FullRoomOrNoPositionLeavesTheGroupOutside)
{
    defineS(0);
    ASSERT_TRUE(model.orderMove("Ann", "s", ModelLocator::pair(7, 8)));
    std::vector<std::string> ann = to(1);
    ASSERT_EQ(ann.size(), 1u);
    // The room is full: status 307 before the text.
    std::string tail = hexText(hexBytes("01 33 00 0c 'Welcome to s'"));
    EXPECT_EQ(ann[0].substr(ann[0].size() - tail.size()), tail);
    EXPECT_EQ(model.view("Ann"), "room#1006:400{} | T#1003:206{Ann#100@n1* Bob#101}");
    EXPECT_TRUE(to(3).empty()) << "a group outside the room is not shown to others";
    // Without a position: status 0, and the group stays outside the room.
    ASSERT_TRUE(model.orderMove("Ann", "r"));
    ann = to(1);
    ASSERT_EQ(ann.size(), 1u);
    const std::string head = hexText(hexBytes("00 0f 00 00 01 00 00 03 eb 00 01 00 01 'r' 00 01 01 00 00"));
    EXPECT_EQ(ann[0].substr(0, head.size()), head);
    tail = hexText(hexBytes("00 00 00 0c 'Welcome to r'"));
    EXPECT_EQ(ann[0].substr(ann[0].size() - tail.size()), tail);
    EXPECT_EQ(model.view("Ann"), "room#1002:400{} | T#1003:206{Ann#100@n1* Bob#101}");
    EXPECT_FALSE(model.orderMove("Cy", "r")) << "Cy is in no group";
}

} // namespace placemodeltest
