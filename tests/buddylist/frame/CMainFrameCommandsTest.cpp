// kesto's frame commands as the member gives them (WM_COMMAND, the accelerators, the menus): every
// command has its handler, the web pages reach the desktop's opener, the member search goes to
// the server with its tag, the chat client starts from beside kesto, the autostart entry is
// written and removed, and the window commands act.

#include "buddylist/frame/FrameCommandRules.h"
#include "platform/framework/CCmdTarget.h"
#include "platform/framework/CMenu.h"
#include "platform/framework/FrameworkMessages.h"
#include "platform/shell/AutostartEntry.h"
#include "testing/support/Deadline.h"
#include "testing/support/TempFolder.h"
#include "tests/buddylist/frame/FrameKit.h"
#include "tests/buddylist/service/RecordingReceivers.h"
#include "tests/client/core/app/RecordingProgramWindow.h"
#include "tests/client/room/chatwnd/ShownMenuItems.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

using namespace frametest;
using namespace framecmd;

namespace {

// Gives the frame its commands by number, key or menu and checks what comes out: lines in the
// shared log, settings, menu texts, files, and requests seen by the service's receiver. The
// fixture describes the panel through panelState, which the frame's rules read to offer or refuse
// a command, so tests change it and then ask again. Environment folders and the autostart hook are
// replaced for each test and put back afterwards. Tests that need the server's parameters sign on
// first; the others start a frame that stays signed off.
constexpr const char* kSite = "https://www.rarozed.example/";
constexpr const char* kRegistration = "https://register.rarozed.example";

class FrameCommandsTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        // Published windows meet in a folder of the test's own.
        if (const char* old = ::getenv("XDG_RUNTIME_DIR"))
            oldRuntime = old;
        ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
        // Stands in for the autostart folder: bytes mean the entry is written, no bytes mean it is
        // removed. Returning true reports success, so the frame goes on as if the file had
        // changed.
        win::autostart::SetHook([this](const std::string& path, const std::optional<std::string>& bytes) {
            log.push_back("autostart " + path + (bytes ? " write" : " remove"));
            if (bytes)
                autostartBytes = *bytes;
            return true;
        });
        // By default an online person is current and can be messaged, so the list commands are
        // offered. A test that wants one refused changes the field it depends on.
        panelState.exists = true;
        panelState.current = PanelCommandState::Item::Person;
        panelState.currentOnline = true;
        panelState.currentMember = "ann@buddy";
        panelState.canMessage = true;
    }
    // The base goes down first, while XDG_RUNTIME_DIR still names the test's folder. The variable
    // is then restored, or removed if it was not set before, because an empty value is not the
    // same as none.
    void TearDown() override
    {
        win::autostart::SetHook(nullptr);
        FrameTest::TearDown();
        if (oldRuntime)
            ::setenv("XDG_RUNTIME_DIR", oldRuntime->c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
    }
    void Command(unsigned id) { frame->SendMessage(win::WM_COMMAND, id, 0); }
    // With a handler info passed, OnCmdMsg looks for the handler and does not run it. That lets a
    // test ask about Exit or the dialogs without setting them off.
    bool HasHandler(unsigned id)
    {
        win::AFX_CMDHANDLERINFO info{};
        return frame->OnCmdMsg(id, win::CN_COMMAND, nullptr, &info);
    }
    // The popup as it shows after the frame prepared it.
    std::vector<std::string> Shown(win::HMENU popup)
    {
        // The frame greys, ticks, renames and removes items when this message comes, so it has to
        // be sent before the texts are read.
        frame->SendMessage(win::WM_INITMENUPOPUP, win::WPARAM(popup), 0);
        return menutest::ShownItems(popup);
    }
    // Starts the frame against a server with the given parameters and waits until the service is
    // up. The log is emptied at the end, so a caller sees nothing of the sign-on itself.
    void SignOn(zxserver::ServerConfig config = {})
    {
        StartFrame(true, std::move(config));
        ASSERT_EQ(frame->SignOn("joe@test", "pw", 0, 0, ""), 0);
        ASSERT_TRUE(Until([&] { return frame->IsServiceUp(); }));
        Take();
    }

    win::test::TempFolder runtime{"cmdruntime"};
    std::optional<std::string> oldRuntime;
    std::string autostartBytes;
};

// Menu 101 (the tray's) is the tray icon's resource; its commands are the frame's.
const unsigned kTrayMenu[] = {kOpenList, kAbout, kDirectory, kLaunchChatClient, kTrayExit};
// Built beside this work: their handlers come with their windows.
// The Conference command is the program's: it needs the conference client.
const unsigned kHandledByOthers[] = {kConference};

TEST_F(FrameCommandsTest, EveryCommandOfTheMenusHasAHandlerAndAPrompt)
{
    StartFrame();
    std::vector<unsigned> ids(std::begin(kTrayMenu), std::end(kTrayMenu));
    win::CMenu main;
    ASSERT_TRUE(main.LoadMenu(CMainFrame::kFrameResource));
    win::CMenu strip;
    ASSERT_TRUE(strip.LoadMenu(202));
    for (win::CMenu* bar : {&main, &strip})
        for (win::UINT p = 0; p < bar->GetMenuItemCount(); ++p) {
            win::CMenu* popup = bar->GetSubMenu(p);
            // A bar entry without a popup gives null, which ends the loop at once. Separators have
            // the id 0 and are left out.
            for (win::UINT i = 0; popup && i < popup->GetMenuItemCount(); ++i)
                if (const unsigned id = popup->GetMenuItemID(i); id != 0)
                    ids.push_back(id);
        }
    // Guards the loop below: if the menus came up nearly empty, it would pass without having
    // checked much.
    ASSERT_GT(ids.size(), 30u);
    for (unsigned id : ids) {
        SCOPED_TRACE(id);
        const bool others = std::find(std::begin(kHandledByOthers), std::end(kHandledByOthers), id) !=
                            std::end(kHandledByOthers);
        // Works in both directions: a command listed as handled by others must have no handler in
        // the frame, so the list has to be shortened when one is added.
        EXPECT_EQ(HasHandler(id), !others);
        std::string prompt;
        frame->GetMessageString(id, prompt);
        EXPECT_FALSE(prompt.empty());
    }
    // These three are asked only for a handler, not for a prompt.
    for (unsigned id : {kSelectionUp, kSelectionDown, kStatusBar})
        EXPECT_TRUE(HasHandler(id)) << id;
    // A menu item's prompt shows in the status bar while it is selected.
    frame->SendMessage(win::WM_MENUSELECT, win::MAKEWPARAM(kLaunchAtStartup, 0), 0);
    EXPECT_EQ(frame->GetStatusBar().GetWindowText(), "Start the buddy list when you log in");
    // A second item follows the first so that a prompt left standing would be noticed.
    frame->SendMessage(win::WM_MENUSELECT, win::MAKEWPARAM(kWhoCanSeeMe, 0), 0);
    EXPECT_EQ(frame->GetStatusBar().GetWindowText(), "Define who sees me");
}

TEST_F(FrameCommandsTest, TellAboutAndViewMemberProfileLeaveEveryPopup)
{
    StartFrame();
    // A popup made here rather than one of the frame's own shows that the two items go from
    // whichever popup is opened. The other two keep their order.
    const win::HMENU popup = win::CreatePopupMenu();
    win::AppendMenu(popup, win::MF_STRING, kTellAbout, "Tell someone about Raruviz");
    win::AppendMenu(popup, win::MF_STRING, kAdd, "&Add...");
    win::AppendMenu(popup, win::MF_STRING, kMemberProfileEntry, "&View member profile");
    win::AppendMenu(popup, win::MF_STRING, kAbout, "&About...");
    EXPECT_EQ(Shown(popup), (std::vector<std::string>{"&Add...", "&About..."}));
    // The popup hangs on no window or menu bar that would destroy it, so the test does.
    win::DestroyMenu(popup);
}

TEST_F(FrameCommandsTest, TheMenusShowTheRulesOfTheMomentTheyOpen)
{
    StartFrame();
    settings->SetLastName("joe@test");
    // These values decide texts as well as ticks: with online-only at 1 the item offers the
    // opposite, "&Show all people", and always-on-top at 1 gives its item a tick.
    settings->SetShowOnlineOnly(1);
    settings->SetAlwaysOnTop(1);
    settings->SetLaunchAtStartup(0);
    // Mode 2 puts the tick on the hidden item, which shows it even though the three mode items are
    // grey.
    settings->SetInvisible(2);
    // With the current person offline the message item is grey, although canMessage is still true
    // from SetUp.
    panelState.currentOnline = false;
    const win::HMENU bar = win::GetMenu(frame->m_hWnd);
    ASSERT_TRUE(bar);
    const std::vector<std::vector<std::string>> signedOff = {
        {"&Reconnect", "&Sign in...", "-", "Regis&ter", "&Change password", "C&hange profile", "-",
         "&Export list...", "&Import list...", "&Merge list...", "-", "E&xit"},
        {"&Add...\tIns", "&Remove \tDel", "&Edit name...", "&Send message...\tEnter (grey)",
         "&Conference... (grey)", "&View Person Profile (grey)", "View More Info", "-", "&Directory",
         "&Launch VOzeda"},
        {"I am acti&ve (grey)", "I am &away (grey)", "I am &hidden (grey) (checked)", "-",
         "Who &can see me...", "&Show all people", "-", "Always on &top (checked)",
         "&Launch at startup", "-", "&Preferences..."},
        {"&How to use", "-", "&About..."},
    };
    // The index is the popup's place in the bar, so the rows of signedOff must stay in the bar's
    // order.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Shown(win::GetSubMenu(bar, i)), signedOff[size_t(i)]) << i;
    // Without the panel's window, and with sign-in refused and a chat client running.
    panelState = PanelCommandState{};
    frame->SetSignInAllowed(false);
    // Must live until the checks below are done, since the launch item is grey while such a window
    // is published. It is published in the test's own runtime folder, so a chat client running on
    // the desktop does not count.
    coretest::RecordingProgramWindow chat("ZXFrame");
    ASSERT_TRUE(chat.Published());
    // Separators count as entries: in popup 2 the three modes are 0 to 2 and the separator is 3,
    // so "Who &can see me..." is 4 and "&Preferences..." is 10.
    EXPECT_EQ(Shown(win::GetSubMenu(bar, 0))[0], "&Reconnect (grey)");
    EXPECT_EQ(Shown(win::GetSubMenu(bar, 0))[1], "&Sign in... (grey)");
    EXPECT_EQ(Shown(win::GetSubMenu(bar, 1)),
              (std::vector<std::string>{"&Add...\tIns (grey)", "&Remove \tDel (grey)", "&Edit name... (grey)",
                                        "&Send message...\tEnter (grey)", "&Conference... (grey)",
                                        "&View Person Profile (grey)", "View More Info (grey)", "-",
                                        "&Directory", "&Launch VOzeda (grey)"}));
    EXPECT_EQ(Shown(win::GetSubMenu(bar, 2))[4], "Who &can see me... (grey)");
    EXPECT_EQ(Shown(win::GetSubMenu(bar, 2))[10], "&Preferences... (grey)");
    // The strip's menu 202 follows the same radios.
    win::CMenu strip;
    // This menu is loaded apart from the frame's bar, yet Shown sends its popup through the same
    // preparation and the mode 2 set above ticks its hidden item.
    ASSERT_TRUE(strip.LoadMenu(202));
    EXPECT_EQ(
        Shown(strip.GetSubMenu(0)->m_hMenu),
        (std::vector<std::string>{"I am active (grey)", "I am away (grey)", "I am hidden (grey) (checked)"}));
}

TEST_F(FrameCommandsTest, TheKeysReachTheListCommandsWhileTheyAreOffered)
{
    SignOn();
    // Builds the key message by hand and gives it straight to PreTranslateMessage, where
    // accelerators are translated, so no keyboard focus is needed. It returns just the panel's
    // lines, and an empty result means the key did nothing.
    auto press = [&](win::UINT key) {
        Take();
        win::MSG msg{};
        msg.hwnd = frame->m_hWnd;
        msg.message = win::WM_KEYDOWN;
        msg.wParam = key;
        frame->PreTranslateMessage(&msg);
        return Lines("list ");
    };
    struct Case
    {
        win::UINT key;
        const char* line;
    } cases[] = {
        {win::VK_INSERT, "list add"}, {win::VK_DELETE, "list remove"}, {win::VK_RETURN, "list send message"},
        {win::VK_UP, "list up"},      {win::VK_DOWN, "list down"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(press(c.key), std::vector<std::string>{c.line});
    // A key whose command is not offered does nothing.
    panelState.canMessage = false;
    EXPECT_TRUE(press(win::VK_RETURN).empty());
    panelState.current = PanelCommandState::Item::None;
    EXPECT_TRUE(press(win::VK_DELETE).empty());
    // The menu's Edit name goes to the panel too.
    panelState.current = PanelCommandState::Item::Group;
    Take();
    // Sent as a command, not a key, because the key table above has none for renaming.
    Command(kRename);
    EXPECT_EQ(Lines("list "), std::vector<std::string>{"list rename"});
}

TEST_F(FrameCommandsTest, TheWebPagesOpenTheServersPagesElseTheSites)
{
    struct Case
    {
        bool parameters;
        unsigned command;
        std::string opened;
    };
    const Case cases[] = {
        {true, kRegister, std::string(kRegistration) + "/new/"},
        {true, kChangePassword, std::string(kRegistration) + "/ZX/changePw"},
        {true, kChangeProfile, std::string(kRegistration) + "/ZX/profile"},
        {true, kDirectory, "https://members.rarozed.example"},
        {true, kHowToUse, "https://help.example/use"},
        {false, kHowToUse, kSite},
    };
    for (bool parameters : {true, false}) {
        SCOPED_TRACE(parameters);
        zxserver::ServerConfig config;
        if (parameters) {
            // The parameter 1017 gives the address for kHowToUse and 1018 the one for
            // OpenHomePage. In the round without them both fall back to kSite.
            config.namedValues.push_back(zxserver::NamedValue::Text(1017, "https://help.example/use"));
            config.namedValues.push_back(zxserver::NamedValue::Text(1018, "https://home.example/m"));
        }
        SignOn(config);
        for (const Case& c : cases) {
            // Only kHowToUse has a row for each round, so the row of the other round is skipped.
            // The remaining commands run in both rounds and must open the same address with or
            // without the two parameters.
            if (c.parameters != parameters && c.command == kHowToUse)
                continue;
            Take();
            Command(c.command);
            EXPECT_EQ(Lines("open "), std::vector<std::string>{"open " + c.opened}) << c.command;
        }
        Take();
        frame->OpenHomePage();
        EXPECT_EQ(Lines("open "), std::vector<std::string>{parameters ? "open https://home.example/m"
                                                                      : "open " + std::string(kSite)});
        // The second round needs a server with another configuration, so the whole fixture is
        // taken down and built again. The one built after the last round is ended by the
        // framework's own TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(FrameCommandsTest, MoreInfoNamesTheMemberFormEncodedWithoutTheCommunity)
{
    zxserver::ServerConfig config;
    config.namedValues.push_back(zxserver::NamedValue::Text(1018, "https://home.example/m"));
    SignOn(config);
    struct Case
    {
        std::string member;
        std::vector<std::string> opened;
    };
    // The name is cut at its first @ and then form-encoded: "a&b=c@x@y" becomes "a&b=c" and then
    // "a%26b%3Dc", so the characters cannot start another field in the query. A space becomes a
    // plus sign. An empty name opens nothing, not even the bare page.
    const Case cases[] = {
        {"Joe Smith@buddy", {"open https://home.example/m?user=Joe+Smith"}},
        {"ann", {"open https://home.example/m?user=ann"}},
        {"a&b=c@x@y", {"open https://home.example/m?user=a%26b%3Dc"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        Take();
        frame->ShowMoreInfo(c.member);
        EXPECT_EQ(Lines("open "), c.opened) << c.member;
    }
    // The menu's command takes the current person.
    Take();
    // The current member is "ann@buddy" from SetUp, which gives user=ann by the same cutting.
    Command(kMoreInfo);
    EXPECT_EQ(Lines("open "), std::vector<std::string>{"open https://home.example/m?user=ann"});
    // Without the parameter the site opens.
    frame->GetServiceLink().Shutdown();
    Take();
    frame->ShowMoreInfo("ann");
    EXPECT_EQ(Lines("open "), std::vector<std::string>{"open " + std::string(kSite)});
}

TEST_F(FrameCommandsTest, ProfileAndRoomSearchTheServerWithTheirTags)
{
    SignOn();
    // The link holds a pointer to this local object, so the receiver is set back to null before
    // the test ends. An early return from an ASSERT would skip that.
    buddytest::RecordingReceivers receivers;
    frame->GetServiceLink().SetMessageReceiver(&receivers);
    // Written in mixed case to show that the request goes out in lower case, as "joe@test".
    panelState.currentMember = "Joe@Test";
    Command(kViewProfile);
    ASSERT_TRUE(Until([&] { return !receivers.lines.empty(); }));
    // Comparing rfind from position 0 with 0 tests for a beginning, so the rest of the line may
    // vary. The third number is the tag that tells the two requests apart: 0 for the profile, 1
    // for the room.
    EXPECT_EQ(receivers.lines.back().rfind("member info 1 1 0 joe@test ", 0), 0u) << receivers.lines.back();
    frame->GotoMemberRoom("joe@test");
    // The profile's line is still in the list, so the room's answer is the second one. Waiting for
    // a list that is not empty would end at once on the old line.
    ASSERT_TRUE(Until([&] { return receivers.lines.size() == 2; }));
    EXPECT_EQ(receivers.lines.back().rfind("member info 1 1 1 joe@test ", 0), 0u) << receivers.lines.back();
    frame->GetServiceLink().SetMessageReceiver(nullptr);
}

TEST_F(FrameCommandsTest, LaunchStartsTheChatClientFromBesideKesto)
{
    StartFrame();
    win::test::TempFolder programs{"cmdprograms"};
    frame->GetSuitePrograms().SetFolder(programs.path());
    Command(kLaunchChatClient);
    EXPECT_EQ(Boxes(), std::vector<std::string>{
                           "The chat client is not installed on this computer. You can get it from "
                           "http://www.rarozed.example/download/"});
    const std::string stand = programs.path("kivrooms");
    std::ofstream(stand)
        << "#!/bin/sh\n{ pwd; echo \"$#\"; } > \"$0.argv.tmp\"\nmv \"$0.argv.tmp\" \"$0.argv\"\n";
    ::chmod(stand.c_str(), 0700);
    Take();
    Command(kLaunchChatClient);
    // The program runs as a process of its own, so its file may appear some time after the command
    // returns. The limit keeps a launch that failed from hanging the test.
    const auto deadline = win::test::DeadlineAfter(std::chrono::seconds(10));
    while (!std::filesystem::exists(stand + ".argv") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Started in its own folder with no argument.
    EXPECT_EQ(win::test::ReadWholeFile(stand + ".argv"),
              std::filesystem::canonical(programs.path()).string() + "\n0\n");
    // The log was emptied before the second launch, so this shows that the download hint did not
    // come again.
    EXPECT_TRUE(Boxes().empty());
}

// The item shows whether the session will start kesto: the entry in the autostart folder, not the
// setting, which is 1 on a fresh install where no entry exists.
TEST_F(FrameCommandsTest, LaunchAtStartupShowsAndSwitchesTheAutostartEntry)
{
    win::test::TempFolder config("kestoconfig");
    // The value is copied into a string because the pointer from getenv may no longer hold it
    // after setenv.
    const char* oldConfig = ::getenv("XDG_CONFIG_HOME");
    const std::optional<std::string> keptConfig = oldConfig ? std::optional<std::string>(oldConfig) : std::nullopt;
    ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    // Takes away the fixture's hook so that the entry becomes a real file, which lands in the
    // temporary folder named by XDG_CONFIG_HOME.
    win::autostart::SetHook(nullptr);
    initializeFrame = true;
    settings = nullptr;
    // The setting is 1 while no entry exists, so the two disagree from the start and the checks
    // below show which one the menu follows.
    StartFrame(true, {}, [](CSettings& s) { s.SetLaunchAtStartup(1); });
    const std::string path = config.path() + "/autostart/kesto.desktop";
    // The running program here is the test itself, so its own path is what the Exec line must
    // name.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    EXPECT_FALSE(std::filesystem::exists(path)) << "start-up writes no entry";
    EXPECT_FALSE(frame->CommandFacts().launchAtStartup) << "no entry: unticked";

    // The command switches by the entry and not by the setting: switching the setting's 1 would
    // give 0 and remove the entry, but with no file present the entry is written and the setting
    // stays 1.
    Command(kLaunchAtStartup);
    EXPECT_EQ(win::test::ReadWholeFile(path),
              "[Desktop Entry]\nType=Application\nName=VOzeda Buddy List\nExec=\"" + self + "\"\n");
    EXPECT_TRUE(frame->CommandFacts().launchAtStartup);
    EXPECT_EQ(settings->GetLaunchAtStartup(), 1);

    Command(kLaunchAtStartup);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(frame->CommandFacts().launchAtStartup);
    EXPECT_EQ(settings->GetLaunchAtStartup(), 0);

    // An entry made outside kesto shows as well.
    config.write("autostart/kesto.desktop", "[Desktop Entry]\n");
    EXPECT_TRUE(frame->CommandFacts().launchAtStartup);
    if (keptConfig)
        ::setenv("XDG_CONFIG_HOME", keptConfig->c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
}

TEST_F(FrameCommandsTest, TheSettingsCommandsToggleAndTellWhoShowsThem)
{
    StartFrame();
    // Both start at 0 so that one command each must give 1, whatever the defaults are.
    settings->SetShowOnlineOnly(0);
    settings->SetAlwaysOnTop(0);
    Take();
    Command(kOnlineOnly);
    Command(kAlwaysOnTop);
    EXPECT_EQ(settings->GetShowOnlineOnly(), 1);
    EXPECT_EQ(settings->GetAlwaysOnTop(), 1);
    // The setting alone would not keep the window on top, so the window's own style is checked
    // too.
    EXPECT_TRUE(win::GetWindowLong(frame->m_hWnd, win::GWL_EXSTYLE) & win::WS_EX_TOPMOST);
    EXPECT_EQ(Lines("online only"), std::vector<std::string>{"online only 1"});
    EXPECT_EQ(Lines("messages on top"), std::vector<std::string>{"messages on top 1"});
    // Without the panel the online-only setting stays.
    panelState = PanelCommandState{};
    Command(kOnlineOnly);
    EXPECT_EQ(settings->GetShowOnlineOnly(), 1);
    // The status bar goes and comes back, the setting with it.
    Command(kStatusBar);
    EXPECT_FALSE(frame->GetStatusBar().GetStyle() & win::WS_VISIBLE);
    EXPECT_EQ(settings->GetStatusBar(), 0);
    Command(kStatusBar);
    EXPECT_TRUE(frame->GetStatusBar().GetStyle() & win::WS_VISIBLE);
    EXPECT_EQ(settings->GetStatusBar(), 1);
}

TEST_F(FrameCommandsTest, TheModeAndWindowCommandsAct)
{
    SignOn();
    // Hidden is mode 2 and active is mode 0. Starting with hidden makes the change to active
    // visible, since a mode that was already 0 would prove nothing.
    Command(kHidden);
    EXPECT_EQ(settings->GetInvisible(), 2);
    Command(kActive);
    EXPECT_EQ(settings->GetInvisible(), 0);
    Take();
    Command(kAbout);
    EXPECT_EQ(log, std::vector<std::string>{"dialog 101"});
    // Hidden first, so that the command has something to show.
    frame->ShowWindow(win::SW_HIDE);
    Command(kOpenList);
    EXPECT_TRUE(frame->IsWindowVisible());
    Take();
    // The question is answered with no, so no exit follows and the sign-in command can still be
    // tried on the same frame.
    exitAnswer = false;
    Command(kTrayExit);
    EXPECT_EQ(Lines("dialog 153"), std::vector<std::string>{"dialog 153"});
    Take();
    Command(kSignIn);
    EXPECT_FALSE(Lines("dialog 209").empty());
}

TEST_F(FrameCommandsTest, ExportImportAndMergeChooseTheirFiles)
{
    StartFrame();
    auto group = std::make_unique<CBuddyNode>("Pals", "Pals", true, true);
    // Read before AddNode, which may empty the unique_ptr; the person below needs it as parent, so
    // the group has to be added first.
    CBuddyNode* pals = group.get();
    ASSERT_TRUE(frame->GetBuddyManager().AddNode(group, nullptr, nullptr));
    auto person = std::make_unique<CBuddyNode>("Joe Smith", "joesmith", false, false);
    ASSERT_TRUE(frame->GetBuddyManager().AddNode(person, pals, nullptr));
    // The mode is the first line of the exported file, the "1" expected below.
    frame->GetBuddyManager().SetMode(1);
    chosenFile = home.path() + "/exported.dat";
    Take();
    Command(kExport);
    EXPECT_EQ(log.front(), "file dialog save");
    // A space parts the fields of a line, so the one inside the name is written as a semicolon:
    // "Joe Smith" becomes "Joe;Smith" ahead of the member name.
    EXPECT_EQ(win::test::ReadWholeFile(chosenFile), "1\n[List]\nG Pals O\nB Joe;Smith joesmith\n");
    // No file chosen: nothing written, nothing said.
    chosenFile.clear();
    // The first export's lines are dropped so that a box found next could come only from the
    // export without a file.
    Take();
    Command(kExport);
    EXPECT_TRUE(Boxes().empty());
    // A file that cannot be written says so once the command has returned (the file is written
    // whole when it is closed).
    chosenFile = home.path() + "/no/such/folder/list.dat";
    Command(kExport);
    win::test::PumpPending();
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Error closing file"});
    chosenFile = home.path() + "/exported.dat";
    Take();
    // The list holds Pals by now, so importing asks first, and Cancel ends it before a file is
    // chosen: the log has the question and no file dialog.
    importChoice = IFrameDialogs::ImportChoice::Cancel;
    Command(kImport);
    EXPECT_EQ(log, std::vector<std::string>{"dialog 202"}) << "the list holds something: asked first";
    Take();
    // Merging replaces nothing, so it goes to the file dialog without the question, even though
    // the list holds something.
    Command(kMerge);
    EXPECT_EQ(log.front(), "file dialog open");
}

} // namespace
