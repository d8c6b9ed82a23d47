// The place's page frame in the program against the test server, headless on the virtual clock,
// with the scripted browser control in place of Chromium: the start place's page opens in the
// frame's child browser frame, a reached page's title goes to the caption and the server, a
// followed page moves the member, Back returns, a typed address opens and moves; the Directory
// command shows the service frame, whose pages move nobody and which hides on close; a stage member
// with the background switch on sets the stage's page instead of moving; the session's end leaves
// the frame without a view to ask.

#include "client/app/chatwindow/ProgramChatWindow.h"
#include "client/browser/embedded/CIEBrowser.h"
#include "client/browser/frames/CBrowserWnd.h"
#include "client/browser/spy/CLocationBar.h"
#include "client/browser/spy/CSpyWnd.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/commands/CommandIds.h"
#include "client/core/commands/IAppCommandUi.h"
#include "client/core/place/CPlace.h"
#include "client/core/place/SessionNumbers.h"
#include "platform/browser/Browser.h"
#include "platform/browser/FakeWebBrowser.h"
#include "platform/com/BuiltInClasses.h"
#include "platform/framework/SessionEnd.h"
#include "platform/user/core/WinUser.h"
#include "server/place/PlaceModel.h"
#include "tests/client/app/endtoend/VirtualClockRoomTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pageframerun {
namespace {

using namespace firstscreen;
using win::browser::FakeWebBrowser;

const std::string kHost = "http://127.0.0.2/";
const std::string kSecond = kHost + "second.htm";
const std::string kTyped = kHost + "typed.htm";
const std::string kDirectory = kHost + "directory.htm";

class PageFrameEndToEndTest : public VirtualClockRoomTest
{
protected:
    void Start(std::function<void(zxserver::PlaceModel&)> prepare = {})
    {
        ASSERT_NO_FATAL_FAILURE(StartInRoom(
            {},
            [prepare](zxserver::PlaceModel& model) {
                model.definePlace(kSecond, 30);
                model.definePlace(kTyped, 30);
                if (prepare)
                    prepare(model);
            },
            std::nullopt, [](FirstScreenOptions& options) { options.directoryPage = kDirectory; }));
        // The page frame's control is the only one until the service frame is made.
        page = FakeWebBrowser::Latest();
        ASSERT_NE(page, nullptr);
    }

    CSpyWnd* Frame() { return Program().ChatWindow().Spy(); }
    std::string Caption()
    {
        char text[512] = {};
        win::GetWindowText(Window()->m_hWnd, text, sizeof text);
        return text;
    }
    std::string PlaceOfRunner() { return scenario->Server().Model()->placeOf("Runner"); }
    bool MovedTo(const std::string& place)
    {
        return scenario->Until([&] { return PlaceOfRunner() == place; });
    }
    // The addresses the control was asked to load, with their flags.
    static std::vector<std::string> Loads(const FakeWebBrowser& control)
    {
        std::vector<std::string> loads;
        for (const FakeWebBrowser::Call& call : control.calls())
            if (call.id == win::DISPID_NAVIGATE)
                loads.push_back(call.url + " flags " + std::to_string(call.flags));
        return loads;
    }
    void Command(win::UINT id)
    {
        Window()->SendMessage(win::WM_COMMAND, id, 0);
        Settle();
    }

    FakeWebBrowser* page = nullptr;
};

TEST_F(PageFrameEndToEndTest, TheStartPageShowsWithItsTitleAndAFollowedPageMovesTheMember)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CSpyWnd* frame = Frame();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(dynamic_cast<CIEBrowser*>(frame->GetView()), nullptr) << "the page frame has no embedded view";
    const std::string start = scenario->Options().StartPlace();
    // The local welcome page first, as the program's own page; once connected, the start place
    // opens afresh (no cache: flag 4).
    ASSERT_EQ(Loads(*page).size(), 2u);
    EXPECT_NE(Loads(*page)[0].find("welcome.htm flags " + std::to_string(win::navOwnPage)), std::string::npos)
        << Loads(*page)[0];
    EXPECT_EQ(Loads(*page)[1], start + " flags 4");
    EXPECT_TRUE(win::IsWindowVisible(frame->GetView()->m_hWnd));

    ASSERT_TRUE(page->ScriptLoad(start, "Lobby Page"));
    Settle();
    EXPECT_NE(Caption().find("Lobby Page"), std::string::npos) << Caption();
    EXPECT_TRUE(scenario->Until([&] {
        return scenario->Server().Model()->pageOf("Runner") == std::pair<std::string, std::string>(start, "Lobby Page");
    }));
    EXPECT_EQ(PlaceOfRunner(), start);

    // A link in the page: the browser reaches the second page and the member follows it.
    ASSERT_TRUE(page->ScriptLoad(kSecond, "Second Page"));
    Settle();
    EXPECT_TRUE(MovedTo(kSecond)) << PlaceOfRunner();
    EXPECT_EQ(frame->GetView()->GetHistory(), (std::vector<std::string>{start, kSecond}));
    EXPECT_EQ(frame->GetLocationBar()->location(), kSecond);
    EXPECT_NE(Caption().find("Second Page"), std::string::npos) << Caption();

    // A place link the member clicked in the page is claimed and moves the member by the place
    // command; arrived, the place opens its own page.
    EXPECT_TRUE(page->events().BeforeNavigate2("zx:///?place=" + kTyped, win::navMemberClicked))
        << "the place link was not claimed";
    Settle();
    EXPECT_TRUE(MovedTo(kTyped)) << PlaceOfRunner();
    EXPECT_EQ(Loads(*page).back(), kTyped + " flags 4");

    // Back asks the control for the page before again; reaching it returns the member there.
    EXPECT_TRUE(Program().App().CommandUi().CanGoBack());
    Command(kCmdBack);
    EXPECT_EQ(Loads(*page).back(), kSecond + " flags 4");
    EXPECT_TRUE(MovedTo(kSecond)) << PlaceOfRunner();

    // Back again: the first page.
    EXPECT_TRUE(Program().App().CommandUi().CanGoBack());
    Command(kCmdBack);
    EXPECT_EQ(Loads(*page).back(), start + " flags 4");
    ASSERT_TRUE(page->ScriptLoad(start, "Lobby Page"));
    Settle();
    EXPECT_TRUE(MovedTo(start)) << PlaceOfRunner();

    // An address typed into the location bar opens and moves.
    frame->SetLocation(kTyped, 1);
    Settle();
    EXPECT_EQ(Loads(*page).back(), kTyped + " flags 4");
    ASSERT_TRUE(page->ScriptLoad(kTyped, ""));
    Settle();
    EXPECT_TRUE(MovedTo(kTyped)) << PlaceOfRunner();
    // Without a title the address stands in the caption.
    EXPECT_NE(Caption().find(kTyped), std::string::npos) << Caption();
}

TEST_F(PageFrameEndToEndTest, TheDirectoryShowsInTheServiceFrameWhosePagesMoveNobodyAndWhichHidesOnClose)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    Command(kCmdDirectory);
    FakeWebBrowser* service = FakeWebBrowser::Latest();
    ASSERT_NE(service, page) << "no service frame was made";
    CBrowserWnd* frame = dynamic_cast<CBrowserWnd*>(
        win::CWnd::FromHandlePermanent(win::FindWindow(nullptr, "Directory")));
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(win::IsWindowVisible(frame->m_hWnd));
    EXPECT_EQ(frame->mode(), 1);
    // The directory page the sign-on chose.
    const std::string directory = Program().App().m_currentDirectoryPage;
    ASSERT_FALSE(directory.empty());
    EXPECT_EQ(Loads(*service), std::vector<std::string>{directory + " flags 0"});

    // A page followed in the service frame becomes the last visited service page and moves nobody.
    ASSERT_TRUE(service->ScriptLoad(kSecond, "Second Page"));
    Settle();
    EXPECT_EQ(Program().App().m_currentDirectoryPage, kSecond);
    Advance(500);
    EXPECT_EQ(PlaceOfRunner(), scenario->Options().StartPlace());

    // Closing hides it with the blank page loaded; the next Directory shows the same frame.
    frame->SendMessage(win::WM_CLOSE, 0, 0);
    Settle();
    EXPECT_FALSE(win::IsWindowVisible(frame->m_hWnd));
    EXPECT_NE(Loads(*service).back().find("blank.htm"), std::string::npos) << Loads(*service).back();
    Command(kCmdDirectory);
    EXPECT_EQ(FakeWebBrowser::Latest(), service);
    EXPECT_TRUE(win::IsWindowVisible(frame->m_hWnd));
    EXPECT_EQ(Loads(*service).back(), kSecond + " flags 0");
}

TEST_F(PageFrameEndToEndTest, ADirectoryFrameWhoseControlCannotBeMadeSaysSoAndEndsTheClient)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const win::HWND chat = Window()->m_hWnd;
    win::com::SetBuiltInClass(win::CLSID_WebBrowser, [](win::REFIID, void** object) -> win::HRESULT {
        *object = nullptr;
        return win::E_FAIL;
    });
    Command(kCmdDirectory);
    FakeWebBrowser::Install();
    const std::vector<std::string>& boxes = scenario->Program().Boxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(boxes.back().find("failed to launch"), std::string::npos) << boxes.back();
    // No frame is left, and the client ends as a directory that cannot be shown ends it.
    EXPECT_EQ(win::FindWindow(nullptr, "Directory"), nullptr);
    // The chat window hides and the program quits.
    EXPECT_TRUE(scenario->Until([&] { return !win::IsWindowVisible(chat); }));
}

TEST_F(PageFrameEndToEndTest, AStageMemberWithTheBackgroundSwitchOnSetsTheStagePageAndStays)
{
    ASSERT_NO_FATAL_FAILURE(StartInRoom(
        {},
        [](zxserver::PlaceModel& model) {
            model.definePlace(kTyped, 30);
            model.setMemberType("Runner", 0x112);
        },
        zxserver::AuditoriumRows{2, 8, "Row"}));
    Command(kCmdSlideShow);
    ASSERT_NE(Program().App().GetSettings().stageBackground, 0);
    page = FakeWebBrowser::Latest();
    ASSERT_NE(page, nullptr);
    CPlace* place = Program().App().GetPlace();
    ASSERT_NE(place, nullptr);
    const std::string start = scenario->Options().StartPlace();
    ASSERT_TRUE(page->ScriptLoad(start, "Stage"));
    Settle();
    Frame()->SetLocation(kTyped, 1);
    Settle();
    ASSERT_TRUE(page->ScriptLoad(kTyped, "Background"));
    Settle();
    EXPECT_TRUE(scenario->Until([&] {
        auto value = scenario->Server().Model()->attributeOf(start, place->list0()->id(), kLocatorAttribute);
        return value && value->text == kTyped;
    }));
    EXPECT_EQ(PlaceOfRunner(), start);
}

// The session's end (SIGTERM, SIGHUP, the display's quit) closes the child browser frame with the
// application's documents while the loop still runs: a place's answer that comes in before the
// loop ends asks the page frame for its page, which must not reach the gone frame's view.
TEST_F(PageFrameEndToEndTest, AfterTheSessionsEndThePageFrameNoLongerReachesItsClosedView)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NE(Frame()->GetView(), nullptr);
    std::string address;
    Frame()->GetCurrentUrl(address);
    ASSERT_FALSE(address.empty());

    ASSERT_TRUE(win::AfxEndSession());
    EXPECT_EQ(Frame()->GetBrowserFrame(), nullptr);
    EXPECT_EQ(Frame()->GetView(), nullptr);
    Frame()->GetCurrentUrl(address);
    EXPECT_EQ(address, "");
    EXPECT_FALSE(Frame()->CanGoBack());
}

} // namespace
} // namespace pageframerun
