// The test server's place model on its own: what it answers, pinned by the bytes of the
// message tables, and how its tree changes.

#include "server/place/PlaceModel.h"

#include "tests/server/place/PlaceModelFixture.h"

namespace placemodeltest {

TEST_F(PlaceModelTest, PlaceEnterIsAnsweredWithPlaceEntered)
{
    signOn(1, "Ann");
    // Handle 0, own id 100, name, type, entry place 1 with list1 2 and list0 3, peer level 7,
    // flags 0, no identity text.
    EXPECT_EQ(to(1),
              std::vector<std::string>{hexText(hexBytes("00 0c 00 00 00 00 00 00 64 00 03 'Ann' 01 00 "
                                                        "00 00 00 01 00 00 00 02 00 00 00 03 00 07 00 00 "
                                                        "00 00"))});
}

TEST_F(PlaceModelTest, OpeningAPlaceDescribesItsRoom)
{
    model.definePlace("r", 8);
    uint32_t a = model.addMember("r", 0, "a");
    EXPECT_EQ(a, 1003u);
    signOn(1, "Ann");
    to(1);
    open(1, "r", true);
    // Op 3 under the new handle 1 for member 100: place 1000 (0x802, "r", replica 1), list1
    // 1001, list0 1002 as a record ("room", 8 seats, one member "a"), status 0, text.
    const char* expected =
        "00 0f 00 00 01 00 00 00 64 00 03 | 00 00 03 e8 08 02 00 01 'r' 01 01 00 00 03 e9 |"
        "00 00 03 ea 00 00 00 04 'room' 00 00 00 00 00 08 00 00 00 01 |"
        "01 00 00 00 03 eb 00 00 00 01 'a' 00 00 00 00 00 00 00 00 00 00 00 00 ff ff ff ff 01 00 00 | 00 |"
        "00 00 00 0c 'Welcome to r'";
    EXPECT_EQ(to(1), std::vector<std::string>{hexText(hexBytes(expected))});
    EXPECT_EQ(model.view("Ann"), "room#1002:400{a#1003 Ann#100@p10,20} | ");

    // A second member in the room is announced to the first with operation 4 into the room.
    signOn(2, "Bob");
    open(2, "r", true);
    ASSERT_EQ(to(1).size(), 1u);
    signOn(3, "Cy");
    open(3, "r", false);
    EXPECT_TRUE(to(1).empty()) << "nobody sees who stays outside the room";
    EXPECT_EQ(model.view("Cy"), "room#1002:400{a#1003 Ann#100@p10,20 Bob#101@p10,20} | Cy#102");
}

TEST_F(PlaceModelTest, ChatLinesReachThoseInsideTheTargetTheSpeakerToo)
{
    model.definePlace("r", 8);
    signOn(1, "Ann");
    signOn(2, "Bob");
    signOn(3, "Cy");
    open(1, "r", true);
    open(2, "r", true);
    open(3, "r", false);
    to(1);
    to(2);
    to(3);
    WireWriter say(15);
    say.u16(1).u32(101).u16(17).u32(1002).u16(5).str("hi").blob("m");
    model.receive(2, say.take());
    const char* line = "00 0f 00 00 01 00 00 00 65 00 11 00 00 03 ea 00 05 00 02 'hi' 00 00 00 01 'm'";
    EXPECT_EQ(to(1), one(line));
    EXPECT_EQ(to(2), one(line)) << "the server says the speaker's line back to it";
    EXPECT_TRUE(to(3).empty()) << "outside the room";
}

TEST_F(PlaceModelTest, MemberTypeOfTheSignOnStandsInTheTreeAndInReferences)
{
    model.definePlace("r", 8);
    model.setMemberType("Hal", 0x111);
    signOn(1, "Hal");
    signOn(2, "Bob", 0x112);
    // The server's record of Hal wins over the ordinary type of his sign-on; Bob keeps his own.
    EXPECT_EQ(to(1), one("00 0c 00 00 00 00 00 00 64 00 03 'Hal' 01 11 00 00 00 01 00 00 00 02 00 00 00 03 "
                         "00 07 00 00 00 00"));
    EXPECT_EQ(to(2), one("00 0c 00 00 00 00 00 00 65 00 03 'Bob' 01 12 00 00 00 01 00 00 00 02 00 00 00 03 "
                         "00 07 00 00 00 00"));
    ASSERT_EQ(model.signOns().size(), 2u);
    EXPECT_EQ(model.signOns()[1].memberType, 0x112);
    EXPECT_EQ(model.signOns()[1].data, std::string("\0\0", 2));
    open(2, "r", true);
    to(2);
    open(1, "r", true);
    ASSERT_EQ(to(1).size(), 1u);
    // Hal comes into the room as Bob sees it: operation 4 with Hal's type word.
    EXPECT_EQ(to(2), one("00 0f 00 00 01 00 00 03 ea 00 04 | 01 11 00 00 00 64 02 00 0a 00 14 | "
                         "00 00 03 'Hal' 00 00 00 00 | 00 00 00 00 00 00 00 00 ff ff ff ff | 01 00 00"));
    WireWriter w(5);
    w.u32(100).str("psst").blob("").u32(101);
    model.receive(1, w.take());
    EXPECT_EQ(to(2), one("00 05 00 00 00 00 65 00 04 'psst' 00 00 00 00 | 00 00 00 64 01 11 00 03 'Hal' 01 "
                         "7f 00 00 01"));
    model.serviceRequest("Hal", "Bob", 9, 1, "q", "");
    EXPECT_EQ(to(1), one("00 1c 00 00 00 00 64 00 00 00 09 00 01 00 01 'q' 00 00 00 00 | 00 00 00 65 01 12 "
                         "00 03 'Bob' 01 7f 00 00 01"));
}

TEST_F(PlaceModelTest, AuditoriumEntryCarriesTheRoomsAttributesTitleAndText)
{
    model.definePlace("aud", 8, 0x801);
    ASSERT_TRUE(model.setAttribute("aud", 0, zxserver::NamedValue::Text(21, "http://e/stage")));
    ASSERT_TRUE(model.setAttribute("aud", 0, zxserver::NamedValue::Text(23, "slide 1")));
    ASSERT_TRUE(model.setEntry("aud", {0, "Live", 1, "Stage A"}));
    signOn(1, "Ann", 0x112); // a host, whom the stage takes
    to(1);
    open(1, "aud", true);
    // Place 1000 (0x801, "aud"), the title in the replica's place, list1 1001, the room 1002
    // with its two text attributes and values, status 0, the auditorium's rows, value and row
    // name, the text.
    EXPECT_EQ(to(1),
              one("00 0f 00 00 01 00 00 00 64 00 03 | 00 00 03 e8 08 01 00 03 'aud' 00 00 07 'Stage A' | "
                  "00 00 03 e9 | 00 00 03 ea 00 | 00 00 04 'room' 00 00 00 02 | "
                  "00 00 15 00 0e 'http://e/stage' | 00 00 17 00 07 'slide 1' | 00 08 00 00 00 00 00 | "
                  "00 00 | 00 00 00 00 00 03 'Row' | 00 04 'Live'"));
    EXPECT_EQ(model.view("Ann"), "room#1002:400{Ann#100@p10,20} | ");
}

TEST_F(PlaceModelTest, EntryStatusGoesToWhoAskedForTheRoomAndLeavesItOutside)
{
    struct Case
    {
        uint16_t seats;
        uint16_t status; // set by the test
        bool askedForRoom;
        const char* statusBytes; // what the client reads
        bool inRoom;
    };
    const Case cases[] = {
        {8, 0, true, "00 00", true},    {8, 107, true, "00 6b", false},  {8, 307, true, "01 33", false},
        {8, 308, true, "01 34", false}, {8, 308, false, "00 00", false}, {0, 0, true, "01 33", false},
        {0, 0, false, "00 00", false},
    };
    int connection = 0;
    for (const auto& c : cases) {
        ++connection;
        std::string url = "p" + std::to_string(connection);
        std::string name = "m" + std::to_string(connection);
        model.definePlace(url, c.seats);
        model.setEntry(url, {c.status, "T", 3, ""});
        signOn(connection, name);
        open(connection, url, c.askedForRoom);
        std::vector<std::string> got = to(connection);
        ASSERT_EQ(got.size(), 2u) << url;
        // Replica 3 by number; the message ends with the status and the text.
        EXPECT_NE(got[1].find(hexText(hexBytes("'" + url + "' 01 03"))), std::string::npos) << url;
        std::string tail = hexText(hexBytes(std::string(c.statusBytes) + " 00 01 'T'"));
        EXPECT_EQ(got[1].substr(got[1].size() - tail.size()), tail) << url;
        bool standsInRoom = model.view(name).find(name + "#") < model.view(name).find(" | ");
        EXPECT_EQ(standsInRoom, c.inRoom) << url;
    }
}

// An auditorium's room is its stage: a member who asks for a place in it enters only as a host
// (types 0x111 and 0x112) or an invited guest; anyone else is told 308 and stays in the audience.
TEST_F(PlaceModelTest, AuditoriumStageTakesOnlyItsHostsAndGuests)
{
    struct Case
    {
        uint16_t type;
        bool invited;
        const char* statusBytes;
        bool onStage;
    };
    const Case cases[] = {{0x100, false, "01 34", false}, {0x110, false, "01 34", false},
                          {0x111, false, "00 00", true},  {0x112, false, "00 00", true},
                          {0x100, true, "00 00", true}};
    model.defineAuditorium("aud", 8, {2, 4, "Row"});
    int connection = 0;
    for (const auto& c : cases) {
        ++connection;
        const std::string name = "m" + std::to_string(connection);
        SCOPED_TRACE(name);
        if (c.invited) {
            ASSERT_TRUE(model.inviteToStage("aud", name));
        }
        signOn(connection, name, c.type);
        to(connection);
        open(connection, "aud", true);
        std::vector<std::string> got = to(connection);
        ASSERT_FALSE(got.empty());
        // The status stands before the rows' count, seats and label.
        EXPECT_NE(got.back().find(hexText(hexBytes(std::string(c.statusBytes) + " 00 02 00 04 00 03 'Row'"))),
                  std::string::npos);
        const std::string view = model.view(name);
        EXPECT_EQ(view.find(name + "#") < view.find(" | "), c.onStage) << view;
    }
}

TEST_F(PlaceModelTest, WhispersAreRoutedOrRefused)
{
    signOn(1, "Ann");
    signOn(2, "Bob");
    to(1);
    to(2);
    WireWriter w(5);
    w.u32(100).str("psst").blob("").u32(101);
    model.receive(1, w.data());
    // To Bob: his own id, text, data, then Ann's reference (id, type, name, network, address).
    EXPECT_EQ(to(2),
              std::vector<std::string>{hexText(hexBytes("00 05 00 00 00 00 65 00 04 'psst' 00 00 00 00 "
                                                        "00 00 00 64 01 00 00 03 'Ann' 01 7f 00 00 01"))});
    model.ignoreWhispers("Bob", "Ann");
    model.receive(1, w.data());
    EXPECT_TRUE(to(2).empty());
    EXPECT_EQ(to(1), std::vector<std::string>{hexText(hexBytes("00 06 00 00 00 00 64 00 00 00 65 00 03"))});
}

// A client's address is its connection's source address: whispers' sender references always
// carry it; member records withhold it (all ones) unless the test asks for it.
TEST_F(PlaceModelTest, AClientsAddressIsItsConnectionsSourceAddress)
{
    // The member's record, as Ann hears of the member's entry, ends with the address given.
    auto expectEntry = [this](const std::string& name, const std::string& address) {
        std::string frames;
        for (const std::string& frame : to(1))
            frames += frame + "\n";
        const std::string record =
            hexText(hexBytes("'" + name + "' 00 00 00 00 | 00 00 00 00 00 00 00 00 " + address));
        EXPECT_NE(frames.find(record), std::string::npos) << name << ":\n" << frames;
    };
    model.definePlace("r", 8);
    model.opened(1, 0x7F090807);
    model.opened(2, 0x7F090808);
    signOn(1, "Ann");
    signOn(2, "Bob");
    open(1, "r", true);
    to(1);
    open(2, "r", true);
    expectEntry("Bob", "ff ff ff ff");
    to(2);
    WireWriter w(5);
    w.u32(101).str("psst").blob("").u32(100);
    model.receive(2, w.data());
    EXPECT_EQ(to(1), std::vector<std::string>{hexText(hexBytes("00 05 00 00 00 00 64 00 04 'psst' 00 00 00 00 "
                                                               "00 00 00 65 01 00 00 03 'Bob' 01 7f 09 08 08"))});

    model.showAddressesInRecords();
    model.opened(3, 0x7F090809);
    signOn(3, "Cy");
    open(3, "r", true);
    expectEntry("Cy", "7f 09 08 09");
    // A connection whose source the model was not told keeps the played members' address.
    signOn(4, "Dee");
    open(4, "r", true);
    expectEntry("Dee", "7f 00 00 01");
}

TEST_F(PlaceModelTest, TheTextsAMemberGivesOfItselfAreReadByItsName)
{
    using zxserver::MemberIdentity;
    annAndBobIn();
    EXPECT_EQ(model.identityOf("Bob"), MemberIdentity{}) << "none given yet";
    // Place operations (message 15, flags 0, handle 1) of operation 23: element, opcode, then
    // real name, location and e-mail.
    struct Case
    {
        int connection;
        const char* frame;
        MemberIdentity bob;
    };
    const Case cases[] = {
        // Bob's own element (101): taken whole.
        {2,
         "00 0f 00 00 01 00 00 00 65 00 17 00 06 'Robert' 00 04 'Home' 00 03 'b@x'",
         {"Robert", "Home", "b@x"}},
        // Every text is sent again; a changed location replaces the kept one.
        {2,
         "00 0f 00 00 01 00 00 00 65 00 17 00 06 'Robert' 00 05 'Haifa' 00 03 'b@x'",
         {"Robert", "Haifa", "b@x"}},
        // On Ann's element (100), or cut short before the e-mail, nothing is kept.
        {2, "00 0f 00 00 01 00 00 00 64 00 17 00 01 'X' 00 01 'Y' 00 01 'Z'", {"Robert", "Haifa", "b@x"}},
        {2, "00 0f 00 00 01 00 00 00 65 00 17 00 01 'X' 00 01 'Y' 00 05 'Z'", {"Robert", "Haifa", "b@x"}},
        // Ann's texts are hers.
        {1, "00 0f 00 00 01 00 00 00 64 00 17 00 03 'Ann' 00 00 00 00", {"Robert", "Haifa", "b@x"}},
        {2, "00 0f 00 00 01 00 00 00 65 00 17 00 00 00 00 00 00", {}},
    };
    for (const auto& c : cases) {
        model.receive(c.connection, hexBytes(c.frame));
        EXPECT_EQ(model.identityOf("Bob"), c.bob) << c.frame;
    }
    EXPECT_EQ(model.identityOf("Ann"), (MemberIdentity{"Ann", "", ""}));
    EXPECT_EQ(model.identityOf("bob"), std::nullopt) << "names are the members' own";
    EXPECT_EQ(model.identityOf("Cy"), std::nullopt);
    model.closed(2);
    EXPECT_EQ(model.identityOf("Bob"), std::nullopt) << "gone with its connection";
}

TEST_F(PlaceModelTest, ServiceRequestsAreAnswered)
{
    model.setServices({5});
    signOn(1, "Ann");
    to(1);
    WireWriter w(28);
    w.u32(100).u32(9).u16(2).str("q").blob("d").u32(5);
    model.receive(1, w.take());
    EXPECT_EQ(to(1), std::vector<std::string>{
                         hexText(hexBytes("00 1d 00 00 00 00 64 00 00 00 09 00 02 00 05 're: q' "
                                          "00 00 00 01 'd' 00 00 00 05"))});
}

TEST_F(PlaceModelTest, GroupsFormAndDissolveByTheClientsRules)
{
    annAndBobIn();
    createGroup(1, 5);
    EXPECT_EQ(model.view("Bob"), "room#1002:400{Bob#101@p10,20 T#1003:206@p1,2{Ann#100@n1*}} | ");
    enterContainer(2, 1003, 4);
    EXPECT_EQ(model.view("Ann"), "room#1002:400{T#1003:206@p1,2{Ann#100@n1* Bob#101}} | ");
    // The owner leaves the group: it dissolves and Bob goes back to the room.
    enterContainer(1, 1002, 5);
    EXPECT_EQ(model.view("Bob"), "room#1002:400{Ann#100 Bob#101} | ");
    EXPECT_TRUE(model.problems().empty());
}

} // namespace placemodeltest
