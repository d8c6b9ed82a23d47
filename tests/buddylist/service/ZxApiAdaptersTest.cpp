/*
 * Drives the zxApi client calls against a test server model and compares the events that come
 * back, each recorded as a slot number and a line of values. The base fixture signs joe on, enters
 * the buddy place and empties the record, so a test sees what it causes itself. The derived
 * fixture adds two groups and sends raw tree operations to joe's client. Work crosses between
 * server and client, so a test waits for the first sign of a result with Until, and lets the pump
 * settle before it claims that nothing more came.
 */
#include "server/place/BroadcastRecord.h"
#include "tests/buddylist/service/BuddyServerKit.h"
#include "buddylist/service/ZxApiPlace.h"
#include "server/wire/HexText.h"
#include "server/wire/WireWriter.h"
#include "tests/testing/server/SentFrames.h"

using namespace buddytest;

namespace {

constexpr uint32_t kProofService = 0x5009;
constexpr uint32_t kAdService = 0x5006;
constexpr uint32_t kEmailService = 0x5007;

// kesto signed on as joe in the buddy place; the server then produces one notification.
class ZxApiAdaptersTest : public BuddyServerTest
{
protected:
    void SetUp() override
    {
        BuddyServerTest::SetUp();
        zxserver::ServerConfig config;
        // The services go into the configuration before StartServer receives it; later tests look
        // them up by the numbers 289, 329 and 330 and expect these handles back.
        config.services.push_back({kProofService, 289, 0, {}});
        config.services.push_back({kAdService, 329, 0, {}});
        config.services.push_back({kEmailService, 330, 0, {}});
        StartServer(config);
        Open();
        ASSERT_EQ(SignOn("joe", "127.0.0.1", &joe), 0u);
        uint32_t type = 1025;
        ASSERT_EQ(zxApiEnterPlace("zxbuddy://razerer", 0, &type, 100, 100), 0u);
        carol = places->model()->addMember("zxbuddy://razerer", 0, "carol");
        // dave is put in another place on purpose: the last notification case needs a sender who
        // isn't in the tree joe has loaded.
        places->model()->definePlace("http://elsewhere.test/", 10);
        places->model()->addMember("http://elsewhere.test/", 0, "dave");
        // Sign-on, entry and carol's arrival may still be producing events here. Settling before
        // the clear keeps them out of the first test step.
        ASSERT_TRUE(pump->settle());
        Events().clear();
    }
    uint32_t joe = 0;
    uint32_t carol = 0;
};

// The cases share one session and run in table order. The withdrawal passes just the handle
// 0x5003, yet its event must also carry 335, a number that was given in the announcement before
// it, so these two cases can't be swapped.
TEST_F(ZxApiAdaptersTest, EachNotificationRaisesItsEventWithItsValues)
{
    zxserver::BroadcastRecord ad;
    ad.messageUrl = "http://ads.test/click";
    ad.text = "Buy";
    ad.pictureUrl = "pic.gif";
    ad.data = "\x01\x02";
    ad.placement = 4;
    ad.values[0] = 5;
    ad.values[1] = 6;
    ad.values[2] = 7;
    ad.displayMode = 2;
    ad.data2 = "\x03";
    ad.moreValues[0] = 8;
    ad.moreValues[1] = 9;
    ad.moreValues[2] = 10;
    ad.moreValues[3] = 30;
    // The length is passed explicitly because the block begins with zero bytes; built from the
    // bare literal, the string would end at the first one and be empty.
    ad.extraBlock = std::string("\x00\x00\x00\x2a", 4);
    struct Case
    {
        const char* what;
        std::function<void(zxserver::PlaceModel&)> cause;
        int slot;
        // An empty string here means that the values aren't compared, just that the slot was
        // raised exactly once.
        std::string values;
    } cases[] = {
        {"notice", [](zxserver::PlaceModel& m) { m.serverNotice("Server going down"); }, 34,
         "Server going down"},
        {"announced",
         [](zxserver::PlaceModel& m) {
             m.announceService({0x5003, 335, 1, {}});
         },
         30, "20483 335"},
        {"withdrawn", [](zxserver::PlaceModel& m) { m.withdrawService(0x5003); }, 31, "20483 335"},
        {"new password", [](zxserver::PlaceModel& m) { m.sendNewPassword("joe", "n3w"); }, 33,
         std::to_string(kProofService) + " 289 9 n3w [] 0"},
        {"broadcast", [&](zxserver::PlaceModel& m) { m.sendBroadcast(ad); }, 25,
         "http://ads.test/click|Buy|pic.gif|01 02 4 5 6 7 2|03 8 9 10 30|00 00 00 2a"},
        {"whisper from outside the tree",
         [](zxserver::PlaceModel& m) { m.whisperFrom("dave", "joe", "psst", ""); }, 28, ""},
    };
    for (const Case& c : cases) {
        Events().clear();
        c.cause(*places->model());
        // Being an assertion, a missing event ends the whole test here, which also protects the
        // front() call below from an empty list.
        ASSERT_TRUE(Until([&] { return !EventsOf(c.slot).empty(); })) << c.what;
        ASSERT_EQ(EventsOf(c.slot).size(), 1u) << c.what;
        if (!c.values.empty()) {
            EXPECT_EQ(EventsOf(c.slot).front(), c.values) << c.what;
        }
    }
}

// The ad request (329, code 101, the ad number) and the e-mail request (330, code 2, the
// member's name, address and message) reach the server as kesto sent them.
TEST_F(ZxApiAdaptersTest, RequestsToTheAdAndEmailServicesAreRecordedAsSent)
{
    struct Case
    {
        uint32_t number;
        uint32_t handle;
        uint16_t code;
        std::string text;
        std::string body;
    } cases[] = {
        {329, kAdService, 101, "", std::string("\x00\x00\x00\x07", 4)},
        {330, kEmailService, 2, "joe", zxserver::WireWriter().str("ann@x.test").str("hi").take()},
    };
    for (const Case& c : cases) {
        // A handle of 0 with a number set asks for a lookup by number; the call writes the handle,
        // and that found handle is the one used for sending.
        uint32_t handle = 0, number = c.number;
        ASSERT_EQ(zxApiFindService(&handle, &number, nullptr), 0u);
        EXPECT_EQ(handle, c.handle);
        ASSERT_EQ(zxApiSendToService(handle, c.code, c.text, reinterpret_cast<const uint8_t*>(c.body.data()),
                                     static_cast<uint32_t>(c.body.size()), 0),
                  0u);
    }
    // Sending returns before the server has necessarily handled the request, so both records must
    // be there before they are read by index.
    ASSERT_TRUE(Until([&] { return places->model()->serviceRequests().size() >= 2; }));
    const auto seen = places->model()->serviceRequests();
    // The records are matched to the cases by position, so this also checks that the server
    // received them in the order they were sent.
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(cases[i].number);
        EXPECT_EQ(seen[i].member, "joe");
        EXPECT_EQ(seen[i].serviceId, cases[i].handle);
        EXPECT_EQ(seen[i].kind, cases[i].code);
        EXPECT_EQ(seen[i].text, cases[i].text);
        EXPECT_EQ(seen[i].data, cases[i].body);
    }
}

TEST_F(ZxApiAdaptersTest, AnEmptySearchGivesExactlyOneEntryWithCountAndIndexZero)
{
    ASSERT_EQ(zxApiLocate(5, "nobody", 0, 1, 40), 0u);
    ASSERT_TRUE(Until([] { return !EventsOf(38).empty(); }));
    // The wait above ends at the first entry. Settling gives a second one time to arrive, so that
    // the comparison of the whole list proves there is exactly one.
    ASSERT_TRUE(pump->settle());
    // The 5 is the request number passed to zxApiLocate, and the text ends in a space because the
    // name after it is empty.
    EXPECT_EQ(EventsOf(38), std::vector<std::string>{"0 0 5 "});
}

TEST_F(ZxApiAdaptersTest, ASearchGivesEachEntryWithItsIndex)
{
    ASSERT_EQ(zxApiLocate(6, "carol", 0, 1, 40), 0u);
    ASSERT_TRUE(Until([] { return !EventsOf(38).empty(); }));
    ASSERT_TRUE(pump->settle());
    // With one match both count and index are 1, so entries are numbered from 1 and index 0 is
    // left to mark the empty result.
    EXPECT_EQ(EventsOf(38), std::vector<std::string>{"1 1 6 carol"});
}

} // namespace

namespace {

using zxserver::WireWriter;

// Place operations the server sends to kesto's member about the tree of the buddy place: the
// room (list0) with carol, and list1 with joe and bob.
class ZxApiTreeEventsTest : public ZxApiAdaptersTest
{
protected:
    void SetUp() override
    {
        ZxApiAdaptersTest::SetUp();
        RecordTreeEvents();
        ZxApiPlace* place = Session().current;
        // A failed assertion in the base SetUp returns from that function alone, so this one still
        // runs and has to check the place before it uses the pointer.
        ASSERT_NE(place, nullptr);
        room = place->list0()->id();
        list1 = place->list1()->id();
        groupG =
            places->model()->addGroup(ZxApiBuddyPlace, 0, 0x206, "G", 4, 0, zxserver::ModelLocator::pair(5, 6));
        groupH =
            places->model()->addGroup(ZxApiBuddyPlace, 0, 0x206, "H", 4, 0, zxserver::ModelLocator::pair(7, 8));
        // The moves below name both groups as containers, so the client must know them first; the
        // wait is on the one added last.
        ASSERT_TRUE(Until([&] { return place->findById(groupH) != nullptr; }));
        Events().clear();
    }
    // bob stands in list1 beside joe in joe's tree alone (the server shows list1's members to
    // nobody), so he comes by an operation; the library sweeps him out again at the next move.
    void AddBob()
    {
        WireWriter member;
        member.u16(0x100).u32(bob).u8(0).u8(0).str("bob").u8(0).u8(0).u16(0);
        member.str("").str("").str("").str("").u32(0xFFFFFFFF).u8(1).u16(0);
        // Operation 4 is sent to the container, list1, with the new member's whole record as its
        // fields.
        Operation(list1, 4, member.take());
        ASSERT_TRUE(Until([&] { return Session().current->findById(bob) != nullptr; }));
        Events().clear();
    }
    // Operation opcode on the element, as the server sends it to joe.
    void Operation(uint32_t element, uint16_t opcode, const std::string& fields)
    {
        places->model()->sendOperation("joe", element, opcode, fields);
    }
    // The operation, then exactly the events expected, in order.
    void ExpectEvents(uint32_t element, uint16_t opcode, const std::string& fields,
                      const std::vector<Event>& expected)
    {
        Events().clear();
        Operation(element, opcode, fields);
        // Waits for at least the expected number, then settles and demands the exact number, so a
        // surplus event fails as surely as a missing one. The size assertion also keeps the loop
        // within bounds.
        ASSERT_TRUE(Until([&] { return Events().size() >= expected.size(); }));
        ASSERT_TRUE(pump->settle());
        ASSERT_EQ(Events().size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(Events()[i].slot, expected[i].slot);
            EXPECT_EQ(Events()[i].values, expected[i].values);
        }
    }
    // Builds the fields of operation 6: the target container's id, the locator bytes exactly as
    // the caller encoded them, and a fixed tail of a 16-bit 1 and a zero byte.
    static std::string Move(uint32_t container, const std::string& locator)
    {
        return WireWriter().u32(container).take() + locator + WireWriter().u16(1).u8(0).take();
    }
    static constexpr const char* ZxApiBuddyPlace = "zxbuddy://razerer";
    uint32_t room = 0, list1 = 0, bob = 6000, groupG = 0, groupH = 0;
};

TEST_F(ZxApiTreeEventsTest, MovesFollowTheRuleOfOldAndNewContainer)
{
    // This locator carries a position, 3 and 4, which the room's events repeat as "3 4". The one
    // below is a single zero byte without a position, and the group events then show 65535 65535.
    const std::string at34 = WireWriter().u8(2).u16(3).u16(4).take();
    const std::string none = WireWriter().u8(0).take();
    auto id = [](uint32_t v) { return std::to_string(v); };
    struct Case
    {
        const char* what;
        uint32_t container;
        std::string locator;
        std::vector<Event> events;
    } cases[] = {
        {"within the room", room, at34, {{23, id(carol) + " 256 3 4"}}},
        {"room to a group",
         groupG,
         none,
         {{20, id(carol) + " carol 256"}, {9, id(carol) + " carol 65535 65535 " + id(groupG) + " G"}}},
        {"group to group",
         groupH,
         none,
         {{10, id(carol) + " carol " + id(groupG) + " G"},
          {9, id(carol) + " carol 65535 65535 " + id(groupH) + " H"}}},
        {"group to the room",
         room,
         at34,
         {{10, id(carol) + " carol " + id(groupH) + " H"}, {18, id(carol) + " carol 256 3 4"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectEvents(carol, 6, Move(c.container, c.locator), c.events);
    }
}

TEST_F(ZxApiTreeEventsTest, APairMadeWithTheOwnMemberIsJoinedAndLeftWithRequest32002)
{
    AddBob();
    // bob makes a one-on-one group (type 514, two seats) with joe as its owner.
    WireWriter w;
    w.u8(0).str("pair").u8(0).u8(0).u16(0).u16(2).u16(0).u16(0x202).u32(7000).u16(5).u8(1).u32(joe);
    Operation(bob, 10, w.take());
    ASSERT_TRUE(Until([] { return EventsOf(9).size() == 2; }));
    ASSERT_EQ(EventsOf(13).size(), 1u);
    // The 14 characters compared are the id, name and type with their trailing space; the values
    // after them are left open.
    EXPECT_EQ(EventsOf(13).front().substr(0, 14), "7000 pair 514 ");
    EXPECT_EQ(EventsOf(9), (std::vector<std::string>{std::to_string(bob) + " bob 65535 65535 7000 pair",
                                                     std::to_string(joe) + " joe 65535 65535 7000 pair"}));
    // joe's move out into list1 at its kept position, under request number 32002 (7d 02).
    ASSERT_TRUE(Until([&] {
        // The move is looked for among the frames the server received: operation 00 06 followed by
        // list1's id in hex, with the request number anywhere in the same frame.
        for (const std::string& f : zxtest::sentFramesBeginningWith(*server, 1, "00 0f"))
            if (f.find("00 06 " + zxserver::hexText(WireWriter().u32(list1).take())) != std::string::npos &&
                f.find("7d 02") != std::string::npos)
                return true;
        return false;
    }));
}

TEST_F(ZxApiTreeEventsTest, PointerLinksAndMemberListsReachTheirEvents)
{
    AddBob();
    WireWriter list;
    // The header's 4 and 9 become the single event "4 9". Each name and its byte then become one
    // event with a position counted from 1: "ann" with 2 gives "4 1 2 ann" and "cy" with 1 gives
    // "4 2 1 cy".
    list.u16(4).u32(9).u16(0).u32(2).str("ann").u8(2).str("cy").u8(1);
    struct Case
    {
        const char* what;
        uint32_t element;
        uint16_t opcode;
        std::string fields;
        std::vector<Event> events;
    } cases[] = {
        {"alert to joe", bob, 18, WireWriter().u32(joe).take(), {{15, std::to_string(bob) + " 65535 65535"}}},
        {"bob joins list1",
         bob,
         15,
         WireWriter().u32(list1).take(),
         {{26, std::to_string(bob) + " " + std::to_string(list1)}}},
        {"joe joins list1",
         joe,
         15,
         WireWriter().u32(list1).take(),
         {{26, std::to_string(joe) + " " + std::to_string(list1)},
          {24, std::to_string(list1) + " " + Session().current->list1()->name()}}},
        {"bob leaves", bob, 16, "", {{27, std::to_string(bob)}}},
        {"member list", joe, 30, list.take(), {{37, "4 9"}, {36, "4 1 2 ann"}, {36, "4 2 1 cy"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectEvents(c.element, c.opcode, c.fields, c.events);
    }
}

TEST_F(ZxApiTreeEventsTest, AnEmptyPlacesListGivesTheListingsEndMarkerAlone)
{
    // Message 24: joe's id, a value, no places, three numbers.
    server->sendToMember("joe", WireWriter(24).u32(joe).u32(0).u32(0).u32(0).u32(0).u32(0).take());
    ASSERT_TRUE(Until([] { return !EventsOf(35).empty(); }));
    ASSERT_TRUE(pump->settle());
    EXPECT_EQ(EventsOf(35), std::vector<std::string>{"0  0 -1 0"});
}

} // namespace
