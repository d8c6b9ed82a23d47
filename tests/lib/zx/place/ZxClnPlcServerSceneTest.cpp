// The client place against the test server's scenes: pictures fetched with operation 21,
// attributes kept in step, refusals the test scripts, auditorium rows, and the server's orders
// on members. After each step the clients hold the model's tree.

#include "lib/zx/place/ZxClnPlc.h"

#include "lib/tmbl/TmblBuffer.h"
#include "lib/zx/ZxAttribute.h"
#include "lib/zx/ZxRequestResults.h"
#include "tests/lib/zx/place/PlaceServerKit.h"

#include <gtest/gtest.h>

namespace {

using namespace placetest;
using zxserver::ModelLocator;
using zxserver::ModelPicture;
using zxserver::NamedValue;

ZxAttribute textAttribute(uint16_t key, const std::string& text)
{
    ZxAttribute a;
    a.kind = ZxAttribute::Text;
    a.key = key;
    a.text = text;
    return a;
}

// The attribute's text on the element, "-" without one.
std::string attributeText(const ZxElement* e, uint16_t key)
{
    const ZxAttribute* a = e ? e->info()->findAttribute(key) : nullptr;
    return a ? a->text : "-";
}

TEST_F(ZxClnPlcServerTest, PicturesAreFetchedFromTheServer)
{
    uint32_t eve = model()->addMember("room.htm", 0, "eve", {}, 0x100,
                                     {{NamedValue::Text(31, "481")}, ModelPicture::of(2, "FACE")});
    Client& a = signOn("Al");
    enter(a);
    ZxElement* e = a.place->findById(eve);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->info()->picturePresent());
    EXPECT_EQ(e->info()->pictureKind(), 2);
    EXPECT_EQ(attributeText(e, 31), "481");
    ASSERT_EQ(e->requestInfo(1), kZxSent);
    ASSERT_TRUE(until([&] { return !a.log.lines.empty(); }));
    EXPECT_EQ(a.log.take(), "eve detailsArrived 4 none 1");
    EXPECT_EQ(e->requestInfo(1), kZxPictureHere);

    // A face one client sets is fetched by the other.
    Client& b = signOn("Bo");
    enter(b);
    ASSERT_TRUE(until([&] { return a.place->findById(model()->memberId("Bo")) != nullptr; }));
    a.log.take();
    ASSERT_EQ(b.place->myself()->setFace(new TmblBuffer(5, "SMILE", /*copy=*/true)), kZxSent);
    ASSERT_TRUE(until([&] { return !a.log.lines.empty(); }));
    EXPECT_EQ(a.log.take(), "Bo pictureChanged none");
    ASSERT_EQ(a.place->findById(model()->memberId("Bo"))->requestInfo(1), kZxSent);
    ASSERT_TRUE(until([&] { return !a.log.lines.empty(); }));
    EXPECT_EQ(a.log.take(), "Bo detailsArrived 5 none 1");

    // A group's picture and attributes come with its creation; the other client fetches it.
    ZxGroupInfo info;
    info.setName("chess");
    info.setSeatCount(2);
    info.setPictureKind(3);
    info.setPicture(new TmblBuffer(3, "PIC", /*copy=*/true));
    info.setPicturePresent(1);
    info.storeAttribute(textAttribute(1, "{G}"));
    ASSERT_EQ(b.place->myself()->createGroup(info, 0x206, b.place->list0(), ZxLocator::ofPair(50, 60), 3),
              0u);
    ASSERT_TRUE(until([&] { return a.place->myself()->place() && b.place->myself()->parentIsGroup(); }));
    ASSERT_TRUE(until([&] { return a.log.lines.size() == 1; }));
    a.log.take();
    ZxElement* chess = a.place->findById(b.place->myself()->parent()->id());
    ASSERT_NE(chess, nullptr);
    EXPECT_EQ(attributeText(chess, 1), "{G}");
    EXPECT_EQ(chess->info()->pictureData(), nullptr);
    ASSERT_EQ(chess->requestInfo(1), kZxSent);
    ASSERT_TRUE(until([&] { return chess->info()->pictureData() != nullptr; }));
    EXPECT_EQ(chess->info()->pictureData()->length(), 3u);
    EXPECT_EQ(a.view(), model()->view("Al"));
    EXPECT_EQ(b.view(), model()->view("Bo"));
}

TEST_F(ZxClnPlcServerTest, AttributesStayInStepWithTheServer)
{
    Client& a = signOn("Al");
    enter(a);
    Client& b = enterSeenBy(a, "Bo");
    ZxElement* alAtBo = b.place->findById(model()->memberId("Al"));

    // Al's own attribute: Al keeps it himself, Bo hears of it.
    ASSERT_EQ(a.place->myself()->setAttribute(textAttribute(30, "YN")), kZxSent);
    ASSERT_TRUE(until([&] { return !b.log.lines.empty(); }));
    EXPECT_EQ(b.log.take(), "Al attributeChanged 30");
    EXPECT_EQ(attributeText(alAtBo, 30), "YN");

    // The room's attribute: Al learns it from the server like Bo.
    ASSERT_EQ(a.place->list0()->setAttribute(textAttribute(22, " 12 ")), kZxSent);
    EXPECT_EQ(attributeText(a.place->list0(), 22), "-");
    ASSERT_TRUE(until([&] {
        return attributeText(a.place->list0(), 22) == " 12 " && attributeText(b.place->list0(), 22) == " 12 ";
    }));

    ASSERT_EQ(a.place->myself()->removeAttribute(30), kZxSent);
    ASSERT_TRUE(until([&] { return !b.log.lines.empty(); }));
    EXPECT_EQ(b.log.take(), "Al attributeRemoved 30");

    // The server's own change of a member it plays.
    ASSERT_TRUE(model()->setAttribute("room.htm", cid, NamedValue::Text(31, "480")));
    ASSERT_TRUE(until([&] { return !a.log.lines.empty() && !b.log.lines.empty(); }));
    EXPECT_EQ(a.log.take(), "cid attributeChanged 31");
    EXPECT_EQ(b.log.take(), "cid attributeChanged 31");
    ASSERT_TRUE(model()->removeAttribute("room.htm", cid, 31));
    ASSERT_TRUE(until([&] { return !a.log.lines.empty() && !b.log.lines.empty(); }));
    EXPECT_EQ(a.log.take(), "cid attributeRemoved 31");
    EXPECT_EQ(b.log.take(), "cid attributeRemoved 31");

    // A newcomer reads what is left from the records.
    Client& c = signOn("Cy");
    enter(c);
    EXPECT_EQ(attributeText(c.place->list0(), 22), " 12 ");
    EXPECT_EQ(attributeText(c.place->findById(model()->memberId("Al")), 30), "-");
    EXPECT_TRUE(model()->problems().empty());
}

TEST_F(ZxClnPlcServerTest, ScriptedRefusalsReachTheRequesterAndChangeNothing)
{
    Client& a = signOn("Al");
    enter(a);
    model()->refuseNextMove("Al", 310);
    ASSERT_EQ(a.place->myself()->requestSeat(table, 3, 1), kZxSent);
    ASSERT_TRUE(until([&] { return !a.log.lines.empty(); }));
    EXPECT_EQ(a.log.take(), "Al moveRefused 310 table 1");
    EXPECT_EQ(a.view(), model()->view("Al"));

    ZxGroupInfo info;
    info.setName("tour");
    info.setSeatCount(11);
    model()->refuseNextGroupRequest("Al", 403);
    ASSERT_EQ(a.place->myself()->createGroup(info, 0x201, a.place->list0(), ZxLocator::ofPair(5, 5), 2), 0u);
    ASSERT_TRUE(until([&] { return !a.log.lines.empty(); }));
    EXPECT_EQ(a.log.take(), "Al groupRequestFailed 403 513 2");
    EXPECT_EQ(a.place->myself()->pendingGroups().count(), 0u);
    EXPECT_EQ(a.view(), model()->view("Al"));

    // The next requests go through.
    ASSERT_EQ(a.place->myself()->requestSeat(table, 3, 1), kZxSent);
    ASSERT_TRUE(until([&] { return !a.log.lines.empty(); }));
    EXPECT_EQ(a.log.take(), "Al moved room p10,20 1");
    EXPECT_EQ(a.view(), model()->view("Al"));
}

TEST_F(ZxClnPlcServerTest, AuditoriumRowsAreReadAndSeatedByNumber)
{
    model()->defineAuditorium("hall.htm", 8, {30, 3, "Row"});
    // hall: place 1008, list1 1009, rows 1010..1039, stage 1040; sue on seat 2 of row 12.
    const uint32_t row12 = 1009 + 12;
    ASSERT_NE(model()->addMember("hall.htm", row12, "sue", ModelLocator::number(2)), 0u);
    Client& a = signOn("Al");
    enter(a, false, "hall.htm");
    EXPECT_EQ(a.place->auditoriumRows(), 30);
    EXPECT_EQ(a.place->auditoriumValue(), 3);
    EXPECT_EQ(a.place->auditoriumRowName(), "Row");
    EXPECT_EQ(a.place->list1()->id(), 1009u);

    ASSERT_EQ(a.place->myself()->requestSeat(row12, 2, 1), kZxSent);
    ASSERT_TRUE(until([&] { return !a.log.lines.empty(); }));
    EXPECT_EQ(a.log.take(), "Al moveRefused 310 null 1") << "sue's seat; the row is not in Al's tree";
    ASSERT_EQ(a.place->myself()->requestSeat(row12, 3, 1), kZxSent);
    ASSERT_TRUE(until([&] { return a.place->myself()->parentIsGroup(); }));
    EXPECT_EQ(a.log.take(), "Row 12 arrived | Al moved list1 - 1");
    EXPECT_EQ(a.view(), model()->view("Al"));
    EXPECT_EQ(a.view(), "room#1040:400{} | Row 12#1021:207{sue#1041@n2 Al#100@n3}");

    // Bo asks for any seat of the row and gets the free one; Al sees him sit down.
    Client& b = signOn("Bo");
    enter(b, false, "hall.htm");
    ASSERT_EQ(b.place->myself()->requestMove(row12, ZxLocator::ofNumber(0), 1), kZxSent);
    ASSERT_TRUE(until([&] { return b.place->myself()->parentIsGroup() && !a.log.lines.empty(); }));
    EXPECT_EQ(a.log.take(), "Bo arrived");
    EXPECT_EQ(b.view(), model()->view("Bo"));
    EXPECT_EQ(b.log.take(), "Row 12 arrived | Bo moved list1 - 1");
    EXPECT_EQ(a.view(), "room#1040:400{} | Row 12#1021:207{sue#1041@n2 Al#100@n3 Bo#101@n1}");

    // Al leaves the row for list1: Bo lets him go.
    ASSERT_EQ(a.place->myself()->requestEnter(a.place->list1()->id(), 2), kZxSent);
    ASSERT_TRUE(until([&] { return !a.place->myself()->parentIsGroup() && !b.log.lines.empty(); }));
    EXPECT_EQ(b.log.take(), "Al moved Row 12 n3 2 | Al leaving ''");
    EXPECT_EQ(a.view(), model()->view("Al"));
    EXPECT_EQ(b.view(), model()->view("Bo"));
    EXPECT_EQ(a.view(), "room#1040:400{} | Al#100");
}

// a's tour "tour" at (50, 60) in the room, with b as its guest; what both heard is forgotten.
uint32_t tourWithGuest(ZxClnPlcServerTest& t, Client& a, Client& b)
{
    ZxGroupInfo info;
    info.setName("tour");
    info.setSeatCount(11);
    info.setDissolveWhenEmpty(true);
    info.setDissolveWhenOwnerLeaves(true);
    EXPECT_EQ(a.place->myself()->createGroup(info, 0x201, a.place->list0(), ZxLocator::ofPair(50, 60), 3),
              0u);
    EXPECT_TRUE(t.until([&] { return a.place->myself()->parentIsGroup() && !b.log.lines.empty(); }));
    uint32_t tour = a.place->myself()->parentIsGroup() ? a.place->myself()->parent()->id() : 0;
    EXPECT_EQ(b.place->myself()->requestEnter(tour, 4), kZxSent);
    EXPECT_TRUE(t.until([&] { return b.place->myself()->parentIsGroup() && a.log.lines.size() == 2; }));
    a.log.take();
    b.log.take();
    return tour;
}

TEST_F(ZxClnPlcServerTest, ServerOrdersOnMembersKeepTheTreesInStep)
{
    Client& a = signOn("Al");
    enter(a);
    Client& b = enterSeenBy(a, "Bo");
    const uint32_t bo = model()->memberId("Bo");

    ASSERT_TRUE(model()->setMemberFlags("Bo", 2));
    ASSERT_TRUE(until([&] { return !a.log.lines.empty() && !b.log.lines.empty(); }));
    EXPECT_EQ(a.log.take(), "Bo flagsChanged 0");
    EXPECT_EQ(b.log.take(), "Bo flagsChanged 0");
    EXPECT_FALSE(b.place->myself()->flags().canWhisper());

    ASSERT_TRUE(model()->privilegedError("Al", "Bo", 4));
    ASSERT_TRUE(until([&] { return !a.log.lines.empty(); }));
    EXPECT_EQ(a.log.take(), "Bo valueChanged 4");

    // Al's tour; Bo joins it and is ejected beside it.
    ASSERT_NE(tourWithGuest(*this, a, b), 0u);

    ASSERT_TRUE(model()->eject("Bo", ModelLocator::pair(70, 80)));
    ASSERT_TRUE(until([&] { return !a.log.lines.empty() && !b.log.lines.empty(); }));
    EXPECT_EQ(b.log.take(), "Bo releasedFromGroup tour -");
    EXPECT_EQ(a.log.take(), "Bo moved tour - 1");
    EXPECT_EQ(a.view(), model()->view("Al"));
    EXPECT_EQ(b.view(), model()->view("Bo"));

    ASSERT_TRUE(model()->removeFromRoom("Bo"));
    ASSERT_TRUE(until([&] { return !a.log.lines.empty() && !b.log.lines.empty(); }));
    EXPECT_EQ(b.log.take(), "Bo sentBack room p70,80");
    EXPECT_EQ(a.log.take(), "Bo moved room p70,80 1 | Bo leaving ''");
    EXPECT_EQ(a.place->findById(bo), nullptr);
    EXPECT_EQ(a.view(), model()->view("Al"));
    EXPECT_EQ(b.view(), model()->view("Bo"));
}

// The same eject and removal asked for by a client: the owner of a tour puts Bo out of it, then
// Al, who is staff, sends him out of the room. The server answers both as it answers its own
// orders; the stage invitations go out with no answer.
TEST_F(ZxClnPlcServerTest, ClientOrdersOnMembersKeepTheTreesInStep)
{
    model()->setMemberType("Al", 0x111);
    Client& a = signOn("Al");
    enter(a);
    Client& b = enterSeenBy(a, "Bo");
    const uint32_t bo = model()->memberId("Bo");
    ASSERT_EQ(a.place->myself()->id(), 100u);
    ASSERT_EQ(bo, 101u);

    ASSERT_EQ(tourWithGuest(*this, a, b), 1008u);

    auto* boSeenByAl = static_cast<ZxMember*>(a.place->findById(bo));
    ASSERT_NE(boSeenByAl, nullptr);
    ASSERT_EQ(boSeenByAl->setPosition(ZxLocator::ofPair(70, 80)), kZxSent);
    ASSERT_TRUE(until([&] { return !a.log.lines.empty() && !b.log.lines.empty(); }));
    EXPECT_EQ(b.log.take(), "Bo releasedFromGroup tour -");
    EXPECT_EQ(a.log.take(), "Bo moved tour - 1");
    EXPECT_EQ(a.view(), model()->view("Al"));
    EXPECT_EQ(b.view(), model()->view("Bo"));
    // On Bo: the tour, the point beside it.
    EXPECT_EQ(sentBy(1, "00 0f 00 00 01 00 00 00 65 00 19"),
              std::vector<std::string>{hexText(hexBytes("00 0f 00 00 01 00 00 00 65 00 19 | 00 00 03 f0 | "
                                                        "02 00 46 00 50"))});

    ASSERT_EQ(a.place->placeOp28(1, a.place->list0()->id(), ZxMemberKey("Bo", 1, false)), kZxSent);
    ASSERT_EQ(a.place->placeOp29(1, a.place->list0()->id(), ZxMemberKey("Bo", 1, false)), kZxSent);
    ASSERT_EQ(boSeenByAl->requestReturn(), kZxSent);
    ASSERT_TRUE(until([&] { return !a.log.lines.empty() && !b.log.lines.empty(); }));
    EXPECT_EQ(b.log.take(), "Bo sentBack room p70,80");
    EXPECT_EQ(a.log.take(), "Bo moved room p70,80 1 | Bo leaving ''");
    EXPECT_EQ(a.place->findById(bo), nullptr);
    EXPECT_EQ(a.view(), model()->view("Al"));
    EXPECT_EQ(b.view(), model()->view("Bo"));
    // On Bo: the room's id.
    EXPECT_EQ(sentBy(1, "00 0f 00 00 01 00 00 00 65 00 1a"),
              std::vector<std::string>{hexText(hexBytes("00 0f 00 00 01 00 00 00 65 00 1a | 00 00 03 ea"))});
}

} // namespace
