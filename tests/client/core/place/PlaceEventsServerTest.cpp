// The session's own events against the test server: navigated into the model's places of each
// kind and entry status, and a move that the server orders.

#include "server/place/ModelNode.h"
#include "tests/client/core/CoreServerKit.h"

#include <gtest/gtest.h>

namespace {

using coretest::CoreServerTest;
using zxserver::ModelLocator;
using zxserver::NamedValue;
using zxserver::PlaceEntry;

class PlaceEventsServerTest : public CoreServerTest
{
protected:
    void SetUp() override
    {
        CoreServerTest::SetUp();
        zxserver::ServerConfig config;
        config.namedValues = {NamedValue::Text(1007, "loopbackuser")};
        StartServer(config);
        places->model()->definePlace("room.htm", 20);
        places->model()->addMember("room.htm", 0, "ann");
        app->SetStoredNickname("Rolf");
        fakes.defaultPosition = ZxLocator::ofPair(100, 100);
        fakes.quiet.push_back("TakeReturnToDefaultMark");
    }

    bool LoggedLine(const std::string& text) const
    {
        for (const std::string& line : fakes.log)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

    // What the client did from the place's arrival on (what leaving the old place did is cut).
    std::string Arrival()
    {
        pump->settle();
        RunPosted();
        std::string log = fakes.Take();
        size_t from = log.find("RebuildPeople(1)");
        return from == std::string::npos ? log : log.substr(from);
    }
};

TEST_F(PlaceEventsServerTest, NavigatedOverPlaceKindsAndEntryStatuses)
{
    auto model = [this] { return places->model(); };
    const std::string ordinaryEnd = "UpdateParticipateButton() | SetStatusState(0) | NotifyNavigated() | "
                                    "SetStatusState(1)";
    struct Case
    {
        const char* url;
        uint16_t type;
        PlaceEntry entry;
        bool autoLanding;
        std::string effects;
    };
    const Case cases[] = {
        // Public places: the entry's text is the title unless it greets or asks to sign on.
        {"lobby.htm", 0x802, {0, "Lobby", 1, ""}, true,
         "RebuildPeople(1) | SetRoomTitle(\"   You have entered \"Lobby\"   \", 0) | SetRoomMode(0, 1) | " +
             ordinaryEnd},
        {"hello.htm", 0x802, {0, std::nullopt, 1, ""}, true,
         "RebuildPeople(1) | SetRoomTitle(\"\", 0) | SetRoomMode(0, 1) | " + ordinaryEnd},
        // A replica beyond the first is named with its number.
        {"replica.htm", 0x842, {0, "Lobby", 3, ""}, true,
         "RebuildPeople(1) | SetRoomTitle(\"   You have entered \"Lobby 3\"   \", 0) | SetRoomMode(0, 1) | " +
             ordinaryEnd},
        // A private place opens its title as the page and is titled by it.
        {"den.htm", 0x822, {0, "ignored", 1, "http://den.example/"}, true,
         "RebuildPeople(1) | OpenUrl(\"http://den.example/\", 1) | SetHistoryRecording(1) | "
         "SetRoomTitle(\"You have now entered Private Room : \", 0) | SetRoomMode(2, 1) | " +
             ordinaryEnd},
        // Outside the room: full (the room-full notice is posted, auto-landing enters the chat
        // room), or one of the two statuses that keep the member where it stands.
        {"full.htm", 0x802, {307, "Full", 1, ""}, true,
         "RebuildPeople(1) | SetRoomTitle(\"   You have entered \"Full\"   \", 0) | SetRoomMode(0, 1) | " +
             ordinaryEnd +
             " | GetSplitPos() | GetDefaultPosition() | RequestMove(\"Rolf\") | RoomFullShown() | "
             "CreateRoomFullDialog()"},
        {"closed.htm", 0x802, {107, "Closed", 1, ""}, true,
         "RebuildPeople(1) | SetRoomTitle(\"   You have entered \"Closed\"   \", 0) | SetRoomMode(0, 1) | " +
             ordinaryEnd + " | PlaceChanged(\"Rolf\")"},
        {"barred.htm", 0x802, {308, "Barred", 1, ""}, true,
         "RebuildPeople(1) | SetRoomTitle(\"   You have entered \"Barred\"   \", 0) | SetRoomMode(0, 1) | " +
             ordinaryEnd + " | PlaceChanged(\"Rolf\")"},
        // Without auto-landing no position is asked for: the status does not come, the member
        // stays outside the room and is shown there.
        {"full2.htm", 0x802, {307, "Full", 1, ""}, false,
         "RebuildPeople(1) | SetRoomTitle(\"   You have entered \"Full\"   \", 0) | SetRoomMode(0, 1) | " +
             ordinaryEnd + " | PlaceChanged(\"Rolf\")"},
    };
    ASSERT_TRUE(ConnectAndSignOn());
    for (const Case& c : cases) {
        model()->definePlace(c.url, 20, c.type);
        model()->setEntry(c.url, c.entry);
        app->GetSettings().AutoLanding = c.autoLanding;
        pump->settle();
        fakes.Take();
        Place().navigate(c.url, "");
        ASSERT_TRUE(Until([&] { return LoggedLine("NotifyNavigated()"); })) << c.url;
        EXPECT_EQ(Arrival(), c.effects) << c.url;
    }
}

TEST_F(PlaceEventsServerTest, AuditoriumOpensItsPageAndStartsItsSlideShow)
{
    auto model = [this] { return places->model(); };
    model()->definePlace("stage.htm", 20, 0x801);
    model()->setEntry("stage.htm", {0, "Stage", 1, ""});
    model()->inviteToStage("stage.htm", "Rolf");
    model()->setAttribute("stage.htm", 0, NamedValue::Text(21, "http://stage.example/event"));
    model()->setAttribute("stage.htm", 0, NamedValue::Text(23, "slides 1"));
    app->GetSettings().AutoLanding = 1;
    ASSERT_TRUE(ConnectAndSignOn());
    fakes.Take();
    Place().navigate("stage.htm", "");
    ASSERT_TRUE(Until([&] { return LoggedLine("NotifyNavigated()"); }));
    EXPECT_EQ(Arrival(), "RebuildPeople(1) | SetRoomTitle(\"   You have entered \"Stage\"   \", 0) | "
                         "SetRoomMode(1, 1) | UpdateParticipateButton() | "
                         "OpenUrl(\"http://stage.example/event\", 1) | SetHistoryRecording(1) | "
                         "ExecuteSlideShow(\"slides 1\") | ShowTip(3, 0) | NotifyNavigated() | "
                         "SetStatusState(1)");
}

TEST_F(PlaceEventsServerTest, APendingGroupIsEnteredOnArrival)
{
    auto model = [this] { return places->model(); };
    model()->definePlace("games.htm", 20);
    uint32_t table = model()->addGroup("games.htm", 0, 0x206, "table", 4, 0x05, ModelLocator::pair(300, 400));
    app->GetSettings().AutoLanding = 1;
    ASSERT_TRUE(ConnectAndSignOn());
    fakes.Take();
    Place().m_pendingGroup = table;
    Place().navigate("games.htm", "");
    ASSERT_TRUE(Until([&] {
        ZxMember* me = Place().myself();
        return me && me->parent() && me->parent()->id() == table;
    }));
    EXPECT_EQ(Place().m_pendingGroup, 0u);
    EXPECT_EQ(Arrival(), "RebuildPeople(1) | SetRoomTitle(\"\", 0) | SetRoomMode(0, 1) | UpdateParticipateButton() | "
                         "SetStatusState(0) | NotifyNavigated() | SetStatusState(1)");
}

TEST_F(PlaceEventsServerTest, TheServerMovesTheGroupToAnotherPlace)
{
    auto model = [this] { return places->model(); };
    // The new place's address is its page on the web: only such an address opens in the view.
    const std::string kHall = "http://zx.example/hall.htm";
    // A tour that a member the model plays leads; the local user joins it.
    uint32_t tour = model()->addGroup("room.htm", 0, 0x201, "tour", 4, 0x05, ModelLocator::pair(300, 400));
    uint32_t guide = model()->addMember("room.htm", tour, "guide", ModelLocator::number(1));
    model()->setOwner("room.htm", tour, guide);
    model()->definePlace(kHall, 20);
    model()->setEntry(kHall, {0, "Hall", 1, ""});
    app->GetSettings().AutoLanding = 1;
    ASSERT_TRUE(ConnectAndSignOn());
    Place().navigate("room.htm", "");
    ASSERT_TRUE(Until([&] { return Place().entered(); }));
    ASSERT_EQ(Place().myself()->requestEnter(tour, 4), 0u);
    ASSERT_TRUE(Until([&] { return Place().myself()->parent() && Place().myself()->parent()->id() == tour; }));
    pump->settle();
    fakes.Take();

    ASSERT_TRUE(model()->orderMove("Rolf", kHall, ModelLocator::pair(5, 6)));
    ASSERT_TRUE(Until([&] { return Place().name() == kHall && LoggedLine("NotifyNavigated()"); }));
    pump->settle();
    RunPosted();
    // A guest of the tour is moved along: the new public place's page opens, and the member,
    // moved by the server, asks to enter nothing itself.
    EXPECT_EQ(fakes.Take(),
              "RebuildPeople(1) | OpenUrl(\"http://zx.example/hall.htm\", 1) | SetHistoryRecording(1) | "
              "SetRoomTitle(\"   You have entered \"Hall\"   \", 0) | SetRoomMode(0, 1) | "
              "UpdateParticipateButton() | SetStatusState(0) | NotifyNavigated() | SetStatusState(1)");
    EXPECT_EQ(Place().m_moving, 0u);
    ASSERT_NE(Place().myself()->parent(), nullptr);
    EXPECT_EQ(Place().myself()->parent()->id(), tour);
    EXPECT_TRUE(Place().myself()->isWithin(Place().list0()));
}

// Stage staff announce themselves to the event service when the session starts; others do not.
// A member search answered after it marks where the service's reply would stand.
TEST_F(PlaceEventsServerTest, StageStaffAnnounceThemselvesToTheEventServiceAtConnected)
{
    struct Case
    {
        uint16_t memberType;
        bool announces;
    };
    const Case cases[] = {{0x100, false}, {0x111, true}, {0x112, true}, {0x113, false}};
    server->stop();
    zxserver::ServerConfig config;
    config.namedValues = {NamedValue::Text(1007, "loopbackuser")};
    config.services.push_back({7, 321, 1, {}});
    StartServer(config);
    places->model()->setServices({7});
    for (const Case& c : cases) {
        places->model()->setMemberType("Rolf", c.memberType);
        ASSERT_TRUE(ConnectAndSignOn()) << c.memberType;
        Place().SendRequest("nobody", 0, 0, 0);
        ASSERT_TRUE(Until([&] { return LoggedLine("NotifySend("); })) << c.memberType;
        EXPECT_EQ(LoggedLine("SendFromService(0, 7, 6, \"re: \", 0 bytes)"), c.announces) << std::hex << c.memberType;
        app->GetConnection().disconnect();
        ASSERT_TRUE(Until([&] { return !Place().signedOn(); }));
        pump->settle();
        fakes.Take();
    }
}

} // namespace
