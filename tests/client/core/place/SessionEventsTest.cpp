// The session's own events against the recording stand-ins: connected, and navigated over place
// kinds and statuses (room title, room mode, the room-full notice, auto-landing, a pending group).

#include "lib/zx/ZxAttribute.h"
#include "lib/zx/place/ZxElementInfo.h"
#include "platform/base/Trace.h"
#include "lib/zx/place/ZxGroup.h"
#include "tests/client/core/CoreTestKit.h"

#include <gtest/gtest.h>

namespace {

using coretest::CoreTest;

// Each test raises one event on the place and compares the calls it causes, joined with " | ",
// against an expected string. The order of the calls is therefore part of what is checked, and an
// added, lost or moved call in the client breaks the comparison.
class SessionEventsTest : public CoreTest
{
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        // Calls with these names are kept out of the log, so the expected strings hold only the
        // effects under test. A name removed here would turn up in the middle of them.
        for (const char* name : {"GetSelectedTabPageType", "PeopleManagerExists", "GetPageUrl", "GetFace",
                                 "ResetIdleCount", "SetRefreshMark", "UpdateChatWindow", "UpdateTitle"})
            fakes.quiet.push_back(name);
        // The window titles show this host, and connected() also compares it with the server on
        // which a place was last entered.
        app->SetServerHost("chat.example.net");
        Place().info()->setName("lobby");
    }

    // The helper takes status before flag, while navigated() takes flag first. The log is emptied
    // just before the event, and posted work runs before the log is read, so the result holds both
    // immediate and deferred effects of this one event.
    std::string Navigated(uint32_t type, const std::string& text, uint32_t status = 0, uint32_t flag = 0)
    {
        Place().setType(type);
        fakes.Take();
        Place().navigated(flag, status, text);
        RunPosted();
        return fakes.Take();
    }
};

TEST_F(SessionEventsTest, ConnectedStartsTheSessionsUi)
{
    app->m_homeUrl = "http://home.example/";
    // Both fields start nonzero so that the checks for 0 below prove connected() resets them.
    app->m_retryCount = 3;
    app->m_connecting = 1;
    fakes.Take();
    Place().connected();
    EXPECT_EQ(fakes.Take(),
              "SetChatWindowTitle(\"Pomerly Chat - [chat.example.net]\") | "
              "SetPeopleManagerTitle(\"Pomerly Chat - [chat.example.net]\") | "
              "SetStatusText(\"Connected\", 1) | ClearMemberWindows() | ResetPages() | "
              "NotifyConnected() | SetOwnHighlight(0) | ExpectPlaceEntry(\"http://home.example/\") | "
              "SetLocation(\"http://home.example/\", 1)");
    EXPECT_EQ(app->m_retryCount, 0);
    EXPECT_EQ(app->m_connecting, 0);
    // Without service 289 no proof was asked for, and the server counts as unproved.
    EXPECT_EQ(app->m_serverAuthenticated, 0);

    // The start place comes before the home page; a stored page URL is navigated to and shown
    // again in the view, which connecting left on its local page.
    app->m_startPlace = "http://start.example/";
    // The browser's home page is set as well, but the start place must still win over it.
    app->m_signOn.browserHomePage = "http://browser.example/";
    fakes.texts["GetPageUrl"] = "http://page.example/";
    Place().connected();
    std::string log = fakes.Take();
    EXPECT_NE(log.find("SetFace(1) | RebuildPeople(0) | SetRoomTitle(\"\", 0) | "
                       "OpenUrl(\"http://page.example/\", 0) | SetHistoryRecording(1) | NotifyConnected()"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("SetLocation(\"http://start.example/\", 1)"), std::string::npos) << log;

    // Once the member entered a place on this server, a new session (a reconnect) comes back to
    // the stored page's place: neither the start place nor the home page takes it away. On
    // another server the start place counts again.
    Navigated(0x802, "lobby");
    // The visit to the 0x802 place just before is what changes the outcome: the same call with the
    // same settings led to the start place a moment ago.
    Place().connected();
    log = fakes.Take();
    EXPECT_NE(log.find("OpenUrl(\"http://page.example/\", 0)"), std::string::npos) << log;
    // The search stops at the opening bracket, so a jump to any address would fail here, not just
    // one to the start place.
    EXPECT_EQ(log.find("SetLocation("), std::string::npos) << log;
    // Only the host changes. The place entered on chat.example.net must not count for another
    // server.
    app->SetServerHost("other.example.net");
    Place().connected();
    log = fakes.Take();
    EXPECT_NE(log.find("SetLocation(\"http://start.example/\", 1)"), std::string::npos) << log;
}

TEST_F(SessionEventsTest, NavigatedOverPlaceKinds)
{
    // Every kind of place ends with these calls, so each row spells out just what comes before
    // them.
    const std::string tail = "NotifyNavigated() | SetStatusState(1) | PlaceChanged(\"\")";
    struct Case
    {
        uint32_t type;
        uint8_t replica;
        const char* text;
        std::string effects;
    };
    // The rows show how the title is built. A text with "Welcome" or "SIGN" in it gives an empty
    // room title. For type 0x840 a replica number above 1 is appended, so "Lobby" with replica 3
    // becomes "Lobby 3", while replica 1 adds nothing. Type 0x820 does not use the text at all.
    // SetRoomMode gets 0 for 0x800 and 0x840, 2 for 0x820 and 1 for 0x801.
    const Case cases[] = {
        {0x800, 1, "Lobby",
         "RebuildPeople(1) | SetRoomTitle(\"   You have entered \"Lobby\"   \", 0) | SetRoomMode(0, 1) | "
         "UpdateParticipateButton() | SetStatusState(0) | " +
             tail},
        {0x800, 1, "Welcome Hall",
         "RebuildPeople(1) | SetRoomTitle(\"\", 0) | SetRoomMode(0, 1) | "
         "UpdateParticipateButton() | SetStatusState(0) | " +
             tail},
        {0x800, 1, "Please SIGN on",
         "RebuildPeople(1) | SetRoomTitle(\"\", 0) | SetRoomMode(0, 1) | "
         "UpdateParticipateButton() | SetStatusState(0) | " +
             tail},
        {0x840, 3, "Lobby",
         "RebuildPeople(1) | SetRoomTitle(\"   You have entered \"Lobby 3\"   \", 0) | SetRoomMode(0, 1) | "
         "UpdateParticipateButton() | SetStatusState(0) | " +
             tail},
        {0x840, 1, "Lobby",
         "RebuildPeople(1) | SetRoomTitle(\"   You have entered \"Lobby\"   \", 0) | SetRoomMode(0, 1) | "
         "UpdateParticipateButton() | SetStatusState(0) | " +
             tail},
        {0x820, 1, "ignored",
         "RebuildPeople(1) | OpenUrl(\"http://den.example/\", 1) | SetHistoryRecording(1) | "
         "SetRoomTitle(\"You have now entered Private Room : \", 0) | SetRoomMode(2, 1) | "
         "UpdateParticipateButton() | SetStatusState(0) | " +
             tail},
        {0x801, 1, "Stage",
         "RebuildPeople(1) | SetRoomTitle(\"   You have entered \"Stage\"   \", 0) | SetRoomMode(1, 1) | "
         "UpdateParticipateButton() | OpenUrl(\"http://stage.example/\", 1) | SetHistoryRecording(1) | "
         "ShowTip(3, 0) | "
         "TakeReturnToDefaultMark() | " +
             tail},
    };
    // A private place opens its title's page, an auditorium its own address.
    Place().info()->setName("http://stage.example/");
    for (const Case& c : cases) {
        Place().setReplicaNumber(c.replica);
        // Every row carries this title, yet only the 0x820 row may open it as a page.
        Place().setTitle("http://den.example/");
        EXPECT_EQ(Navigated(c.type, c.text), c.effects) << std::hex << c.type << " " << c.text;
    }
}

TEST_F(SessionEventsTest, RoomFullNoticeAndAutoLanding)
{
    struct Case
    {
        uint32_t status;
        uint32_t flag;
        bool autoLanding;
        const char* outside;
    };
    // The notice needs status 307 and a nonzero flag together; either alone shows nothing. With
    // auto-landing on, 307 and 12 request a move in place of PlaceChanged, while 0, 107 and 308
    // stay put. In the row where both rules apply, the move comes before the notice.
    const Case cases[] = {
        {307, 1, false, "PlaceChanged(\"\") | RoomFullShown() | CreateRoomFullDialog()"},
        {0, 1, false, "PlaceChanged(\"\")"},
        {307, 0, false, "PlaceChanged(\"\")"},
        {307, 1, true,
         "GetSplitPos() | GetDefaultPosition() | RequestMove(\"\") | RoomFullShown() | CreateRoomFullDialog()"},
        {0, 0, true, "PlaceChanged(\"\")"},
        {107, 0, true, "PlaceChanged(\"\")"},
        {308, 0, true, "PlaceChanged(\"\")"},
        {12, 0, true, "GetSplitPos() | GetDefaultPosition() | RequestMove(\"\")"},
    };
    for (const Case& c : cases) {
        app->GetSettings().AutoLanding = c.autoLanding;
        std::string log = Navigated(0x800, "Lobby", c.status, c.flag);
        // The marker "SetStatusState(1) | " is 20 characters long, so this keeps what follows it.
        // The earlier SetStatusState(0) does not match.
        std::string after = log.substr(log.find("SetStatusState(1) | ") + 20);
        EXPECT_EQ(after, c.outside) << c.status << " " << c.flag << " " << c.autoLanding;
    }
}

} // namespace

namespace {

TEST_F(SessionEventsTest, AuditoriumAddressGoesThroughTheAddressPolicy)
{
    // Silencing this call leaves ShowTip directly after the opened page, which the cutting below
    // relies on.
    fakes.quiet.push_back("TakeReturnToDefaultMark");
    struct Case
    {
        const char* address;
        const char* effects;
    };
    // The scheme is matched without regard to case, and the address is opened as it was spelled.
    // The ZXURL row shows that an http scheme alone is not enough: its query gets it refused.
    const Case cases[] = {
        {"http://stage.example/event", "OpenUrl(\"http://stage.example/event\", 1) | SetHistoryRecording(1)"},
        {"HTTPS://stage.example/", "OpenUrl(\"HTTPS://stage.example/\", 1) | SetHistoryRecording(1)"},
        // The stage's page is the host's choice: no link of the suite's runs from it.
        {"zx://chat.example.net/hall", ""},
        {"http://stage.example/event?ZXURL=1&Name=Mallory", ""},
        {"javascript:alert(1)", ""},
        {"file:///etc/passwd", ""},
    };
    for (const Case& c : cases) {
        ZxAttribute address;
        address.key = 21;
        address.kind = ZxAttribute::Text;
        address.text = c.address;
        // The address is stored anew for each row, before the event that reads it.
        Place().list0()->info()->storeAttribute(address);
        std::vector<std::string> traces;
        win::trace::SetCallback([&](std::string_view line) { traces.emplace_back(line); });
        std::string log = Navigated(0x801, "Stage");
        // The callback writes to this round's local vector, so it must be removed before the
        // vector goes out of scope.
        win::trace::ResetToEnvironment();
        // The marker is 28 characters long. An accepted address leaves its two calls before " |
        // ShowTip(3, 0)". For a refused one the rest begins with ShowTip itself, so the cut finds
        // nothing and the string is cleared below.
        std::string opened = log.substr(log.find("UpdateParticipateButton() | ") + 28);
        opened = opened.substr(0, opened.find(" | ShowTip(3, 0)"));
        if (opened.rfind("ShowTip", 0) == 0)
            opened.clear();
        EXPECT_EQ(opened, c.effects) << c.address;
        bool refusedTraced = false;
        for (const std::string& t : traces)
            refusedTraced |= t.find("Place name refused") != std::string::npos;
        // A refusal must leave a trace line and an accepted address must not, so a page that
        // silently fails to open is caught.
        EXPECT_EQ(refusedTraced, std::string(c.effects).empty()) << c.address;
    }
}

} // namespace
