// Element requests: every result code, the local refusals, and the operation bytes sent.

#include "lib/zx/place/ZxElement.h"

#include "tests/lib/zx/place/PlaceKit.h"

#include <gtest/gtest.h>

namespace {

using namespace placetest;

class ZxElementRequestsTest : public PlaceFixture
{
public:
    ZxMember* me() const { return place->myself(); }
    // The cast is unchecked, so the id must belong to a group.
    ZxGroup* group(uint32_t id) const { return static_cast<ZxGroup*>(find(id)); }
    // What went out, without the header and place handle: element id, opcode, fields.
    std::string opSent() const
    {
        // Gives a readable mismatch when no request went out; calling back() on an empty list
        // would be undefined.
        if (sent.empty())
            return "(nothing)";
        const std::string& s = sent.back();
        // Three header bytes are checked here for every request compared through this helper. The
        // two handle bytes after them are skipped, so the text starts at offset 5.
        EXPECT_EQ(hexText(s.substr(0, 3)), "00 0f 00");
        return hexText(s.substr(5));
    }
};

TEST_F(ZxElementRequestsTest, MoveRequestsAndTheirLocalRefusals)
{
    signOn();
    enterStandardRoom();
    // Code 1 marks a call that is wrong in itself. It is returned directly, with no callback and
    // nothing sent.
    EXPECT_EQ(me()->requestMove(20, ZxLocator::ofNumber(3), 0), 1u) << "tag 0";
    EXPECT_EQ(find(11)->requestMove(20, ZxLocator(), 1), 1u) << "not the local member's to move";
    EXPECT_EQ(me()->requestMove(0, ZxLocator(), 1), 1u) << "container id 0";
    EXPECT_EQ(me()->requestMove(11, ZxLocator(), 1), 1u) << "a member is no container";
    EXPECT_EQ(me()->requestMove(1, ZxLocator(), 1), 1u) << "the place itself";
    EXPECT_EQ(me()->requestSeat(20, 0, 1), 1u) << "seat 0";
    EXPECT_TRUE(sent.empty());

    ASSERT_EQ(me()->requestMove(20, ZxLocator::ofNumber(3), 5), 0u);
    // Element 100 (0x64), opcode 6, container 20 (0x14), locator 01 with number 3, tag 5 and a
    // closing 0 byte.
    EXPECT_EQ(opSent(), "00 00 00 64 00 06 00 00 00 14 01 00 03 00 05 00");
    ASSERT_EQ(me()->requestSeat(20, 3, 6), 0u);
    // A seat request has its own opcode, 7, and carries the bare seat number 3 before tag 6,
    // without a locator byte.
    EXPECT_EQ(opSent(), "00 00 00 64 00 07 00 00 00 14 00 03 00 06");
    ASSERT_EQ(me()->requestEnter(20, 7), 0u);
    EXPECT_EQ(opSent(), "00 00 00 64 00 08 00 00 00 14 00 07");
    ASSERT_EQ(me()->requestEnter(99, 8), 0u) << "a container not in the tree is left to the server";
    EXPECT_EQ(opSent(), "00 00 00 64 00 08 00 00 00 63 00 08");
    EXPECT_EQ(hexText(sent.back().substr(3, 2)), hexText(std::string("\0\0", 2))) << "the link's handle";
    EXPECT_EQ(log.take(), "");

    // Lowering the seat count makes the group full without adding members.
    group(20)->setSeatCount(2);
    sent.clear();
    // The return value 0 does not mean sent: a refusal by the rules of the place arrives through
    // moveRefused with the reason, the container and the caller's tag.
    EXPECT_EQ(me()->requestEnter(20, 9), 0u);
    EXPECT_EQ(log.take(), "me moveRefused 302 table 9") << "a full group";
    EXPECT_TRUE(sent.empty());
}

TEST_F(ZxElementRequestsTest, FullRoomAndOwnSubgroupAreRefusedLocally)
{
    signOn();
    enterStandardRoom(false);
    // The same trick fills the room, but a room reports 307 where a group reports 302.
    place->list0()->setSeatCount(3);
    EXPECT_EQ(me()->requestEnter(2, 4), 0u);
    EXPECT_EQ(log.take(), "me moveRefused 307 list0 4") << "a full room";
    // Room is needed again, because the last request of this test moves the group into list0.
    place->list0()->setSeatCount(50);

    // The local member owns a group with a subgroup: the group may not move into it.
    auto* own = new TGroup(&log, "own");
    own->setId(40);
    own->setSeatCount(3);
    // The member leaves its old parent before it gets a new one. Adding it as owned child is what
    // later entitles it to move the group.
    place->list1()->removeChild(me());
    place->list1()->addChild(own);
    own->addOwnedChild(me());
    auto* sub = new TGroup(&log, "sub");
    sub->setId(41);
    sub->setSeatCount(3);
    own->addChild(sub);
    sent.clear();
    // Group 40 would end up inside its own child 41 and the tree would become a loop. Moving it
    // into itself is the same case and gives the same 305.
    EXPECT_EQ(own->requestMove(41, ZxLocator(), 2), 0u);
    EXPECT_EQ(log.take(), "own moveRefused 305 sub 2");
    EXPECT_EQ(own->requestMove(40, ZxLocator(), 2), 0u);
    EXPECT_EQ(log.take(), "own moveRefused 305 own 2");
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(own->requestMove(2, ZxLocator(), 2), 0u) << "the owner moves its group";
    // The request names the group (0x28 = 40) and not the member who asks. An empty locator
    // shrinks to the single byte 00.
    EXPECT_EQ(opSent(), "00 00 00 28 00 06 00 00 00 02 00 00 02 00");
}

TEST_F(ZxElementRequestsTest, RequestsWithoutALinkAnswerNotConnected)
{
    TMember detached(nullptr, "x");
    EXPECT_EQ(detached.requestMove(20, ZxLocator(), 1), 1u) << "no place";
    EXPECT_EQ(detached.say(5, "hi", TmblBuffer()), 1u);
    // The fixture's place exists before sign-on, so the call is valid and only the connection is
    // lacking: 7, where an element without a place gives 1.
    EXPECT_EQ(me()->requestMove(20, ZxLocator(), 1), 7u);
    EXPECT_EQ(me()->say(5, "hi", TmblBuffer()), 7u);
    EXPECT_EQ(place->list0()->say(5, "hi", TmblBuffer()), 7u);
}

TEST_F(ZxElementRequestsTest, SayChecksScopeAndTheSpeakingBar)
{
    signOn();
    enterStandardRoom();
    ASSERT_EQ(place->list0()->say(5, "hi", TmblBuffer(1, "x", /*copy=*/true)), 0u);
    // The speaker, 100, is the element of the request and the target, list0 with id 2, its first
    // field. Then come kind 5, the text with a u16 length and the data with a u32 length.
    EXPECT_EQ(opSent(), "00 00 00 64 00 11 00 00 00 02 00 05 00 02 68 69 00 00 00 01 78");
    ASSERT_EQ(find(20)->say(1, "", TmblBuffer()), 0u) << "anything in the place from the room";
    EXPECT_EQ(place->say(5, std::string(600, 'x'), TmblBuffer()), 1u) << "a text over the limit is not sent";

    me()->flags().blockWhisper();
    sent.clear();
    // As with moves, the call returns 0 and the refusal comes by callback, with the kind 5 and the
    // reason 8.
    EXPECT_EQ(place->list0()->say(5, "hi", TmblBuffer()), 0u);
    EXPECT_EQ(log.take(), "list0 sayRefused 5 8");
    EXPECT_TRUE(sent.empty());
    // Lifted again so that scope alone decides the calls below.
    me()->flags().unblockWhisper();

    // From a top group under list1 only that group can be spoken to.
    auto* top = new TGroup(&log, "top");
    top->setId(30);
    top->setSeatCount(4);
    place->list1()->addChild(top);
    // Taking the member out of list0 ends its right to address the room. The scope follows its
    // present position in the tree.
    place->list0()->removeChild(me());
    top->addChild(me());
    // A target out of scope is answered by return code 4, unlike the speaking bar above.
    EXPECT_EQ(find(20)->say(5, "hi", TmblBuffer()), 4u);
    EXPECT_EQ(place->list0()->say(5, "hi", TmblBuffer()), 4u);
    EXPECT_EQ(top->say(5, "hi", TmblBuffer()), 0u);
}

TEST_F(ZxElementRequestsTest, InfoRequestCodes)
{
    signOn();
    // Builds member 15 whose record says picture kind 2, present 1, but carries no data. That is
    // the one state in which a picture can be requested.
    WireWriter pic;
    pic.u16(0x100)
        .u32(15)
        .u8(0)
        .u8(0)
        .str("pic")
        .u8(2)
        .u8(1)
        .u16(0)
        .str("")
        .str("")
        .str("")
        .str("")
        .u32(0)
        .u8(1)
        .u16(0);
    enter(standardRoom() + pic.take(), 4);
    ZxElement* withPicture = find(15);
    EXPECT_EQ(withPicture->requestInfo(0), 1u) << "kind 0";
    EXPECT_EQ(find(11)->requestInfo(1), 5u) << "no picture to fetch";
    ASSERT_EQ(withPicture->requestInfo(1), 0u);
    EXPECT_EQ(opSent(), "00 00 00 0f 00 15 00 01");
    EXPECT_EQ(withPicture->infoPending(), 1u);
    sent.clear();
    // While the request is pending a repeat counts as success but sends nothing, so callers may
    // ask again freely.
    EXPECT_EQ(withPicture->requestInfo(1), 0u) << "already asked";
    EXPECT_TRUE(sent.empty());

    // The reply clears the mark and hands the picture over.
    feed(op(15, 21, WireWriter().u16(1).blob("GIF").take()));
    EXPECT_EQ(log.take(), "pic detailsArrived 3 none 1");
    EXPECT_EQ(withPicture->infoPending(), 0u);
    EXPECT_EQ(withPicture->requestInfo(1), 6u) << "the data is here";

    place->myself()->dropChannel();
    // The taken buffer belongs to the caller, hence the delete. Setting the present mark again
    // restores "announced but not here", so the dropped channel is the only obstacle left.
    delete withPicture->info()->takePicture(nullptr);
    withPicture->info()->setPicturePresent(1);
    EXPECT_EQ(withPicture->requestInfo(1), 7u);
}

TEST_F(ZxElementRequestsTest, AttributesAreStoredOnMyselfAndSentWhileConnected)
{
    ZxAttribute a;
    a.kind = ZxAttribute::U16;
    a.key = 7;
    a.number = 9;
    // Code 7 concerns the sending only. The local record is changed first or regardless, and
    // removal below behaves the same way.
    EXPECT_EQ(me()->setAttribute(a), 7u) << "nothing sent without a link";
    ASSERT_NE(me()->info()->findAttribute(7), nullptr) << "but stored on myself";
    EXPECT_EQ(me()->removeAttribute(7), 7u);
    EXPECT_EQ(me()->info()->findAttribute(7), nullptr);
    TMember detached(nullptr);
    EXPECT_EQ(detached.setAttribute(a), 1u);

    signOn();
    enterStandardRoom();
    ASSERT_EQ(me()->setAttribute(a), 0u);
    EXPECT_EQ(opSent(), "00 00 00 64 00 13 03 00 07 00 09");
    a.hasValue = 0;
    ASSERT_EQ(find(11)->setAttribute(a), 0u);
    // Kind byte 83 is u16 (3) plus bit 7 for "no value", and the value bytes 00 09 still follow,
    // as in the full form of the info records.
    EXPECT_EQ(opSent(), "00 00 00 0b 00 13 83 00 07 00 09") << "written with values";
    EXPECT_EQ(find(11)->info()->findAttribute(7), nullptr) << "only myself stores locally";
    // Removing sends just the key, 7, under opcode 0x14. It goes out although no local copy of the
    // attribute exists.
    ASSERT_EQ(find(11)->removeAttribute(7), 0u);
    EXPECT_EQ(opSent(), "00 00 00 0b 00 14 00 07");
}

} // namespace
