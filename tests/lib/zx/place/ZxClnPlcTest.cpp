// The client place bound to a session: the place-entered message, entering a place, the
// receipt of every place operation with its refusals, and the end of the binding.

#include "lib/zx/place/ZxClnPlc.h"

#include "lib/zx/ZxBroadcastData.h"
#include "lib/zx/ZxBoundPlace.h"
#include "lib/zx/ZxConnector.h"
#include "lib/zx/ZxInMsg.h"
#include "lib/zx/ZxProtocolError.h"
#include "lib/zx/place/ZxPendingGroup.h"
#include "tests/lib/zx/place/PlaceKit.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace placetest;

// Adds to the fixture a listing of a group's direct children in tree order, so a test can pin
// their order as well as their presence. A nested group appears by its own name; its members need
// a call of their own.
class ZxClnPlcTest : public PlaceFixture
{
protected:
    std::vector<std::string> names(const ZxGroup* g) const
    {
        std::vector<std::string> out;
        for (TmblListIter it = g->children().first(); !it.atEnd(); it.next())
            out.push_back(idOf(static_cast<ZxElement*>(it.item())));
        return out;
    }
};

TEST_F(ZxClnPlcTest, PlaceEnteredSignsOnAndAnswersWithTheOwnInfo)
{
    // Signs on by hand instead of through signOn(), so that the test chooses the bytes of the
    // place-entered message. The channel is put into Established directly, and the link that
    // bindPlace returns has to become myself's channel before the message is fed.
    session = new ZxSession(nullptr, nullptr, "server.test", 0x0100007F);
    session->mainChannel()->setState(ZxChannel::Established);
    ZxPlaceLink* link = session->mainChannel()->bindPlace(place->boundPlace());
    place->myself()->setChannel(link);
    // Emptied so that the name "Me" checked below can come from the message alone.
    place->myself()->info()->setName("");
    sent.clear();
    // Handle, own id 100, own name, type 0x125, place 1, list1 3, list0 2, hello 0, flags, identity.
    feed(hexBytes("00 0c 00 | 00 00 | 00 00 00 64 | 00 02 'Me' | 01 25 | 00 00 00 01 | 00 00 00 03 | "
                  "00 00 00 02 | 00 00 | 00 00 | 00 04 'Real'"));
    EXPECT_EQ(log.take(), "place connected");
    EXPECT_TRUE(place->signedOn());
    EXPECT_EQ(place->myself()->id(), 100u);
    EXPECT_EQ(place->myself()->name(), "Me");
    // The message carries 0x125; the client adds 0x80, the mark it keeps on its own member and
    // place, which gives 0x1A5.
    EXPECT_EQ(place->myself()->type(), 0x1A5u);
    EXPECT_EQ(place->myself()->memberInfo()->realName(), "Real");
    EXPECT_EQ(place->id(), 1u);
    EXPECT_EQ(place->list1()->id(), 3u);
    EXPECT_EQ(place->list0()->id(), 2u);
    EXPECT_EQ(place->hello(), 0xFFFF) << "a hello of 0 is kept as 0xFFFF";
    ASSERT_EQ(sent.size(), 1u);
    // Type 13: handle, the own member info with values, the two sign-on values.
    EXPECT_EQ(hexText(sent[0]),
              "00 0d 00 00 00 01 00 02 4d 65 00 00 00 00 00 04 52 65 61 6c 00 00 00 00 00 00 "
              "ff ff ff ff 00 00 00 00 00 00 00 00");
}

TEST_F(ZxClnPlcTest, PlaceEnteredWithABlockedAvatarDropsTheOwnPicture)
{
    // Set before the sign-on, because the flag 0x0004 in the place-entered message has to remove a
    // picture that is already there, besides withdrawing the right to show one.
    place->myself()->info()->setPicture(new TmblBuffer(3, "abc", /*copy=*/true));
    signOn(0x0004);
    EXPECT_FALSE(place->myself()->info()->picturePresent());
    EXPECT_FALSE(place->myself()->flags().canShowPicture());
}

TEST_F(ZxClnPlcTest, BadOrRepeatedPlaceEnteredIsRefused)
{
    // The place records its own pair; the session then closes.
    auto enteredBy = [this](const std::string& body) {
        // Calls the place directly, past the session, to see both the return value and the pair it
        // records. The body starts right after the three head bytes, without a handle; the frame
        // fed through the session further down does carry one.
        std::string m = hexBytes("00 0c 00") + body;
        bool ok;
        ZxInMsg in(static_cast<uint32_t>(m.size()), m.data(), ok);
        // Cleared before and after the call, so that the pair belongs to this call and does not
        // leak into the next one.
        zxClearProtocolError();
        bool taken = place->boundPlace()->placeEntered(*session->mainChannel(), in);
        ZxErrorPair pair = zxLastProtocolError();
        zxClearProtocolError();
        return taken ? std::string("taken") : std::to_string(pair.module) + "," + std::to_string(pair.code);
    };
    session = new ZxSession(nullptr, nullptr, "server.test", 0x0100007F);
    session->mainChannel()->setState(ZxChannel::Established);
    WireWriter marked;
    // 0x180 is 0x100 with the mark 0x80. The client sets that mark itself, so a type that arrives
    // with it is refused.
    marked.u32(100).str("me").u16(0x180).u32(1).u32(3).u32(2).u16(7).u16(0).str("");
    EXPECT_EQ(enteredBy(marked.take()), "7,2") << "a marked member type";
    WireWriter noPlace;
    noPlace.u32(100).str("me").u16(0x100).u32(0).u32(3).u32(2).u16(7).u16(0).str("");
    EXPECT_EQ(enteredBy(noPlace.take()), "7,2") << "place id 0";
    EXPECT_FALSE(place->signedOn());
    // Ends the hand-made session before signOn() sets up the regular one. Neither refused message
    // had signed the place on.
    session->close(0);
    session = nullptr;

    signOn();
    WireWriter again;
    again.u32(100).str("me").u16(0x100).u32(1).u32(3).u32(2).u16(7).u16(0).str("");
    // data() leaves the body in the writer, since the same bytes go through the session next. The
    // pair 7,1 stands for a second sign-on, as opposed to 7,2 for a bad body.
    EXPECT_EQ(enteredBy(again.data()), "7,1");
    feed(WireWriter(12).u16(handle()).bytes(again.data()).take());
    EXPECT_FALSE(sessionAlive()) << "through the session the channel closes";
    EXPECT_EQ(lastError(), "7,1") << "the place's own pair is the one answered";
}

TEST_F(ZxClnPlcTest, EnteringBuildsTheTreeFromTheDescription)
{
    signOn();
    std::vector<ZxElement*> removed;
    // Brings the place into the state of a client that has asked to enter room.htm: the tree is
    // reset with myself kept, then myself is moved by hand from list1 into list0 at the pair it
    // asked for. Operation 3 finds it there and keeps both the container and the locator.
    place->resetPlace(place->myself(), "room.htm", removed);
    place->list1()->removeChild(place->myself());
    place->myself()->setLocator(ZxLocator::ofPair(1, 2));
    place->list0()->addChild(place->myself());
    feed(op(100, 3, enterBody(standardRoom(), 3, 50)));
    EXPECT_EQ(log.take(), "place navigated 1 0 'welcome'");
    EXPECT_EQ(place->id(), 1u);
    // The name in the description replaces the room.htm given to resetPlace.
    EXPECT_EQ(place->name(), "room");
    EXPECT_EQ(place->replicaNumber(), 1);
    EXPECT_EQ(place->list0()->seatCount(), 50);
    // The three described children keep the order of the message and myself comes last, although
    // it was in the room before them.
    EXPECT_EQ(names(place->list0()), (std::vector<std::string>{"a", "b", "table", "me"}));
    EXPECT_EQ(place->myself()->locator(), ZxLocator::ofPair(1, 2)) << "back in the room where it asked to be";
    auto* table = static_cast<ZxGroup*>(find(20));
    EXPECT_EQ(names(table), (std::vector<std::string>{"c", "d"}));
    EXPECT_EQ(idOf(table->owner()), "c");
    // The five are a, b, c, d and me; table is a group and does not count, but its members do.
    EXPECT_EQ(place->memberCount(), 5u);
}

TEST_F(ZxClnPlcTest, EnteringTwiceOrWithABadDescriptionIsRefused)
{
    signOn();
    enterStandardRoom();
    // Refused for being a second entry: the room from enterStandardRoom() is already in place.
    feed(op(100, 3, enterBody("", 0, 50)));
    EXPECT_EQ(lastError(), "7,5");

    // The refusal closed the session, so the second half needs a new sign-on.
    signOn();
    std::vector<ZxElement*> removed;
    // Unlike in the test before, myself is not moved into list0 after the reset. Together with the
    // status of 1 that is the fault.
    place->resetPlace(place->myself(), "room", removed);
    // A status of 1 while the local member was not in the room, after a good description.
    feed(op(100, 3, enterBody(standardRoom(), 3, 50, 1)));
    EXPECT_EQ(lastError(), "7,6");
    // The description itself was good, so its elements must be taken away again when the status
    // after it is refused.
    EXPECT_EQ(place->list0()->children().count(), 0u) << "nothing of the description stays";
}

TEST_F(ZxClnPlcTest, AuditoriumCarriesItsRows)
{
    signOn();
    std::vector<ZxElement*> removed;
    place->resetPlace(place->myself(), "hall", removed);
    WireWriter w;
    // The body gives place 1 of type 0x801, its name and title, and list1's id 3; then the room as
    // group 2 without children, the status 0, and the rows: 12 of them, the value 30 and their
    // name.
    w.u32(1).u16(0x801).str("hall").u8(0).str("Main Hall").u32(3);
    groupHead(w, 2, "stage", 10, 0, 0).u8(0);
    w.u16(0).u16(12).u16(30).str("Row").str("");
    feed(op(100, 3, w.take()));
    EXPECT_EQ(place->auditoriumRows(), 12);
    EXPECT_EQ(place->auditoriumValue(), 30);
    EXPECT_EQ(place->auditoriumRowName(), "Row");
    EXPECT_EQ(place->title(), "Main Hall");
    // 0x801 with 0x80 added is 0x881.
    EXPECT_EQ(place->type(), 0x881u) << "the client's own place keeps its mark";
}

// ---- receipt of operations ----

// A group info record without values: no name, no picture, no attributes.
WireWriter& groupInfo(WireWriter& w, uint16_t seats, uint16_t flags = 0)
{
    // The seat count and the flags close the record. In the cases for operation 10 the group's
    // type, its new id and the tag follow it.
    return w.u8(0).str("").u8(0).u8(0).u16(0).u16(seats).u16(flags);
}

// frame is a function and not ready bytes, since the loop signs on anew for each case and op() has
// to run after that. error is the module and the code in decimal, as lastError() gives them.
struct Refusal
{
    const char* what;
    std::function<std::string(ZxClnPlcTest&)> frame;
    const char* error;
};

// The ids in the table are those of the standard room: a and b (11, 12) and me (100) stand in
// list0 (2), while c and d (13, 14) sit at table (20), which c owns. list1 is 3, the place is 1,
// and 99 exists nowhere. Member 15 is added by the loop.
TEST_F(ZxClnPlcTest, RefusedOperationsAreProtocolErrors)
{
    // A member key on the wire is the name as a string and one more byte, here 1.
    auto key = [](const char* name) { return WireWriter().str(name).u8(1).take(); };
    const Refusal cases[] = {
        {"op 0 toward a client",
         [](ZxClnPlcTest& t) {
             return t.op(100, 0, WireWriter().u16(9).str("u").u8(0).u8(1).u8(1).str("").take());
         },
         "7,19"},
        {"op 1 with a seat position",
         [](ZxClnPlcTest& t) {
             // The locator is present, of kind 1, seat number 3. Group 20 does not hold the local
             // member either, which gives 7,50 in a case further down, so the locator is checked
             // first.
             return t.op(20, 1, WireWriter().str("u").u8(1).u8(1).u16(3).u8(1).u8(1).str("").take());
         },
         "7,20"},
        {"op 1 for list0",
         [](ZxClnPlcTest& t) { return t.op(2, 1, WireWriter().str("u").u8(0).u8(1).u8(1).str("").take()); },
         "7,50"},
        {"op 1 for a group without the local member",
         [](ZxClnPlcTest& t) { return t.op(20, 1, WireWriter().str("u").u8(0).u8(1).u8(1).str("").take()); },
         "7,50"},
        {"op 4 to a member", [](ZxClnPlcTest& t) { return t.op(11, 4, ""); }, "7,7"},
        {"op 4 to the place", [](ZxClnPlcTest& t) { return t.op(1, 4, ""); }, "7,8"},
        {"op 4 with a marked member",
         [](ZxClnPlcTest& t) {
             // The mark 0x80 is caught while the member record is read, hence the pair 6,1 and not
             // one of the place's own, which have module 7.
             WireWriter w;
             return t.op(2, 4, memberBytes(w.u16(0x180), 15, "x").take());
         },
         "6,1"},
        {"op 5 on the local member",
         [](ZxClnPlcTest& t) { return t.op(100, 5, WireWriter().str("").take()); }, "7,9"},
        {"op 5 on list1", [](ZxClnPlcTest& t) { return t.op(3, 5, WireWriter().str("").take()); }, "7,51"},
        {"op 5 on list0 holding the local member",
         [](ZxClnPlcTest& t) { return t.op(2, 5, WireWriter().str("").take()); }, "7,9"},
        {"op 6 without has-record",
         [](ZxClnPlcTest& t) { return t.op(11, 6, WireWriter().u32(20).u8(0).u16(1).take()); }, "7,10"},
        {"op 6 into a missing container",
         [](ZxClnPlcTest& t) { return t.op(11, 6, WireWriter().u32(99).u8(0).u16(1).u8(0).take()); }, "7,11"},
        {"op 6 into a member",
         [](ZxClnPlcTest& t) { return t.op(11, 6, WireWriter().u32(12).u8(0).u16(1).u8(0).take()); }, "7,11"},
        {"op 6 moving list0",
         [](ZxClnPlcTest& t) { return t.op(2, 6, WireWriter().u32(20).u8(0).u16(1).u8(0).take()); }, "7,52"},
        {"op 6 into the place",
         [](ZxClnPlcTest& t) { return t.op(11, 6, WireWriter().u32(1).u8(0).u16(1).u8(0).take()); }, "7,52"},
        {"op 6 into its own subtree",
         [](ZxClnPlcTest& t) { return t.op(20, 6, WireWriter().u32(20).u8(0).u16(1).u8(0).take()); }, "7,53"},
        {"op 7 toward a client",
         [](ZxClnPlcTest& t) { return t.op(11, 7, WireWriter().u32(20).u16(1).u16(1).take()); }, "7,21"},
        {"op 8 toward a client",
         [](ZxClnPlcTest& t) { return t.op(11, 8, WireWriter().u32(20).u16(1).take()); }, "7,28"},
        {"op 9 for another member",
         [](ZxClnPlcTest& t) { return t.op(11, 9, WireWriter().u16(302).u32(20).u16(1).take()); }, "7,12"},
        {"op 10 at a seat number",
         [](ZxClnPlcTest& t) {
             // Operation 10 carries the group info, the type 0x206, the new id 30, tag 1, a byte
             // for the partner (0 for none) and the locator. Kind 1 is a seat number, which a new
             // group may not have.
             WireWriter w;
             groupInfo(w, 4);
             return t.op(11, 10, w.u16(0x206).u32(30).u16(1).u8(0).u8(1).u16(2).take());
         },
         "7,13"},
        {"op 10 by a group owner",
         [](ZxClnPlcTest& t) {
             // c already owns table and may not open another group; the pair is the same as for a
             // seat number.
             WireWriter w;
             groupInfo(w, 4);
             return t.op(13, 10, w.u16(0x206).u32(30).u16(1).u8(0).u8(0).take());
         },
         "7,13"},
        {"op 10 for myself without a request",
         [](ZxClnPlcTest& t) {
             // For the local member the client expects a request of its own to be pending, and
             // there is none.
             WireWriter w;
             groupInfo(w, 4);
             return t.op(100, 10, w.u16(0x206).u32(30).u16(1).u8(0).u8(0).take());
         },
         "7,14"},
        {"op 10 with a partner elsewhere",
         [](ZxClnPlcTest& t) {
             // a stands in the room and c at the table, but the partner has to be in the same
             // container.
             WireWriter w;
             groupInfo(w, 2);
             return t.op(11, 10, w.u16(0x202).u32(30).u16(1).u8(1).u32(13).take());
         },
         "7,15"},
        {"op 10 with a missing partner",
         [](ZxClnPlcTest& t) {
             // A partner that does not exist gives the same pair as one that is elsewhere.
             WireWriter w;
             groupInfo(w, 2);
             return t.op(11, 10, w.u16(0x202).u32(30).u16(1).u8(1).u32(99).take());
         },
         "7,15"},
        {"op 10 with a partner that owns its group",
         [](ZxClnPlcTest& t) {
             // d and c sit at the same table, so the check of the container passes and the one for
             // ownership is reached.
             WireWriter w;
             groupInfo(w, 2);
             return t.op(14, 10, w.u16(0x202).u32(30).u16(1).u8(1).u32(13).take());
         },
         "7,16"},
        {"op 10 with a partner for myself without a request",
         [](ZxClnPlcTest& t) {
             // a stands in the room with me, so the partner is fine and the lack of a pending
             // request remains. With a partner that is 7,17, without one 7,14.
             WireWriter w;
             groupInfo(w, 2);
             return t.op(100, 10, w.u16(0x202).u32(30).u16(1).u8(1).u32(11).take());
         },
         "7,17"},
        {"op 11 without a pending request",
         [](ZxClnPlcTest& t) { return t.op(100, 11, WireWriter().u16(404).u16(0x206).u16(1).take()); },
         "7,18"},
        {"op 11 for another member",
         [](ZxClnPlcTest& t) { return t.op(11, 11, WireWriter().u16(404).u16(0x206).u16(1).take()); },
         "7,18"},
        {"op 12 for an owned group",
         [](ZxClnPlcTest& t) { return t.op(14, 12, WireWriter().u32(20).take()); }, "7,23"},
        {"op 12 for a group the member is not in",
         [](ZxClnPlcTest& t) { return t.op(11, 12, WireWriter().u32(20).take()); }, "7,23"},
        {"op 13 by a member that is not the owner",
         [](ZxClnPlcTest& t) { return t.op(14, 13, WireWriter().u32(20).take()); }, "7,24"},
        {"op 14 for another member", [](ZxClnPlcTest& t) { return t.op(11, 14, WireWriter().u16(1).take()); },
         "7,25"},
        {"op 15 to a missing target",
         [](ZxClnPlcTest& t) { return t.op(11, 15, WireWriter().u32(99).take()); }, "7,26"},
        {"op 15 to a target without the local member",
         [](ZxClnPlcTest& t) { return t.op(11, 15, WireWriter().u32(20).take()); }, "7,27"},
        {"op 17 to a missing target",
         [](ZxClnPlcTest& t) { return t.op(11, 17, WireWriter().u32(99).u16(5).str("hi").blob("").take()); },
         "7,34"},
        {"op 17 to a target without the local member",
         [](ZxClnPlcTest& t) { return t.op(11, 17, WireWriter().u32(20).u16(5).str("hi").blob("").take()); },
         "7,35"},
        {"op 18 to a missing member",
         [](ZxClnPlcTest& t) { return t.op(11, 18, WireWriter().u32(99).take()); }, "7,30"},
        {"op 18 to another member", [](ZxClnPlcTest& t) { return t.op(11, 18, WireWriter().u32(12).take()); },
         "7,31"},
        {"op 19 with a value-less attribute",
         [](ZxClnPlcTest& t) { return t.op(11, 19, WireWriter().u8(0x83).u16(7).take()); }, "7,48"},
        {"op 20 without its key", [](ZxClnPlcTest& t) { return t.op(11, 20, ""); }, "4,3"},
        {"op 20 for a missing attribute",
         [](ZxClnPlcTest& t) { return t.op(11, 20, WireWriter().u16(7).take()); }, "4,4"},
        {"op 21 without the picture blob",
         [](ZxClnPlcTest& t) { return t.op(15, 21, WireWriter().u16(1).take()); }, "7,32"},
        {"op 25 for another member",
         [](ZxClnPlcTest& t) { return t.op(11, 25, WireWriter().u32(20).u8(0).take()); }, "7,36"},
        {"op 25 for a group myself is not in",
         [](ZxClnPlcTest& t) { return t.op(100, 25, WireWriter().u32(20).u8(0).take()); }, "7,36"},
        {"op 26 for another member", [](ZxClnPlcTest& t) { return t.op(11, 26, ""); }, "7,40"},
        {"op 27 for myself", [](ZxClnPlcTest& t) { return t.op(100, 27, WireWriter().u16(1).take()); },
         "7,41"},
        {"op 27 without its value", [](ZxClnPlcTest& t) { return t.op(11, 27, ""); }, "7,41"},
        {"op 28 for another member",
         [key](ZxClnPlcTest& t) {
             // The body is complete, so the element, 11 instead of 100, is the fault.
             return t.op(11, 28, WireWriter().u16(1).u32(2).bytes(key("x")).u16(3).take());
         },
         "7,29"},
        {"op 28 without its value",
         [key](ZxClnPlcTest& t) { return t.op(100, 28, WireWriter().u16(1).u32(2).bytes(key("x")).take()); },
         "7,37"},
        {"op 29 for another member",
         [key](ZxClnPlcTest& t) {
             return t.op(11, 29, WireWriter().u16(1).u32(2).bytes(key("")).u16(3).take());
         },
         "7,38"},
        {"op 29 without its value",
         [key](ZxClnPlcTest& t) { return t.op(100, 29, WireWriter().u16(1).u32(2).bytes(key("")).take()); },
         "7,42"},
        {"op 30 for another member",
         [](ZxClnPlcTest& t) { return t.op(11, 30, WireWriter().u16(1).u32(2).u16(0).u32(0).take()); },
         "7,43"},
        {"op 30 without its code",
         [](ZxClnPlcTest& t) { return t.op(100, 30, WireWriter().u16(1).u32(2).take()); }, "7,44"},
        {"op 30 with a short key",
         [](ZxClnPlcTest& t) {
             // Two keys are announced, but the second stops after its name and lacks the byte that
             // ends a key.
             return t.op(100, 30, WireWriter().u16(1).u32(2).u16(0).u32(2).str("a").u8(1).str("b").take());
         },
         "7,47"},
        {"op 31 for another member",
         [](ZxClnPlcTest& t) { return t.op(11, 31, WireWriter().u16(1).u32(2).u16(3).u8(1).take()); },
         "7,45"},
        {"op 31 without its flag",
         [](ZxClnPlcTest& t) { return t.op(100, 31, WireWriter().u16(1).u32(2).u16(3).take()); }, "7,46"},
    };
    for (const auto& c : cases) {
        // A refusal closes the session, so each case gets a new place, sign-on and room. The
        // places share one log, which is why it is emptied at the end of the loop.
        delete place;
        place = new TPlace(&log);
        signOn();
        enterStandardRoom();
        // A member with a picture marked present (for op 21).
        WireWriter extra;
        // The two bytes of 1 after the name are the picture's kind and its present word, in the
        // order operation 22 uses too.
        extra.u16(0x100)
            .u32(15)
            .u8(0)
            .u8(0)
            .str("pic")
            .u8(1)
            .u8(1)
            .u16(0)
            .str("")
            .str("")
            .str("")
            .str("")
            .u32(0)
            .u8(1)
            .u16(0);
        feed(op(2, 4, extra.take()));
        // Shows that the setup itself was accepted; otherwise the error read below could come from
        // the added member and not from the case.
        ASSERT_TRUE(sessionAlive()) << c.what;
        sent.clear();
        feed(c.frame(*this));
        EXPECT_EQ(lastError(), c.error) << c.what;
        EXPECT_FALSE(sessionAlive()) << c.what << ": the session closes on a protocol error";
        // The forced end still has to leave myself in a container.
        EXPECT_EQ(place->myself()->parent() != nullptr, true) << c.what;
        log.take();
    }
}

TEST_F(ZxClnPlcTest, ChatJoinAlertNoticeAndValues)
{
    signOn();
    enterStandardRoom();
    // The body is the target, a code, the text and a blob. Target 2 is the room and 1 the place,
    // which decides who reports the line; the last figure logged is the blob's size.
    feed(op(11, 17, WireWriter().u32(2).u16(5).str("hello").blob("ab").take()));
    feed(op(11, 17, WireWriter().u32(1).u16(6).str("all").blob("").take()));
    feed(op(11, 15, WireWriter().u32(2).take()));
    feed(op(11, 16));
    // b is the element of the operation, but the line is logged for me, the member it names. In
    // operation 14 below it is the other way round: its element has to be the local member, and
    // for 11 it gives 7,25.
    feed(op(12, 18, WireWriter().u32(100).take()));
    feed(op(100, 14, WireWriter().u16(77).take()));
    feed(op(12, 27, WireWriter().u16(3).take()));
    EXPECT_EQ(log.take(), "list0 said a 5 'hello' 2 | place said a 6 'all' 0 | a joinedTo list0 | a left | "
                          "me alerted b | me notice 77 | b valueChanged 3");
    EXPECT_TRUE(sessionAlive());
}

TEST_F(ZxClnPlcTest, ElementsArriveLeaveAndMove)
{
    signOn();
    enterStandardRoom();
    WireWriter add;
    // The last argument is the seat, which the table must then report as used.
    memberBytes(add.u16(0x100), 15, "e", 3);
    feed(op(20, 4, add.take()));
    EXPECT_EQ(log.take(), "e arrived");
    EXPECT_TRUE(static_cast<ZxGroup*>(find(20))->seatUsed(3));

    // Container 20, seat number 4, tag 9, no record. The log tells where b came from, list0
    // without a locator, and not where it went.
    feed(op(12, 6, WireWriter().u32(20).u8(1).u16(4).u16(9).u8(0).take()));
    EXPECT_EQ(log.take(), "b moved list0 - 9");
    EXPECT_EQ(find(12)->parent(), find(20));

    // The owner leaves for good: the game table dissolves into the room.
    feed(op(13, 5, WireWriter().str("gone").take()));
    // The members left at the table are moved out in their order there, with tag 0 as nobody asked
    // for it. They go to the end of the room, behind a and me, and the seats logged are the ones
    // they leave.
    EXPECT_EQ(log.take(), "c leaving 'gone' | table dissolving | d moved table n2 0 | e moved table n3 0 | "
                          "b moved table n4 0");
    EXPECT_EQ(find(20), nullptr);
    EXPECT_EQ(names(place->list0()), (std::vector<std::string>{"a", "me", "d", "e", "b"}));

    // An element moving into list1 is of no interest there: the sweep drops it.
    feed(op(11, 6, WireWriter().u32(3).u8(0).u16(1).u8(0).take()));
    // One operation, two notifications: the move is carried out and reported before the sweep
    // removes a.
    EXPECT_EQ(log.take(), "a moved list0 - 1 | a leaving ''");
    EXPECT_EQ(find(11), nullptr);
    EXPECT_EQ(names(place->list1()), (std::vector<std::string>{}));
    EXPECT_TRUE(sessionAlive());
}

TEST_F(ZxClnPlcTest, OwnershipTakenAndDropped)
{
    signOn();
    enterStandardRoom();
    auto* table = static_cast<ZxGroup*>(find(20));
    // Replaces the table's flags so that it can be taken over. The second flag does not act here:
    // c stays seated after giving up ownership, so two members remain.
    table->groupInfo()->setGroupFlags(kZxTakeOverable | kZxDissolveWithOneLeft);
    feed(op(13, 13, WireWriter().u32(20).take()));
    EXPECT_EQ(log.take(), "c ownershipEnded");
    // Accepted because the table has no owner now; while c owned it, the same message gives 7,23.
    feed(op(14, 12, WireWriter().u32(20).take()));
    EXPECT_EQ(log.take(), "d becameOwner");
    EXPECT_EQ(idOf(table->owner()), "d");
}

TEST_F(ZxClnPlcTest, AttributesPicturesIdentityFlags)
{
    signOn();
    enterStandardRoom();
    feed(op(11, 19, WireWriter().u8(0).u16(4).str("x").take()));
    // Key 4 again: the value is replaced and no second attribute is added, yet both messages are
    // notified.
    feed(op(11, 19, WireWriter().u8(0).u16(4).str("y").take()));
    EXPECT_EQ(find(11)->info()->attributeCount(), 1u);
    EXPECT_EQ(find(11)->info()->findAttribute(4)->text, "y");
    feed(op(11, 20, WireWriter().u16(4).take()));
    EXPECT_EQ(find(11)->info()->attributeCount(), 0u);

    // Announces a picture of kind 6 before its data is there, so the present word is true while
    // the log shows none for the picture. The data follows with operation 21.
    feed(op(11, 22, WireWriter().u8(6).u8(1).take()));
    EXPECT_EQ(find(11)->info()->pictureKind(), 6);
    EXPECT_TRUE(find(11)->info()->picturePresent());
    feed(op(11, 21, WireWriter().u16(2).blob("pic").take()));
    // A present word of 0 withdraws the picture, and this too is logged as detailsArrived. The new
    // size comes first and the old one second: "3 none 2" is the arrival of three bytes with code
    // 2, "none 3 0" the removal.
    feed(op(11, 22, WireWriter().u8(7).u8(0).take()));
    EXPECT_FALSE(find(11)->info()->picturePresent());
    feed(op(11, 23, WireWriter().str("R").str("L").str("E").take()));
    // The log gives the flags as they were, 0. The new value 6 takes away a's right to whisper.
    feed(op(11, 24, WireWriter().u16(6).take()));
    EXPECT_EQ(log.take(), "a attributeChanged 4 | a attributeChanged 4 | a attributeRemoved 4 | "
                          "a pictureChanged none | a detailsArrived 3 none 2 | a detailsArrived none 3 0 | "
                          "a identityChanged | a flagsChanged 0");
    EXPECT_EQ(static_cast<ZxMember*>(find(11))->memberInfo()->email(), "E");
    EXPECT_FALSE(static_cast<ZxMember*>(find(11))->flags().canWhisper());

    // While a details request is pending only the present word changes.
    ASSERT_EQ(find(12)->info()->picturePresent(), false);
    // With this set, the operation that logged pictureChanged for a is silent for b, although the
    // present word still follows it.
    find(12)->info()->markPending();
    feed(op(12, 22, WireWriter().u8(1).u8(1).take()));
    EXPECT_TRUE(find(12)->info()->picturePresent());
    EXPECT_EQ(log.take(), "");
}

TEST_F(ZxClnPlcTest, ReleasedIntoList1AndSentBack)
{
    signOn();
    enterStandardRoom();
    // Myself sits at the game table (list0 side); the server sends it back to list1.
    place->list0()->removeChild(place->myself());
    place->myself()->setLocator(ZxLocator::ofNumber(3));
    static_cast<ZxGroup*>(find(20))->addChild(place->myself());
    feed(op(100, 26));
    // The line names the container and the seat that were left. The operation has no body, as its
    // destination is fixed: list1.
    EXPECT_EQ(log.take(), "me sentBack table n3");
    EXPECT_EQ(place->myself()->parent(), place->list1());

    // A pair under list1 holding myself; the owner releases it.
    auto* pair = new TGroup(&log, "pair");
    // The group and its owner are left to the tree once they are added; the test deletes neither.
    pair->setId(40);
    pair->setSeatCount(2);
    place->list1()->removeChild(place->myself());
    place->list1()->addChild(pair);
    auto* owner = new TMember(&log, "o");
    owner->setId(41);
    pair->addOwnedChild(owner);
    pair->addChild(place->myself());
    // The body names group 40 and a locator of kind 2, the pair 7,8, which myself takes in list1.
    // Without myself the group has no reason to stay under list1, just like the member a in the
    // test of moves.
    feed(op(100, 25, WireWriter().u32(40).u8(2).u16(7).u16(8).take()));
    EXPECT_EQ(log.take(), "me releasedFromGroup pair - | pair leaving ''");
    EXPECT_EQ(place->myself()->parent(), place->list1());
    EXPECT_EQ(place->myself()->locator(), ZxLocator::ofPair(7, 8));
    EXPECT_EQ(find(40), nullptr) << "the sweep of list1 dropped the old group";
}

TEST_F(ZxClnPlcTest, InvitationAndMemberListEvents)
{
    signOn();
    enterStandardRoom();
    auto key = [](const char* name) { return WireWriter().str(name).u8(1).take(); };
    feed(op(100, 28, WireWriter().u16(1).u32(2).bytes(key("x")).u16(3).take()));
    // An empty key name is accepted here and shows as two spaces in the log.
    feed(op(100, 29, WireWriter().u16(4).u32(5).bytes(key("")).u16(6).take()));
    // Code 0 is followed by a count and that many keys. With code 9 in the next message the body
    // ends after the code and is still good; 7,44 is for a body without any code.
    feed(op(100, 30, WireWriter().u16(7).u32(8).u16(0).u32(2).bytes(key("p")).bytes(key("q")).take()));
    feed(op(100, 30, WireWriter().u16(7).u32(8).u16(9).take()));
    feed(op(100, 31, WireWriter().u16(10).u32(11).u16(12).u8(1).take()));
    EXPECT_EQ(log.take(), "place operationFailed 1 2 x 3 | place invitationAnswered 4 5  6 | "
                          "place membersListed 7 8 0 p q | place membersListed 7 8 9 | "
                          "place invitationResult 10 11 12 1");
}

TEST_F(ZxClnPlcTest, ServerMovesTheLocalMembersGroupToAnotherPlace)
{
    signOn();
    enterStandardRoom();
    // Myself owns a tour group in the room.
    auto* tour = new TGroup(&log, "tour");
    tour->setId(50);
    tour->setSeatCount(5);
    place->list0()->removeChild(place->myself());
    place->list0()->addChild(tour);
    tour->addOwnedChild(place->myself());
    // Counted after tour is added, so that the difference at the end comes from the move alone.
    int before = liveElements();
    WireWriter w;
    // The URL comes first, then a locator of kind 2 with 100 and 200, the replica number 2 and an
    // empty extra text.
    w.str("next.htm").u8(1).u8(2).u16(100).u16(200).u8(1).u8(2).str("");
    // The description of the new place follows in the same operation: id 9, type 0x842, list1 as
    // 8, then room 7 with its one child z, the status and the greeting. It holds no place name, so
    // the name checked below is the one from the URL.
    w.u32(9).u16(0x842).u32(8);
    groupHead(w, 7, "room2", 20, 0, 1);
    memberBytes(w.u16(0x100), 61, "z");
    w.u8(0).u16(0).str("moved on");
    feed(op(50, 1, w.take()));
    EXPECT_EQ(log.take(), "place moving tour 'next.htm' | place navigated 1 0 'moved on'");
    EXPECT_EQ(place->id(), 9u);
    EXPECT_EQ(place->name(), "next.htm");
    EXPECT_EQ(place->replicaNumber(), 2);
    EXPECT_EQ(place->list0()->id(), 7u);
    EXPECT_EQ(place->list1()->id(), 8u);
    // tour stands behind z, the new room's own child, and takes the pair 100,200 from the
    // operation.
    EXPECT_EQ(names(place->list0()), (std::vector<std::string>{"z", "tour"}));
    EXPECT_EQ(tour->locator(), ZxLocator::ofPair(100, 200));
    EXPECT_EQ(place->myself()->parent(), tour);
    // tour and myself are carried over as the same objects, and so are the place's two containers,
    // whose ids are just changed.
    EXPECT_EQ(liveElements(), before - 5 + 1) << "the old room's a, b, table, c and d are gone; z came";
}

TEST_F(ZxClnPlcTest, BlockingWhispersAndTheAvatar)
{
    signOn();
    enterStandardRoom();
    place->myself()->info()->setPicture(new TmblBuffer(2, "me", /*copy=*/true));
    // This is message type 17, not place operation 17, which is chat. The byte after the id
    // chooses the effect: 1 bars whispers, 2 bars the avatar, and 0, in a later test, ends the
    // binding. Type 18 lifts a bar and names it by the same byte.
    feed(WireWriter(17).u32(100).u8(1).u32(30).take());
    // The call returns 0 even so. The client refuses the whisper by itself and reports it as
    // requestFailed with the target 11 and code 8.
    EXPECT_EQ(place->whisper(11, "psst", TmblBuffer()), 0u);
    EXPECT_TRUE(sent.empty()) << "a barred whisper sends nothing";
    feed(WireWriter(18).u32(100).u8(1).take());
    feed(WireWriter(17).u32(100).u8(2).u32(31).take());
    feed(WireWriter(18).u32(100).u8(2).take());
    EXPECT_EQ(log.take(), "place whisperBlocked 30 | place requestFailed 11 8 | place whisperUnblocked | "
                          "me pictureChanged 2 | place avatarBlocked 31 | place avatarUnblocked");
    // The picture is dropped when the avatar is blocked and does not come back when the bar is
    // lifted. The 2 after pictureChanged is the size of the lost one.
    EXPECT_FALSE(place->myself()->info()->picturePresent());
    feed(WireWriter(32).u32(100).u16(0x111).take());
    // 384 is 0x180, the old type with its mark. The new 0x111 is stored as 0x191, so the mark
    // outlasts a change of type by the server.
    EXPECT_EQ(log.take(), "me typeChanged 384");
    EXPECT_EQ(place->myself()->type(), 0x191u);
}

TEST_F(ZxClnPlcTest, SessionRequestBytes)
{
    EXPECT_EQ(place->whisper(11, "x", TmblBuffer()), 2u) << "not signed on";
    EXPECT_EQ(place->requestType24(1), 2u);
    signOn();
    enterStandardRoom();
    struct Case
    {
        const char* what;
        std::function<uint32_t(TPlace&)> request;
        const char* bytes;
    };
    ZxBroadcastData data;
    data.text = "t";
    // The messages start with the type in two bytes, one more byte and the own id 100, which is
    // 64; a place operation has its handle before the id. The whisper goes on with a text of
    // two-byte length, a blob of four-byte length and the target 11. The 64 in its blob is the
    // letter d, not the id.
    const Case cases[] = {
        {"whisper", [](TPlace& p) { return p.whisper(11, "hi", TmblBuffer(1, "d", /*copy=*/true)); },
         "00 05 00 00 00 00 64 00 02 68 69 00 00 00 01 64 00 00 00 0b"},
        {"type 24", [](TPlace& p) { return p.requestType24(5); }, "00 18 00 00 00 00 64 00 00 00 05"},
        {"type 25", [](TPlace& p) { return p.requestType25(1, 2, 3); },
         "00 19 01 00 00 00 64 00 00 00 01 00 00 00 02 01"},
        {"type 10", [](TPlace& p) { return p.requestType10(7, "q", 1, 0, 9); },
         "00 0a 00 00 00 00 64 00 00 00 07 00 00 00 09 00 01 71 01 00"},
        {"type 19", [](TPlace& p) { return p.requestType19(12); }, "00 13 00 00 00 00 64 00 00 00 0c 00"},
        {"type 21 for the place", [](TPlace& p) { return p.requestType21(1, 2, 1, 3, 4); },
         "00 15 00 00 00 00 64 00 00 00 01 00 00 00 01 00 03 00 00 00 04 00 00 00 02"},
        {"url", [](TPlace& p) { return p.sendUrl("a", "b"); }, "00 17 00 00 00 00 64 00 01 61 00 01 62"},
        {"broadcast with its flag", [data](TPlace& p) { return p.setMyPosition(data, 0); },
         // id; URL, text "t", picture URL; blob; placement, three values, mode; blob; four values;
         // blob; the flag.
         "00 07 00 00 00 00 64 00 00 00 01 74 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
         "00 "
         "00 00 00 00 00 00 00 00 00 00 00"},
        {"invitation", [](TPlace& p) { return p.placeOp28(1, 2, ZxMemberKey("k", 1, false)); },
         "00 0f 00 00 00 00 00 00 64 00 1c 00 01 00 00 00 02 00 01 6b 01"},
    };
    // The fields do not follow the arguments: type 10 called with 7, "q", 1, 0, 9 sends 7, 9, "q",
    // 1, 0, and type 21 sends its second argument last. Swapping two fields of equal size would
    // still give a well-formed message, so whole messages are compared.
    for (const auto& c : cases) {
        sent.clear();
        EXPECT_EQ(c.request(*place), 0u) << c.what;
        EXPECT_EQ(lastSent(), c.bytes) << c.what;
    }
    // An invitation needs a name in its key; an empty one is refused with 1 before anything is
    // sent.
    EXPECT_EQ(place->placeOp28(1, 2, ZxMemberKey("", 1, false)), 1u);
    sent.clear();
    // There is no service 77 here. The call returns 0 all the same, and the failure 602 comes as a
    // notification; locateByName below returns the 602 directly. A caller has to handle both ways.
    EXPECT_EQ(place->sendToService(1, 77, 2, "", TmblBuffer()), 0u);
    EXPECT_EQ(log.take(), "place serviceFailed 1 77 602");
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(place->locateByName(1, ZxMemberKey("k", 1, false), "", ""), 602u);
}

TEST_F(ZxClnPlcTest, LeaveSendsThePlaceLeaveAndFreesTheTree)
{
    signOn();
    enterStandardRoom();
    place->leave();
    // One message goes out, carrying the own id 100. The client does not wait for an answer: the
    // checks below hold as soon as leave() returns.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(hexText(sent[0]), "00 0e 00 00 00 00 00 00 64 00 00");
    EXPECT_FALSE(place->signedOn());
    EXPECT_EQ(place->myself()->channel(), nullptr);
    EXPECT_EQ(place->list0()->children().count(), 0u);
    EXPECT_EQ(liveElements(), 3) << "myself and the two containers";
    EXPECT_EQ(log.take(), "") << "no notifications for the elements a reset removes";
}

TEST_F(ZxClnPlcTest, ServerKickEndsTheBindingAndFreesTheTree)
{
    signOn();
    enterStandardRoom();
    // Type 17 with the byte 0 ends the binding; 66 is handed on in the notification after the
    // reason 220.
    feed(WireWriter(17).u32(100).u8(0).u32(66).take());
    // The place's ids are 0 by the time of the notification, so a handler cannot read the old ones
    // from it.
    EXPECT_EQ(log.take(), "place disconnecting 220 66 ids 0/0");
    EXPECT_FALSE(place->signedOn());
    EXPECT_EQ(place->myself()->channel(), nullptr);
    EXPECT_EQ(liveElements(), 3);
    EXPECT_EQ(place->findById(11), nullptr);
    // enterStandardRoom() had put myself into list0; the end of the binding brings it back to
    // list1.
    EXPECT_EQ(place->myself()->parent(), place->list1());
}

TEST_F(ZxClnPlcTest, BindingRequestsRefusedLocally)
{
    ZxConnector idle;
    ZxMemberKey key("me", 1, false);
    EXPECT_EQ(place->signOn(nullptr, key, "", 0x100, 0, 0), 1u);
    EXPECT_EQ(place->signOn(&idle, key, "", 0x100, 0, 0), 1u) << "the connector is not connected";
    // A refused sign-on leaves no pending record behind.
    EXPECT_EQ(place->pending(), nullptr);
    ZxLocator replica;
    EXPECT_EQ(place->navigate("u", "", nullptr, replica), 2u) << "not signed on";

    signOn();
    ZxLocator seat = ZxLocator::ofNumber(2);
    // The place is signed on now, yet the answer is still 2: navigating needs a connector, and the
    // fixture's session was made without one.
    EXPECT_EQ(place->navigate("u", "", &seat, replica), 2u) << "no connector behind this session";
    EXPECT_EQ(place->navigateGroup("u", "", nullptr, replica), 1u) << "myself is in no group";
    enterStandardRoom();
    // Puts myself at the table, which c owns. The call accepted further down shows that
    // navigateGroup asks for membership of the group and not for ownership.
    auto* tour = static_cast<ZxGroup*>(find(20));
    place->list0()->removeChild(place->myself());
    tour->addChild(place->myself());
    // A group is placed in a room by a pair. A seat number is refused here with 1, as it is with
    // 7,20 when it comes from the server.
    EXPECT_EQ(place->navigateGroup("u", "", &seat, replica), 1u) << "a seat number";
    ZxLocator at = ZxLocator::ofPair(1, 2);
    // The comparison below skips five raw bytes: the type, one more byte and the handle. 14 is
    // group 20 in hex, and 01 02 00 01 00 02 is a locator that is present, of kind 2, with the
    // pair 1,2.
    ASSERT_EQ(place->navigateGroup("next", "x", &at, replica), 0u);
    // The group's id, opcode 1, URL, has-locator 1 and the locator, replica (text form), extra.
    EXPECT_EQ(hexText(sent.back().substr(5)),
              "00 00 00 14 00 01 00 04 6e 65 78 74 01 02 00 01 00 02 00 00 00 00 01 78");
}

} // namespace
