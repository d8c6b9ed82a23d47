#pragma once
// The recording doubles of start-up and shutdown: the windows and companion objects the
// application makes and closes, the sound library and the maker of the automation owner. Calls go
// to the same ordered log as the other stand-ins'.

#include "client/core/app/IStartupWindows.h"
#include "client/core/neighbours/IAutomationMaker.h"
#include "client/core/neighbours/ISoundLibrary.h"
#include "platform/framework/CWnd.h"
#include "tests/client/core/CallLog.h"
#include "tests/client/core/CoreTestKit.h"
#include "tests/platform/user/wm/WmTestSupport.h"

#include <set>
#include <string>
#include <vector>

namespace coretest {

// The strings appear in the expected logs, as in "Make(PageBrowser)", so changing one breaks the
// tests that compare it. The switch has no default, which lets a compiler warn about an enumerator
// without a case; a value outside the list gives "?".
inline const char* StartupObjectName(StartupObject object)
{
    switch (object) {
    case StartupObject::InPlaceTransfer: return "InPlaceTransfer";
    case StartupObject::MemberWindows: return "MemberWindows";
    case StartupObject::DirectoryCallback: return "DirectoryCallback";
    case StartupObject::AvatarMetrics: return "AvatarMetrics";
    case StartupObject::PlacesHistory: return "PlacesHistory";
    case StartupObject::RectAnimator: return "RectAnimator";
    case StartupObject::AvAppClient: return "AvAppClient";
    case StartupObject::VoiceCall: return "VoiceCall";
    case StartupObject::FileSession: return "FileSession";
    case StartupObject::PlacesManager: return "PlacesManager";
    case StartupObject::LocateDialog: return "LocateDialog";
    case StartupObject::InviteeSelection: return "InviteeSelection";
    case StartupObject::PrivateRoomDialog: return "PrivateRoomDialog";
    case StartupObject::SharedPictures: return "SharedPictures";
    case StartupObject::PageBrowser: return "PageBrowser";
    }
    return "?";
}

// The chat window and the status picture are real windows (the application repaints, moves and
// focuses them); the other objects are only logged.
class RecordingStartup : public IStartupWindows, public ISoundLibrary, public IAutomationMaker
{
public:
    RecordingStartup(std::vector<std::string>& log, const std::vector<std::string>& quiet, IAutomationOwner& owner)
        : m_log(log), m_quiet(quiet), m_owner(owner)
    {
    }
    // Both wrappers give up their handles first, so that the destruction of the CWnd members finds
    // no window attached, also after a run that ended without the destroy calls.
    ~RecordingStartup() override
    {
        chatWindow.Detach();
        statusPicture.Detach();
    }

    // Objects whose Make answers false.
    std::set<StartupObject> failing;
    // Checked after the call is logged, so a refused chat window still shows as
    // "CreateChatWindow()" in the log.
    bool chatWindowFails = false;
    win::test::Behaviour chatBehaviour{"chat"};
    win::CWnd chatWindow;
    win::CWnd statusPicture;

    // Returns the address of a member, not a new object: the caller must not delete it, and a test
    // can compare it with m_pMainWnd.
    win::CWnd* CreateChatWindow() override
    {
        Note("CreateChatWindow");
        if (chatWindowFails)
            return nullptr;
        chatWindow.Attach(win::test::Make(&chatBehaviour, win::WS_OVERLAPPEDWINDOW, 10, 10, 400, 300));
        return &chatWindow;
    }
    void TakeWindowLayout(const std::string& layout, int x, int y, int width, int height) override
    {
        // The layout is put in quotes so that an empty one stays visible: without settings the
        // line reads TakeWindowLayout("", 0, 0, -1, -1).
        Note("TakeWindowLayout", {"\"" + layout + "\"", std::to_string(x), std::to_string(y),
                                  std::to_string(width), std::to_string(height)});
    }
    void PlaceChatWindow() override { Note("PlaceChatWindow"); }
    void CloseSplash() override { Note("CloseSplash"); }
    void TakeBackTornOffPages() override { Note("TakeBackTornOffPages"); }
    void DestroyChatWindow() override
    {
        Note("DestroyChatWindow");
        // Detach empties the wrapper before the window goes, so a test that wants to check the old
        // handle must fetch it before shutdown.
        win::DestroyWindow(chatWindow.Detach());
    }
    win::CWnd* CreateStatusPicture(win::HWND parent) override
    {
        Note("CreateStatusPicture", {parent == chatWindow.GetSafeHwnd() ? "chat" : "other"});
        statusPicture.Attach(win::test::Make(nullptr, win::WS_CHILD, 0, 0, 20, 20, parent));
        return &statusPicture;
    }
    void DestroyStatusPicture() override
    {
        Note("DestroyStatusPicture");
        win::HWND window = statusPicture.Detach();
        // The picture is a child of the chat window and shutdown destroys the chat window first,
        // which takes its children along. The handle may thus be dead by now.
        if (win::IsWindow(window))
            win::DestroyWindow(window);
    }
    win::CDocTemplate* CreateDocumentTemplate(CRarozedApp::BrowserClass viewClass) override
    {
        Note("CreateDocumentTemplate", {std::to_string(static_cast<int>(viewClass))});
        return nullptr;
    }
    bool Make(StartupObject object) override
    {
        // Logged before the answer, so an object in the failing set still leaves its "Make" line;
        // the matching "End" line is what a test then expects to be absent.
        Note("Make", {StartupObjectName(object)});
        return failing.count(object) == 0;
    }
    void End(StartupObject object) override { Note("End", {StartupObjectName(object)}); }

    void InitModule(win::HINSTANCE instance) override
    {
        Note("Tulamp3_InitModule", {instance == win::AfxGetInstanceHandle() ? "program" : "other"});
    }

    IAutomationOwner* MakeAutomation() override
    {
        Note("MakeAutomation");
        // Hands out the owner given at construction, so DestroyAutomation has nothing to free and
        // just logs.
        return &m_owner;
    }
    void EndHostedGame() override { Note("EndHostedGame"); }
    void DestroyAutomation() override { Note("DestroyAutomation"); }

private:
    void Note(const std::string& name, std::initializer_list<std::string> args = {})
    {
        LogCall(m_log, m_quiet, name, args);
    }
    std::vector<std::string>& m_log;
    const std::vector<std::string>& m_quiet;
    IAutomationOwner& m_owner;
};

// Every stand-in an application needs to start, and the wiring of them into one, as the program
// wires its real neighbours; the automation owner is what start-up makes.
struct StartupStandIns
{
    FakeScreen screen;
    FakeEdition edition;
    FakeInputPaneHost panes;
    // Must stay above commandUi and startup: members are initialised in order of declaration, and
    // both of those bind references to this member's log and quiet list.
    RecordingNeighbours fakes;
    RecordingCommandUi commandUi{fakes.log, fakes.quiet};
    RecordingStartup startup{fakes.log, fakes.quiet, fakes};

    void Wire(CRarozedApp& app)
    {
        CAppSettings& settings = app.GetSettings();
        settings.SetScreenSize(&screen);
        settings.SetEditionSource(&edition);
        settings.SetInputPaneHost(&panes);
        CoreNeighbours neighbours = fakes.Neighbours();
        // Cleared so that the application has no automation owner until start-up asks
        // MakeAutomation for one.
        neighbours.automation = nullptr;
        neighbours.commands = &commandUi;
        neighbours.localMember = &commandUi;
        neighbours.placesCommands = &commandUi;
        neighbours.memberWindowCommands = &commandUi;
        neighbours.seatMap = &commandUi;
        neighbours.browserControl = &commandUi;
        neighbours.avApp = &commandUi;
        neighbours.tourSetup = &commandUi;
        neighbours.broadcast = &commandUi;
        neighbours.statusState = &commandUi;
        neighbours.slideShow = &commandUi;
        neighbours.ignoreUpload = &commandUi;
        neighbours.startup = &startup;
        neighbours.sound = &startup;
        neighbours.automationMaker = &startup;
        app.SetNeighbours(neighbours);
    }
};

} // namespace coretest
