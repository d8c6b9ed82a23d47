// Own-member requests: result codes, local refusals and the operation bytes sent; the server's
// answers to a group request.

#include "lib/zx/place/ZxMember.h"

#include "lib/zx/place/ZxPendingGroup.h"
#include "tests/lib/zx/place/PlaceKit.h"

#include <gtest/gtest.h>

namespace {

using namespace placetest;

// Requests made through me() end up as bytes in sent, feed() plays the server's answer, and the
// log shows the resulting events. member() casts without a check, so its id must be that of a
// member.
class ZxMemberRequestsTest : public PlaceFixture
{
public:
    ZxMember* me() const { return place->myself(); }
    ZxMember* member(uint32_t id) const { return static_cast<ZxMember*>(find(id)); }
    // Shows the last message without its first five bytes, so the text begins with the element id
    // and the operation: 00 00 00 64 00 0a is operation 10 on element 100.
    std::string opSent() const { return sent.empty() ? "(nothing)" : hexText(sent.back().substr(5)); }
    static ZxGroupInfo tableInfo(uint16_t seats)
    {
        ZxGroupInfo info;
        info.setName("T");
        info.setSeatCount(seats);
        info.setDissolveWhenEmpty(true);
        return info;
    }
};

TEST_F(ZxMemberRequestsTest, CreateGroupChecksThenSendsWithAPendingRecord)
{
    ZxGroupInfo info = tableInfo(4);
    // Code 7 reports that the place isn't entered yet; wrong arguments give 1 instead.
    EXPECT_EQ(me()->createGroup(info, 0x206, place->list0(), ZxLocator(), 1), 7u) << "not entered";
    signOn();
    enterStandardRoom();
    struct Case
    {
        const char* what;
        ZxMember* who;
        uint16_t seats;
        uint32_t type;
        ZxElement* container;
        ZxLocator locator;
        uint16_t tag;
    };
    // Each row departs from a valid request in a single value, so that value alone accounts for
    // the refusal.
    const Case refused[] = {
        {"not myself", member(11), 4, 0x206, place->list0(), ZxLocator(), 1},
        {"the place as container", me(), 4, 0x206, place, ZxLocator(), 1},
        {"no seats", me(), 0, 0x206, place->list0(), ZxLocator(), 1},
        {"a seat number", me(), 4, 0x206, place->list0(), ZxLocator::ofNumber(2), 1},
        {"not a group type", me(), 4, 0x106, place->list0(), ZxLocator(), 1},
        {"an invalid type word", me(), 4, 0x600, place->list0(), ZxLocator(), 1},
        {"tag 0", me(), 4, 0x206, place->list0(), ZxLocator(), 0},
    };
    for (const auto& c : refused)
        EXPECT_EQ(c.who->createGroup(tableInfo(c.seats), c.type, c.container, c.locator, c.tag), 1u)
            << c.what;
    // A local refusal must leave no trace: neither a message nor a pending record waiting for an
    // answer that can't come.
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(me()->pendingGroups().count(), 0u);

    info.setPicture(new TmblBuffer(2, "pq", /*copy=*/true));
    ASSERT_EQ(me()->createGroup(info, 0x206, place->list0(), ZxLocator::ofPair(10, 20), 3), 0u);
    // Group info with values, type, container id, tag, with-partner 0, locator.
    EXPECT_EQ(opSent(), "00 00 00 64 00 0a 01 00 01 54 00 01 00 00 00 02 70 71 00 00 00 04 00 01 "
                        "02 06 00 00 00 02 00 03 00 02 00 0a 00 14");
    EXPECT_EQ(me()->pendingGroups().count(), 1u);

    // The server's answer: the group is made around myself, with the picture that was sent.
    WireWriter answer;
    // After the group info come the type, the id the server gave the group (30), the request's tag
    // 3, no partner, and the pair locator 10,20.
    answer.u8(0).str("T").u8(0).u8(1).u16(0).u16(4).u16(1).u16(0x206).u32(30).u16(3).u8(0).u8(2).u16(10).u16(
        20);
    feed(op(100, 10, answer.take()));
    EXPECT_EQ(log.take(), "me groupCreated 3");
    auto* g = static_cast<ZxGroup*>(find(30));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->owner(), me());
    EXPECT_EQ(g->parent(), place->list0());
    EXPECT_EQ(g->type(), 0x206u);
    EXPECT_EQ(g->locator(), ZxLocator::ofPair(10, 20));
    ASSERT_NE(g->info()->pictureData(), nullptr);
    EXPECT_EQ(g->info()->pictureData()->length(), 2u);
    // The answer uses up the pending record, and myself now sits on seat 1 of the new group.
    EXPECT_EQ(me()->pendingGroups().count(), 0u);
    EXPECT_EQ(me()->locator(), ZxLocator::ofNumber(1));
}

TEST_F(ZxMemberRequestsTest, RefusedGroupRequestTakesTheFirstPendingRecord)
{
    signOn();
    enterStandardRoom();
    ASSERT_EQ(me()->createGroup(tableInfo(4), 0x206, place->list0(), ZxLocator(), 3), 0u);
    ASSERT_EQ(me()->createGroup(tableInfo(4), 0x206, place->list0(), ZxLocator(), 4), 0u);
    // The refusal carries the code, the type word and the tag; 0x206 shows up in the log as 518.
    // Only one of the two pending records may go.
    feed(op(100, 11, WireWriter().u16(405).u16(0x206).u16(3).take()));
    EXPECT_EQ(log.take(), "me groupRequestFailed 405 518 3");
    EXPECT_EQ(me()->pendingGroups().count(), 1u);
    EXPECT_TRUE(sessionAlive());
}

TEST_F(ZxMemberRequestsTest, PairRequests)
{
    signOn();
    enterStandardRoom();
    ZxGroupInfo pairInfo = tableInfo(2);
    EXPECT_EQ(me()->createGroupWith(pairInfo, 0x202, me(), 1), 1u) << "with itself";
    EXPECT_EQ(me()->createGroupWith(tableInfo(1), 0x202, member(11), 1), 1u) << "fewer than two seats";
    EXPECT_EQ(me()->createGroupWith(pairInfo, 0x202, member(11), 0), 1u) << "tag 0";
    EXPECT_EQ(member(11)->createGroupWith(pairInfo, 0x202, member(12), 1), 1u) << "not myself";
    EXPECT_TRUE(sent.empty());
    // The call returns 0 although nothing is sent: this refusal reaches the caller as a
    // groupRequestFailed event, with 514 for type 0x202.
    EXPECT_EQ(me()->createGroupWith(pairInfo, 0x202, member(13), 2), 0u);
    EXPECT_EQ(log.take(), "me groupRequestFailed 404 514 2") << "the partner owns its group";
    EXPECT_TRUE(sent.empty());

    ASSERT_EQ(me()->createGroupWith(pairInfo, 0x202, member(11), 6), 0u);
    // The byte 01 after tag 6 announces a partner, and id 11 (0b) follows where a request without
    // partner has its locator.
    EXPECT_EQ(opSent(), "00 00 00 64 00 0a 01 00 01 54 00 00 00 00 00 02 00 01 02 02 00 00 00 02 00 06 01 "
                        "00 00 00 0b");
    WireWriter answer;
    answer.u8(0).str("P").u8(0).u8(0).u16(0).u16(2).u16(2).u16(0x202).u32(31).u16(6).u8(1).u32(11);
    feed(op(100, 10, answer.take()));
    // The event names the partner and gives myself's locator from before the pairing.
    EXPECT_EQ(log.take(), "me paired a p5000,5000 6");
    auto* pair = static_cast<ZxGroup*>(find(31));
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->owner(), member(11)) << "the partner owns the pair";
    EXPECT_EQ(me()->parent(), pair);
}

TEST_F(ZxMemberRequestsTest, JoinAndLeave)
{
    EXPECT_EQ(me()->join(place->list0()), 7u);
    signOn();
    enterStandardRoom();
    EXPECT_EQ(member(11)->join(place->list0()), 1u);
    EXPECT_EQ(me()->leaveGroup(), 1u) << "no join to leave: not possible, nothing sent";
    EXPECT_TRUE(sent.empty());
    ASSERT_EQ(me()->join(find(20)), 0u);
    EXPECT_EQ(opSent(), "00 00 00 64 00 0f 00 00 00 14");
    // The count changes as soon as the request is sent, without waiting for an answer, and
    // leaveGroup depends on it: at zero it refuses.
    EXPECT_EQ(me()->joined(), 1u);
    ASSERT_EQ(me()->leaveGroup(), 0u);
    EXPECT_EQ(opSent(), "00 00 00 64 00 10");
    EXPECT_EQ(me()->joined(), 0u);

    me()->flags().setBit(3);
    sent.clear();
    EXPECT_EQ(me()->join(find(20)), 1u) << "joining is barred";
    EXPECT_TRUE(sent.empty());
}

TEST_F(ZxMemberRequestsTest, AlertFaceIdentity)
{
    signOn();
    enterStandardRoom();
    ASSERT_EQ(member(11)->alert(), 0u);
    EXPECT_EQ(opSent(), "00 00 00 64 00 12 00 00 00 0b");
    // Blocking whispers also stops alerts. The call still returns 0, and the refusal arrives as an
    // event with code 8.
    me()->flags().blockWhisper();
    sent.clear();
    EXPECT_EQ(member(11)->alert(), 0u);
    EXPECT_EQ(log.take(), "a alertRefused 8");
    EXPECT_TRUE(sent.empty());
    me()->flags().unblockWhisper();

    EXPECT_EQ(member(11)->setFace(new TmblBuffer(1, "x", /*copy=*/true)), 1u)
        << "not the local member; the data is freed";
    // Starting at 255 makes the next picture change wrap to 0, since the kind is a single byte.
    me()->info()->setPictureKind(255);
    ASSERT_EQ(me()->setFace(new TmblBuffer(2, "ab", /*copy=*/true)), 0u);
    EXPECT_EQ(me()->info()->pictureKind(), 0) << "the kind wraps";
    EXPECT_EQ(opSent(), "00 00 00 64 00 16 00 01 00 00 00 02 61 62");
    me()->flags().blockPicture();
    EXPECT_EQ(me()->setFace(new TmblBuffer(1, "c", /*copy=*/true)), 0u);
    EXPECT_EQ(log.take(), "me faceRefused 8");
    // The refused picture must not advance the kind, which stays at the 0 reached above.
    EXPECT_EQ(me()->info()->pictureKind(), 0);

    std::string real = "Real", mail = "m@x";
    EXPECT_EQ(member(11)->setIdentity(&real, nullptr, nullptr), 1u);
    ASSERT_EQ(me()->setIdentity(&real, nullptr, &mail), 0u);
    // The string passed as null is sent as an empty one, 00 00, so the fields keep their
    // positions.
    EXPECT_EQ(opSent(), "00 00 00 64 00 17 00 04 52 65 61 6c 00 00 00 03 6d 40 78");
}

TEST_F(ZxMemberRequestsTest, OwnerPlacesAndSendsBackOthers)
{
    signOn();
    enterStandardRoom();
    EXPECT_EQ(member(14)->setPosition(ZxLocator::ofPair(1, 1)), 1u) << "myself owns no group";
    EXPECT_EQ(member(11)->requestReturn(), 0u);
    // The operation is addressed to the member being sent back (0b) and carries the id of list0,
    // 2.
    EXPECT_EQ(opSent(), "00 00 00 0b 00 1a 00 00 00 02");
    EXPECT_EQ(me()->requestReturn(), 1u);

    // Myself takes over the table from c.
    auto* table = static_cast<ZxGroup*>(find(20));
    // Myself has to leave list0 before joining the table, and takes number 3 as its locator there.
    // addOwnedChild then adds it and makes it the owner in one step.
    place->list0()->removeChild(me());
    me()->setLocator(ZxLocator::ofNumber(3));
    table->addOwnedChild(me());
    sent.clear();
    EXPECT_EQ(member(14)->setPosition(ZxLocator::ofNumber(2)), 1u) << "a seat number";
    EXPECT_EQ(member(11)->setPosition(ZxLocator::ofPair(1, 1)), 1u) << "not in myself's group";
    ASSERT_EQ(member(14)->setPosition(ZxLocator::ofPair(1, 1)), 0u);
    // Addressed to member 14 (0e), with the id of the table (14 hex is 20) and then the pair
    // locator 1,1.
    EXPECT_EQ(opSent(), "00 00 00 0e 00 19 00 00 00 14 02 00 01 00 01");
}

} // namespace
