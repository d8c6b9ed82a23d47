#pragma once
// kesto's main frame, hidden, against the in-process test server on the virtual clock: the
// parts around it (panel, displays, messenger, dialogs) are one recording fake that logs
// every call as a line; message boxes are answered OK and logged; settings live in memory and
// log their storage; list files go to a home of the test's own.

#include "buddylist/core/CSettings.h"
#include "buddylist/frame/CMainFrame.h"
#include "buddylist/frame/IFrameParts.h"
#include "buddylist/presence/CListStoreClient.h"
#include "buddylist/service/CServiceLink.h"
#include "buddylist/signon/ISignOnDialogs.h"
#include "lib/tmbl/TmblNdrStream.h"
#include "platform/base/Clock.h"
#include "platform/controls/MessageBox.h"
#include "platform/framework/CWinApp.h"
#include "platform/shell/TrayIcon.h"
#include "platform/shell/Shell.h"
#include "testing/support/MessageThreads.h"
#include "testing/support/TempFolder.h"
#include "tests/buddylist/service/BuddyServerKit.h"
#include "tests/buddylist/signon/SignOnFakes.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace frametest {

constexpr uint32_t kBuddyService = 0x5001;
constexpr uint32_t kListStoreService = 0x5003;
// String 101, the frame's title.
inline const std::string kTitle = "Raruviz Buddy List";

// kesto's settings in memory, their storage logged, the window rectangle too, and the flags kept.
class LoggedSettings : public signontest::LoggedSettings
{
public:
    explicit LoggedSettings(std::vector<std::string>& log) : signontest::LoggedSettings(log), m_log(log) {}
    void SetWindowRect(int32_t left, int32_t top, int32_t right, int32_t bottom) override
    {
        m_log.push_back("rect " + std::to_string(left) + " " + std::to_string(top) + " " +
                        std::to_string(right) + " " + std::to_string(bottom));
        CSettings::SetWindowRect(left, top, right, bottom);
    }
    // The flags kept by key alone; all of them on unless set.
    int32_t GetInt(const char*, const char* key, int32_t def) override
    {
        auto found = m_ints.find(key);
        return found == m_ints.end() ? def : found->second;
    }
    void WriteInt(const char*, const char* key, int32_t value) override { m_ints[key] = value; }

private:
    std::vector<std::string>& m_log;
    std::map<std::string, int32_t> m_ints;
};

class RecordingParts : public IFramePanel, public IFrameDisplays, public IFramePeers, public IFrameDialogs,
                       public ISignOnDialogs
{
public:
    // ---- panel
    void AddNodeItem(CBuddyNode&) override {}
    void ShowPresence(const std::string& member, bool online, const std::string& displayName) override
    {
        log.push_back("presence " + member + " " + (online ? "1" : "0") + " " + displayName);
    }
    void SetServerText(const std::string& text) override { log.push_back("server text " + text); }
    void ShowOnlineOnly(bool onlineOnly) override { log.push_back(std::string("online only ") + (onlineOnly ? "1" : "0")); }
    void RefreshState() override { log.push_back("panel state"); }
    void AddPersonOrGroup(const std::string& name) override { log.push_back("add " + name); }
    PanelCommandState CommandState() const override { return panelState; }
    void RunListCommand(ListCommand command) override
    {
        static const char* const names[] = {"add", "remove", "rename", "send message", "up", "down"};
        log.push_back(std::string("list ") + names[int(command)]);
    }
    // ---- displays
    void SetStatusBarText(const std::string& text) override
    {
        log.push_back("status " + text);
        if (onStatus)
            onStatus(text);
    }
    void SetWaitCursor(bool wait) override { log.push_back(wait ? "cursor wait" : "cursor arrow"); }
    // ---- peers
    void SetSignedOn(bool signedOn) override { log.push_back(std::string("signed on ") + (signedOn ? "1" : "0")); }
    void ConferencesDown() override { log.push_back("conferences down"); }
    void ShowHeldMessages() override { ++heldShown; }
    void ConferencesUp() override { log.push_back("conferences up"); }
    void SendIM(uint32_t number, const std::string& displayName, const std::string& memberName) override
    {
        log.push_back("im " + std::to_string(number) + " '" + displayName + "' '" + memberName + "'");
    }
    void CloseWindows() override { log.push_back("windows closed"); }
    void SetMessagesOnTop(bool onTop) override
    {
        log.push_back(std::string("messages on top ") + (onTop ? "1" : "0"));
    }
    // ---- dialogs
    bool AskAwayMessage(std::string& message, int32_t& showAgain) override
    {
        log.push_back("dialog 200 " + message);
        message = awayAnswer;
        showAgain = 0;
        return true;
    }
    bool AskStayOnline() override
    {
        log.push_back("dialog 432");
        return stayOnline ? stayOnline() : false;
    }
    void CloseStayOnline() override
    {
        log.push_back("dialog 432 closed");
        stayOnlineClosed = true;
    }
    bool AskSignOnSwitch(const std::string& question) override
    {
        log.push_back("dialog 154 " + question);
        return switchAnswer;
    }
    bool ConfirmExit() override
    {
        log.push_back("dialog 153");
        if (whileAskingExit)
            whileAskingExit();
        return exitAnswer;
    }
    ImportChoice AskImportList() override
    {
        log.push_back("dialog 202");
        return importChoice;
    }
    bool AskListFileName(bool open, std::string& path) override
    {
        log.push_back(std::string("file dialog ") + (open ? "open" : "save"));
        path = chosenFile;
        return !chosenFile.empty();
    }
    void ShowMinimizeNotice() override
    {
        log.push_back("dialog 152");
        if (whileNoticeShown)
            whileNoticeShown();
    }
    void ShowAbout() override { log.push_back("dialog 101"); }
    bool EditPreferences(CSettings& settings) override
    {
        log.push_back("preferences");
        return editPreferences ? editPreferences(settings) : false;
    }
    void ShowWhoCanSeeMe(CBuddyManager&, win::CWnd*) override { log.push_back("dialog 130"); }
    void ShowSignIn(const SignInFields& f) override
    {
        log.push_back("dialog 209 " + f.member + " '" + f.password + "'");
    }
    bool ShowServerInaccessible(int form) override
    {
        log.push_back("dialog 500 form " + std::to_string(form));
        return true;
    }

    std::vector<std::string> log;
    // Times the messenger was told to show what it kept while away or hidden.
    int heldShown = 0;
    PanelCommandState panelState;
    std::string awayAnswer = "Out to lunch";
    std::function<bool()> stayOnline;
    // Stands for the Preferences sheet: changes the settings and answers whether OK was pressed.
    std::function<bool(CSettings&)> editPreferences;
    // Runs while dialog 153 is open.
    std::function<void()> whileAskingExit;
    // Runs while dialog 152 is open.
    std::function<void()> whileNoticeShown;
    // Called with each status text as it is set (a sign-on's "Connecting..." comes while busy).
    std::function<void(const std::string&)> onStatus;
    bool stayOnlineClosed = false;
    bool switchAnswer = true;
    bool exitAnswer = true;
    ImportChoice importChoice = ImportChoice::Cancel;
    // Whether a notification host shows the tray icon, and the tray calls made.
    bool trayHost = true;
    std::vector<win::DWORD> trayCalls;
    std::string chosenFile;
};

// The status strip's bitmap by state: active, away, hidden, signed off.
constexpr win::UINT kStripPictures[] = {144, 200, 145, 143};

class FrameTest : public buddytest::BuddyServerTest, protected RecordingParts
{
protected:
    // The panel hears of each change of the service after the frame's displays: the strip's
    // picture then is the one the change left.
    void RefreshState() override
    {
        RecordingParts::RefreshState();
        if (frame)
            stripOnChange.push_back(frame->GetStatusStrip().Picture());
    }
    void SetUp() override
    {
        win::clock::UseVirtual();
        BuddyServerTest::SetUp();
        log.clear();
        win::SetMessageBoxScript([this](const win::MessageBoxShown& shown) {
            log.push_back("box " + shown.text);
            return win::IDOK;
        });
        // The notification area answers as a host would (trayHost) and logs "tray <icon> <tip>"
        // for each icon shown, "tray removed" for its removal.
        win::SetShellTrayHook([this](win::DWORD message, const win::NOTIFYICONDATA& data) {
            if (message == win::NIM_DELETE)
                log.push_back("tray removed");
            else
                log.push_back("tray " + std::to_string(TrayIconId(data.hIcon)) + " " + data.szTip);
            trayCalls.push_back(message);
            return trayHost ? TRUE : FALSE;
        });
        // Web pages reach the desktop's opener as the last argument.
        win::SetShellSpawnHook([this](const std::vector<std::string>& argv) {
            log.push_back("open " + (argv.empty() ? std::string() : argv.back()));
            return win::DWORD(0);
        });
    }
    // The number of the frame's icon with this handle (icons are loaded once per program).
    static int TrayIconId(win::HICON icon)
    {
        for (int id : {160, 161})
            if (icon == win::LoadIcon(win::AfxGetResourceHandle(), win::MAKEINTRESOURCE(id)))
                return id;
        return 0;
    }
    void TearDown() override
    {
        if (frame) {
            frame->GetServiceLink().Shutdown();
            if (frame->m_hWnd)
                frame->DestroyWindow();
            else
                delete frame;
            frame = nullptr;
        }
        win::SetMessageBoxScript(nullptr);
        win::SetShellTrayHook(nullptr);
        win::SetShellSpawnHook(nullptr);
        BuddyServerTest::TearDown();
        TmblNdrStream::setDefaultLimits(TmblNdrLimits::chatClient());
        win::clock::UseReal();
    }

    // The server with the buddy-list service (and the list store unless told otherwise), and the
    // frame made on it.
    // A connection kind in the settings (configure) is the frame's own; without one the frame
    // goes straight to the server's port.
    void StartFrame(bool listStore = true, zxserver::ServerConfig config = {},
                    std::function<void(CSettings&)> configure = {})
    {
        config.services.push_back({kBuddyService, 327, 0, {}});
        if (listStore)
            config.services.push_back({kListStoreService, 335, 0, {}});
        StartServer(config);
        places->model()->setBuddyListService(kBuddyService);
        if (listStore)
            places->model()->setListStoreService(kListStoreService);
        auto owned = std::make_unique<LoggedSettings>(log);
        settings = owned.get();
        settings->SetCommunity("127.0.0.1");
        if (configure)
            configure(*settings);
        frame = new CMainFrame(std::move(owned),
                               FrameParts{panel ? *panel : *this, *this, *this, *this, *this});
        ASSERT_TRUE(initializeFrame ? frame->Initialize() : frame->CreateFrame());
        if (!configure)
            frame->GetServiceLink().UsePort(server->port());
    }
    std::vector<std::string> Take()
    {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }
    bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
    std::vector<std::string> Boxes() const
    {
        std::vector<std::string> out;
        for (const std::string& line : log)
            if (line.rfind("box ", 0) == 0)
                out.push_back(line.substr(4));
        return out;
    }
    // Lines of the log that begin with prefix.
    std::vector<std::string> Lines(const std::string& prefix) const
    {
        std::vector<std::string> out;
        for (const std::string& line : log)
            if (line.rfind(prefix, 0) == 0)
                out.push_back(line);
        return out;
    }
    std::string Title() const
    {
        return frame->GetWindowText();
    }
    // The clock moves a minute at a time, every timer due meanwhile handled.
    void RunMinutes(int minutes)
    {
        for (int i = 0; i < minutes; ++i) {
            win::clock::Advance(60000);
            win::test::PumpPending();
        }
    }

    win::test::TempHome home{"kestohome"};
    CMainFrame* frame = nullptr;
    LoggedSettings* settings = nullptr;
    // The program's creation (placement, list) instead of the bare frame.
    bool initializeFrame = false;
    // A panel of the test's own in place of the recording one.
    IFramePanel* panel = nullptr;
    // The strip's picture at each change of the service.
    std::vector<win::UINT> stripOnChange;
};

} // namespace frametest
