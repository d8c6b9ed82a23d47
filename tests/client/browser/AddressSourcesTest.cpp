// Every way an address from outside reaches the place's view, fed a web page, a script, a local
// file, a data page and a place link: only the web page reaches the browser frame, a place link
// reaches the place-link parsers where the community gave it as a link (not where it is named as a
// place, nor where a member chose the name), and every
// refused address leaves one trace line and nothing else. The application, the place, the
// automation owner, the browser view and the parsers are the real ones; the browser frame is the
// core kit's recording stand-in.

#include "client/browser/links/DirectoryChannel.h"
#include "client/browser/links/IDirectorySite.h"
#include "client/browser/messages/ZxPlaceMsgs.h"
#include "client/browser/view/PlaceLinkParsers.h"
#include "platform/shell/FormEncode.h"
#include "lib/zx/place/ZxElementInfo.h"
#include "platform/base/Trace.h"
#include "testing/support/TempFolder.h"
#include "tests/client/browser/AppHostKit.h"
#include "tests/client/browser/automation/AutomationTestRig.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using browsertest::AppHost;
using browsertest::RecordingHostServices;
using coretest::RecordingNeighbours;

// The real parsers read command lines; the links they are handed are logged with the frame's.
class RecordingLinks : public IPlaceLinkParsers
{
public:
    RecordingLinks(std::vector<std::string>& log, IPlaceLinkParsers& parsers) : m_log(log), m_parsers(parsers)
    {
    }
    void HandleLink(const std::string& address) override
    {
        m_log.push_back("HandleLink(" + RecordingNeighbours::Quote(address) + ")");
    }
    bool IsPlaceLink(const std::string& address) override { return m_parsers.IsPlaceLink(address); }
    PlaceCommand ParseCommandLine(const std::string& commandLine) override
    {
        return m_parsers.ParseCommandLine(commandLine);
    }

private:
    std::vector<std::string>& m_log;
    IPlaceLinkParsers& m_parsers;
};

// The chat window's directory site as the program's: its command lines run on the application.
class AppDirectorySite : public IDirectorySite
{
public:
    AppDirectorySite(CRarozedApp& app, AppHost& links) : m_app(app), m_links(links) {}
    void SendToDirectory(uint32_t, const std::string&) override {}
    std::string GetDirectoryHome() override { return {}; }
    std::string GetMemberDirectoryAddress() override { return {}; }
    std::string GetNickname() override { return {}; }
    std::string GetPlaceName() override { return {}; }
    void NoteVisitedAddress(const std::string&) override {}
    void RunUrlCommand(const PlaceCommand& command, int directoryFlag) override
    {
        m_app.RunUrlCommand(command, directoryFlag);
    }
    void NotifyDirectory() override {}
    PlaceAddressContext GetPlaceAddressContext() override { return m_links.host.GetPlaceAddressContext(); }
    IActionPlace& ActionPlace() override { return m_links.host.ActionPlace(); }

private:
    CRarozedApp& m_app;
    AppHost& m_links;
};

class AddressSourcesTest : public coretest::CoreTest
{
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        app->SetServerHost("chat.example.net");
        links = std::make_unique<AppHost>(*app, services);
        parsers = std::make_unique<PlaceLinkParsers>(links->host);
        recordingLinks = std::make_unique<RecordingLinks>(fakes.log, *parsers);
        automation = std::make_unique<automationtest::AutomationRig>(*app, fakes);
        directorySite = std::make_unique<AppDirectorySite>(*app, *links);
        directory = std::make_unique<DirectoryChannel>(*directorySite);
        CoreNeighbours neighbours = app->Neighbours();
        neighbours.placeLinks = recordingLinks.get();
        app->SetNeighbours(neighbours);
        win::trace::SetCallback([this](std::string_view line) {
            if (line.find(" refused: ") != std::string_view::npos)
                refusals.emplace_back(line);
        });
    }
    void TearDown() override
    {
        win::trace::ResetToEnvironment();
        app->GetConnection().disconnect();
        CoreNeighbours neighbours = app->Neighbours();
        neighbours.placeLinks = &fakes;
        app->SetNeighbours(neighbours);
        directory.reset();
        directorySite.reset();
        automation.reset();
        recordingLinks.reset();
        parsers.reset();
        links.reset();
        CoreTest::TearDown();
    }

    // A place the session knows nothing of yet: no start place, no home pages, not moving.
    void Forget()
    {
        app->SetStartPlace(std::string());
        app->m_signOn.browserHomePage.clear();
        app->m_homeUrl.clear();
        Place().m_moving = 0;
        Place().setType(0x800);
        fakes.Take();
        refusals.clear();
    }

    // What reached the browser frame and the parsers, in order.
    std::string Reached()
    {
        std::string out;
        for (const std::string& entry : fakes.log)
            for (const char* name : {"OpenUrl(", "SetHistoryRecording(", "SetLocation(", "HandleLink("})
                if (entry.rfind(name, 0) == 0)
                    out += (out.empty() ? "" : " | ") + entry;
        fakes.log.clear();
        return out;
    }

    coretest::NoHostResolves noHosts;
    RecordingHostServices services;
    std::unique_ptr<AppHost> links;
    std::unique_ptr<PlaceLinkParsers> parsers;
    std::unique_ptr<RecordingLinks> recordingLinks;
    std::unique_ptr<automationtest::AutomationRig> automation;
    std::unique_ptr<AppDirectorySite> directorySite;
    std::unique_ptr<DirectoryChannel> directory;
    std::vector<std::string> refusals;
    win::test::TempFolder files{"zxaddr"};
};

TEST_F(AddressSourcesTest, OnlyWebPagesReachTheFrameAndPlaceLinksTheirParsers)
{
    const std::string web = "http://chat.example.net/den.htm";
    const std::string placeLink = "zx://chat.example.net/lobby";
    const std::string disguisedLink = "http://chat.example.net/den.htm?ZXURL=1&Name=Mallory";
    const std::vector<std::string> refused = {"javascript:alert(1)", "file:///etc/passwd",
                                              "data:text/html,<script>alert(1)</script>"};
    // The session starts: the start place and the home pages are given to the frame.
    auto connected = [this] { Place().connected(); };
    struct Source
    {
        const char* name;
        std::function<void(const std::string&)> feed;
        // What reaches the frame for a web page, "%" standing for it.
        const char* opened;
        // Whether a place link is a link here (it reaches the parsers) or names a place (dropped).
        bool linkFollowed;
        // A place name a member chose: no place link, nor a web page that carries one, opens.
        bool memberChosen = false;
    };
    const Source sources[] = {
        {"a group leader's navigate",
         [this](const std::string& a) {
             Place().moving(nullptr, a, ZxLocator());
             Place().navigated(0, 0, "Hall");
         },
         "OpenUrl(%, 1) | SetHistoryRecording(1)", false, true},
        {"a private place's title",
         [this](const std::string& a) {
             Place().setType(0x820);
             Place().setTitle(a);
             Place().navigated(0, 0, "Den");
         },
         "OpenUrl(%, 1) | SetHistoryRecording(1)", false, true},
        {"an auditorium's name",
         [this](const std::string& a) {
             Place().setType(0x801);
             Place().info()->setName(a);
             Place().navigated(0, 0, "Stage");
         },
         "OpenUrl(%, 1) | SetHistoryRecording(1)", false, true},
        {"the sign-on's home page (1006)",
         [&](const std::string& a) {
             ZxAttribute value;
             value.key = 1006;
             value.kind = ZxAttribute::Text;
             value.text = a;
             app->TakeNamedValue(value);
             connected();
         },
         "SetLocation(%, 1)", true},
        {"the home address",
         [&](const std::string& a) {
             app->m_homeUrl = a;
             connected();
         },
         "SetLocation(%, 1)", true},
        {"the automation's navigate poke",
         [this](const std::string& a) {
             auto* navigate = new ZxNavigateMsg(a.c_str());
             if (automation->owner->Dispatch(navigate) == 0)
                 delete navigate;
         },
         "OpenUrl(%, 0) | SetHistoryRecording(1)", true},
        {"Place= of a command line",
         [&](const std::string& a) {
             app->OnHandedOverCommandLine("Place=" + a);
             connected();
         },
         "OpenUrl(%, 0) | SetHistoryRecording(1) | SetLocation(%, 1)", false},
        {"Place= of a hand-over file",
         [&](const std::string& a) {
             files.write("place.zx", "Place=" + a + "\r\n");
             app->OnHandedOverCommandLine(files.path() + "/place.zx");
             connected();
         },
         "OpenUrl(%, 0) | SetHistoryRecording(1) | SetLocation(%, 1)", false},
        {"Place= of a directory record",
         [&](const std::string& a) {
             directory->Handle(DirectoryChannel::kCommandLine, "Place=" + a);
             connected();
         },
         "OpenUrl(%, 0) | SetHistoryRecording(1) | SetLocation(%, 1)", false},
        {"place= of a login link",
         [&](const std::string& a) {
             links->view.FilterUrl("zxs://x/?nickname=Jo&place=" + FormEncode(a),
                                   LinkOrigin::Clicked("https://chat.example.net"));
             connected();
         },
         "SetLocation(%, 1)", false},
    };
    auto opened = [](std::string pattern, const std::string& address) {
        const std::string quoted = RecordingNeighbours::Quote(address);
        for (size_t at; (at = pattern.find('%')) != std::string::npos;)
            pattern.replace(at, 1, quoted);
        return pattern;
    };
    for (const Source& source : sources) {
        SCOPED_TRACE(source.name);
        Forget();
        source.feed(web);
        EXPECT_EQ(Reached(), opened(source.opened, web));
        EXPECT_TRUE(refusals.empty());

        Forget();
        source.feed(placeLink);
        EXPECT_EQ(Reached(),
                  source.linkFollowed ? "HandleLink(" + RecordingNeighbours::Quote(placeLink) + ")" : "");
        EXPECT_EQ(refusals.size(), source.linkFollowed ? 0u : 1u);

        // A web page that carries a place link reaches the parsers through the view where it is
        // opened: no name a member chose may be one.
        if (source.memberChosen) {
            Forget();
            source.feed(disguisedLink);
            EXPECT_EQ(Reached(), "");
            EXPECT_EQ(refusals.size(), 1u);
        }

        for (const std::string& address : refused) {
            SCOPED_TRACE(address);
            Forget();
            source.feed(address);
            EXPECT_EQ(Reached(), "");
            EXPECT_EQ(refusals.size(), 1u);
        }
    }
}

} // namespace
