/*
 * Builds a real chat window in which the application around it is replaced by recording partners.
 * FakeChatWndSite owns the log and the partners, which write their calls into it as text, and its
 * public fields decide what the window is told. The fixture compiles the resources in SetUp; a
 * test then sets the fields it needs, calls Make and compares the log. Since partners and window
 * hold on to the site's parts, the window is destroyed first in TearDown, while the site still
 * stands.
 */
#pragma once
// Test bench of the chat window: a recording application (IChatWndSite with the tab host's and
// the directory program's partners, the idle count's and the window layout record), a resource
// module made of ZxRes's own script and four button pictures of the tests, and a window made as
// the application makes it, on the virtual clock.

#include "client/browser/links/IActionPlace.h"
#include "client/browser/links/IDirectorySite.h"
#include "client/core/settings/CAppSettings.h"
#include "client/room/chatwnd/CChatWnd.h"
#include "client/room/chatwnd/CWindowLayout.h"
#include "client/room/chatwnd/IChatWndSite.h"
#include "client/room/chatwnd/IPeoplePane.h"
#include "client/room/chatwnd/IIdleSite.h"
#include "client/room/promo/IRectAnimatorSite.h"
#include "lib/tmbl/TmblBuffer.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/user/core/WinUser.h"
#include "resources/ZxRes.h"
#include "tests/client/room/StripsTestSupport.h"
#include "tests/client/room/TabHostTestKit.h"
#include "tests/client/core/services/RecordingModalState.h"
#include "tests/client/core/settings/FakeAppState.h"
#include "tests/client/room/chatwnd/FakeChatMenuState.h"
#include "tests/platform/user/wm/WmTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace chatwnd {

// Gives lowercase digits without padding, so 26 becomes "0x1a". The longest result, "0x" and eight
// digits, fits the buffer with its end mark.
inline std::string Hex(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", value);
    return text;
}

// Every call of the window's neighbours lands in one log, so tests can read their order.
using CallLog = std::vector<std::string>;

// Answers with a fixed place name and zeros and swallows the rest without logging, so actions sent
// to the place leave no trace in a test's log.
class NoActionPlace : public IActionPlace
{
public:
    bool IsOnStage() override { return false; }
    std::string GetPlaceName() override { return "Hall"; }
    void Say(uint16_t, const std::string&, const TmblBuffer&) override {}
    void Whisper(uint32_t, const std::string&, const TmblBuffer&) override {}
    uint32_t SendRequest(const std::string&, uint32_t, uint32_t, uint32_t) override { return 0; }
    uint32_t FindEventService() override { return 0; }
    void SendToService(uint32_t, uint32_t, uint16_t, const std::string&, const TmblBuffer&) override {}
    void ShowMessageBox(unsigned) override {}
    void PostMessageBox(unsigned, const std::string&) override {}
    void PostInfoBox(unsigned, const std::string&) override {}
};

// Logs what is sent out and answers questions with fixed values that tests can look for. The
// getters are not logged, so how often the window asks does not affect a comparison.
class LoggingDirectorySite : public IDirectorySite
{
public:
    explicit LoggingDirectorySite(CallLog& log) : m_log(log) {}
    void SendToDirectory(uint32_t code, const std::string& text) override
    {
        // The quotes make an empty text visible: code 0x10 without text reads "directory 0x10 ''".
        m_log.push_back("directory " + Hex(code) + " '" + text + "'");
    }
    std::string GetDirectoryHome() override { return "http://dir.example/home"; }
    std::string GetMemberDirectoryAddress() override { return "http://members.example/find"; }
    std::string GetNickname() override { return "Ann"; }
    std::string GetPlaceName() override { return "Hall"; }
    void NoteVisitedAddress(const std::string& address) override { m_log.push_back("visited " + address); }
    void RunUrlCommand(const PlaceCommand& command, int flag) override
    {
        // Only the place and the flag are noted; other parts of the command do not show in the
        // log.
        m_log.push_back("run '" + command.place + "' flag " + std::to_string(flag));
    }
    void NotifyDirectory() override { m_log.push_back("notify"); }
    PlaceAddressContext GetPlaceAddressContext() override
    {
        PlaceAddressContext context;
        context.servers.defaultServer = "default.example";
        // Points at a file that does not exist, so no server list on the machine running the tests
        // can influence the result.
        context.serverListPath = "/nonexistent/zxserver.hst";
        return context;
    }
    IActionPlace& ActionPlace() override { return m_place; }

private:
    // A reference, as in the other partners here: the log has to outlive them.
    CallLog& m_log;
    NoActionPlace m_place;
};

// The idle warning: answered at once with OK, or (okAnswer false) left open with its modal loop
// running until it is closed.
class LoggingIdleSite : public IIdleSite
{
public:
    explicit LoggingIdleSite(CallLog& log) : m_log(log) {}
    // Being nested, it may write to the site's private log. It keeps a reference to the site and
    // must not outlive it.
    struct Warning : IIdleWarning
    {
        explicit Warning(LoggingIdleSite& site) : site(site) {}
        // True stands for the OK button, false for a warning that was closed from outside or whose
        // loop ended with a quit message.
        bool RunModal() override
        {
            site.m_log.push_back("warn");
            if (site.okAnswer)
                return true;
            win::MSG m;
            // The flag is tested before waiting for the next message, so a Close called from
            // within a dispatched message ends the loop at once and does not block in GetMessage.
            // The comparison with 0 stops on a quit message as well as on an error, which is
            // reported as -1.
            while (!closed && win::GetMessage(&m, nullptr, 0, 0) > 0)
                win::DispatchMessage(&m);
            return false;
        }
        // Only sets the flag; RunModal returns once the message being handled is done. The log
        // line comes even if no loop is running.
        void Close() override
        {
            site.m_log.push_back("close warning");
            closed = true;
        }
        LoggingIdleSite& site;
        bool closed = false;
    };
    int GetIdleLimit() override { return limit; }
    // A new warning for each call, owned by the caller; okAnswer is read when it runs and not when
    // it is made.
    std::unique_ptr<IIdleWarning> MakeIdleWarning() override { return std::make_unique<Warning>(*this); }
    void DisconnectWithNotice() override { m_log.push_back("disconnect with notice"); }
    void ShowIdleEnd() override { m_log.push_back("idle end shown"); }

    int limit = 0;
    bool okAnswer = true;

private:
    CallLog& m_log;
};

// The tab host's application side and its pages, noting what the window's reset shows of them.
class LoggingTabSite : public tabhost::RecordingTabSite
{
public:
    explicit LoggingTabSite(CallLog& log) : m_log(log) {}
    void SetCurrentChatPage(CChatTabPage* page) override
    {
        // The base class records first, so its own record is up to date when the line appears in
        // the log. A null page is noted as "none".
        RecordingTabSite::SetCurrentChatPage(page);
        m_log.push_back("current page " + (page ? page->title : std::string("none")));
    }

private:
    CallLog& m_log;
};

class LoggingPageMaker : public tabhost::RecordingPageMaker
{
public:
    // The application goes to the base class, while the log is kept here for the separators.
    LoggingPageMaker(CallLog& log, IRoomApp& app) : RecordingPageMaker(app), m_log(log) {}
    void WriteSeparator(CChatTabPage& page, const std::string& title) override
    {
        RecordingPageMaker::WriteSeparator(page, title);
        m_log.push_back("separator '" + title + "'");
    }

private:
    CallLog& m_log;
};

// The rectangle animator's partner: the own avatar has no window, so only a promotion flies.
class QuietAnimatorSite : public IRectAnimatorSite
{
public:
    std::optional<win::RECT> OwnAvatarRect() override { return std::nullopt; }
    std::optional<win::RECT> StatusPictureRect() override { return std::nullopt; }
    void RepaintPlaceView(const win::RECT&) override {}
    // The handle is checked at each call because the window may be destroyed while this partner
    // lives on; a stale handle then gives null.
    win::HWND ChatWindow() override { return chat && win::IsWindow(chat) ? chat : nullptr; }
    win::HWND PeopleManagerWindow() override { return nullptr; }
    void FinishEnterOrLeave() override {}

    // Set at the end of Make, so the animator finds no chat window while that window is being
    // created and first shown.
    win::HWND chat = nullptr;
};

// A people page that notes the frame's forwarded calls ("page Reset 1") and stands as a plain
// child window.
class LoggingPeoplePane : public IPeoplePane
{
public:
    explicit LoggingPeoplePane(CallLog& log) : m_log(log) {}
    ~LoggingPeoplePane() override
    {
        // The handle is null if the window was never created or has already gone with its parent
        // frame, and then there is nothing to destroy.
        if (m_window.m_hWnd)
            m_window.DestroyWindow();
    }

    bool CreateUnder(win::CWnd& frame) override
    {
        // Create reports its success as an integer, which the conditional turns into bool. The
        // size is a starting value until the first MoveTo.
        return m_window.Create(nullptr, "page", win::WS_CHILD | win::WS_VISIBLE, win::CRect(0, 0, 180, 400), &frame, 1)
                   ? true
                   : false;
    }
    // Null before CreateUnder has succeeded and after the window is gone, so callers cannot get
    // hold of a window object without a handle.
    win::CWnd* PaneWindow() override { return m_window.m_hWnd ? &m_window : nullptr; }
    // Layouts are not noted: the chat window's own layout changes resize the frame at any time.
    void MoveTo(int x, int y, int width, int height) override { m_window.MoveWindow(x, y, width, height); }
    // The element is not noted, here and in the three calls below, so the log tells that a member
    // changed but not which one.
    void AddMember(ZxElement&) override { note("AddMember"); }
    void RemoveMember(ZxElement&) override { note("RemoveMember"); }
    void UpdateMember(ZxElement&) override { note("UpdateMember"); }
    void OnGroupCreated(ZxElement&) override { note("OnGroupCreated"); }
    void Reset(bool refill) override { note(std::string("Reset ") + (refill ? "1" : "0")); }
    // Says yes for everyone; the log shows whose id was asked about.
    bool IsAllowedToChat(uint32_t memberId) override
    {
        note("IsAllowedToChat " + std::to_string(memberId));
        return true;
    }
    void RedrawMyRow() override { note("RedrawMyRow"); }
    void ShowMenuFor(const ZxElementData&, bool, int, int) override { note("ShowMenuFor"); }
    void OnElementData(uint32_t kind, const ZxElementData&) override { note("OnElementData " + std::to_string(kind)); }
    void Redraw() override { note("Redraw"); }

private:
    // The prefix keeps these lines apart from the window's own calls in the shared log.
    void note(const std::string& call) { m_log.push_back("page " + call); }

    CallLog& m_log;
    win::CWnd m_window;
};

// The application's modal state, each change logged.
class LoggingModalState : public RecordingModalState
{
public:
    explicit LoggingModalState(CallLog& log) : m_log(log) {}

protected:
    // Called by the base class when the state changes; the number is written in decimal, as in
    // "modal 1".
    void Changed(int state) override { m_log.push_back("modal " + std::to_string(state)); }

private:
    CallLog& m_log;
};

// Holds everything the window asks its application for. Questions are answered from public fields
// that a test may change at any time, and orders are written to the log without being carried out.
class FakeChatWndSite : public IChatWndSite
{
public:
    FakeChatWndSite()
    {
        // Fixed proportions, so that tests of the layout can work out positions in advance.
        settings.roomWidthPercent = 75;
        settings.rowSplitPercent = 60;
        settings.thirdModePercent = 20;
        settings.inputPaneHeight = 120;
    }

    ITabHostSite& TabHostSite() override { return tabSite; }
    IChatPageMaker& PageMaker() override { return maker; }
    IDirectorySite& DirectorySite() override { return directory; }
    IIdleSite& IdleSite() override { return idle; }
    CWindowLayout& WindowLayout() override { return layout; }
    IChatMenuState& MenuState() override { return menuState; }
    IRectAnimatorSite& AnimatorSite() override { return animator; }

    bool GetToolBarItem(int bar, int index, ToolBarItem& item) override
    {
        // Bar 1 comes from the real resources in every case. Other bars do so only with
        // realToolBar set and are otherwise taken from the toolBar list, which is empty at first.
        if (realToolBar || bar == 1) {
            int32_t p[8] = {};
            // The leading colons are needed: without them the name would be looked up in this
            // class and not find the global function. Its eight outputs become the item's pictures
            // in the same order.
            item.command = win::UINT(::GetToolBar(uint32_t(bar), uint32_t(index), &p[0], &p[1], &p[2], &p[3],
                                                  &p[4], &p[5], &p[6], &p[7]));
            std::copy(std::begin(p), std::end(p), item.pictures.begin());
            // Command 0 means that there is no item at this index, which tells the caller to stop.
            return item.command != 0;
        }
        // The sign is tested before the cast, so a negative index is refused as such. An index
        // past the end is how the list reports its end.
        if (index < 0 || size_t(index) >= toolBar.size())
            return false;
        item = toolBar[size_t(index)];
        return true;
    }
    // Calls the test's function anew for each request, and the caller owns the result. An unset
    // function gives null, since calling it would throw.
    std::unique_ptr<IPeoplePane> MakePeoplePane() override { return peoplePane ? peoplePane() : nullptr; }
    // Without the leading colons this method would call itself without end; the same holds for the
    // next one.
    int GetAnimationFrames() override { return ::GetAnimationFrames(); }
    int GetAnimationRightSpace() override { return ::GetAnimationRightSpace(); }
    bool IsCloseNetscapeOnExit() override { return closeBrowserOnExit; }

    bool IsEmbeddedBrowser() override { return embeddedBrowser; }
    int GetLayoutMode() override { return layoutMode; }
    SavedWindowPlace GetSavedWindowPlace() override { return savedPlace; }
    void ShowSplash() override { log.push_back("splash"); }
    // Reports the message as handled, whatever it is. Its two parameters are not noted.
    bool OnCoreMessage(win::UINT message, win::WPARAM, win::LPARAM) override
    {
        log.push_back("core " + Hex(message));
        return true;
    }
    void RedrawAllWindows() override { log.push_back("redraw all"); }
    void OnAvatarCommand(win::UINT commandId) override
    {
        log.push_back("avatar " + std::to_string(commandId));
    }

    std::string EmoticonPath() override { return emoticonPath; }
    std::string GestureFolder() override { return gestureFolder; }

    bool IsAuditoriumPlace() override { return auditorium; }
    // Every member has the same name, whichever is asked for; a test that needs another sets
    // speakerName first.
    std::string GetMemberName(ZxMember&) override { return speakerName; }

    void HideBrowserWindow() override { log.push_back("hide browser"); }
    void CloseBrowserWindow() override { log.push_back("close browser"); }
    win::CWnd* GetBrowserFrameView() override { return browserFrameView; }
    void PostQuit() override { log.push_back("quit"); }
    void Disconnect() override { log.push_back("disconnect"); }

    void DestroyPlacesWindow() override { log.push_back("destroy places window"); }
    void RemoveAllMemberWindows() override { log.push_back("remove member windows"); }
    void HideOwnAvatar() override { log.push_back("hide own avatar"); }
    void CloseTransferSession() override { log.push_back("close transfer"); }
    void SetStatusPictureState(int state) override
    {
        log.push_back("status picture " + std::to_string(state));
    }

    // Has to stay the first field: the partners below take a reference to it when they are built,
    // and as the first it is also destroyed last.
    CallLog log;
    LoggingTabSite tabSite{log};
    // What the window and its parts are made with beside the site.
    roomtest::FakeRoomApp app{roomtest::kLibraryEdition};
    // Needs both the log and app, so it stands after them.
    LoggingPageMaker maker{log, app};
    LoggingDirectorySite directory{log};
    LoggingIdleSite idle{log};
    FakeChatMenuState menuState;
    QuietAnimatorSite animator;
    CAppSettings settings;
    // Built from settings, which therefore has to be declared before it.
    CWindowLayout layout{settings};

    bool realToolBar = false;
    // The items of the bars other than 1, in order. Tests usually fill it with Item, below.
    std::vector<ToolBarItem> toolBar;
    // Makes the people manager's page; unset leaves the people area empty.
    std::function<std::unique_ptr<IPeoplePane>()> peoplePane;
    bool closeBrowserOnExit = false;
    bool embeddedBrowser = false;
    int layoutMode = 0;
    win::CWnd* browserFrameView = nullptr;
    SavedWindowPlace savedPlace{40, 30, 800, 600};
    bool auditorium = false;
    std::string speakerName = "Bob";
    // The people manager's palettes read nothing unless a test gives them a set and a folder.
    std::string emoticonPath;
    std::string gestureFolder;
};

// Builds an entry for the toolBar list in one expression.
inline ToolBarItem Item(win::UINT command, std::array<int32_t, 8> pictures)
{
    ToolBarItem item;
    item.command = command;
    item.pictures = pictures;
    return item;
}

// ZxRes's own script, with four button pictures of the tests for a tool bar of the tests.
inline std::string ChatWndScript(const win::test::TempFolder& folder)
{
    // The source directory is a string literal put in by the build, which makes the path
    // independent of the directory the tests are started in.
    std::string script = "include \"" ZX_SOURCE_DIR "/resources/ZxRes.zxr\"\n";
    for (const strips::TestPicture& p : strips::kTestPictures) {
        // Lets through the pictures whose ids lie from kHot to kDisabled, both included. The
        // others in the table belong to other tests and stay out of the script.
        if (p.id < strips::kHot || p.id > strips::kDisabled)
            continue;
        const std::string name = "picture" + std::to_string(p.id) + ".bmp";
        // Writes the picture to the folder and names that file in the script. A picture with id 7
        // becomes the file picture7.bmp and a line starting with "bitmap 7". The folder must still
        // exist when the script is compiled.
        script += "bitmap " + std::to_string(p.id) + " \"" + folder.write(name, strips::DiscBmp(p)) + "\"\n";
    }
    return script;
}

// Makes the window on request and not in SetUp, so that a test can first change the site, the
// modal state or the parts.
class ChatWndTest : public win::test::WmTest
{
protected:
    void SetUp() override
    {
        WmTest::SetUp();
        // The module has to be there before Make, because the window takes its pictures and menus
        // from it.
        resources =
            std::make_unique<win::fwtest::ResourceScope>(win::fwtest::CompileModule(ChatWndScript(folder)));
    }
    void TearDown() override
    {
        // The window goes before the base class is torn down and before the resources are
        // released, as its closing still calls the site and may use both. Nothing happens in a
        // test that made no window.
        if (window && window->m_hWnd)
            window->DestroyWindow();
        window = nullptr;
        WmTest::TearDown();
        resources.reset();
    }

    // The window as the application makes it: created, finished, shown at its saved place.
    CChatWnd& Make()
    {
        // Made with new and not held by a smart pointer, because the object deletes itself; a
        // second owner would delete it twice. It is given the fixture's site, state and modal,
        // which live longer than the window.
        window = new CChatWnd(site, site.app, ChatWndServices{state, modal}, parts);
        // EXPECT is used because the fatal form returns without a value, which a function
        // returning a reference cannot do.
        EXPECT_TRUE(window->FinishCreate());
        window->RestorePosition();
        window->ShowWindow(win::SW_SHOW);
        // Works off the messages caused by creating and showing the window, so they do not turn up
        // in the middle of a test. What they log is already in site.log when Make returns.
        win::test::Pump();
        site.animator.chat = window->m_hWnd;
        return *window;
    }

    // Declared before site, so the temporary home is in place when the application's settings are
    // constructed.
    win::test::TempHome home{"zxchatwnd"};
    win::test::TempFolder folder{"zxchatwndres"};
    std::unique_ptr<win::fwtest::ResourceScope> resources;
    FakeChatWndSite site;
    FakeAppState state = RunningAppState();
    // Writes to the site's log, so modal changes appear in order among the other calls; site has
    // to be declared first.
    LoggingModalState modal{site.log};
    // What the window's parts are made with beside the site: none unless a test gives them.
    ChatWndParts parts;
    CChatWnd* window = nullptr; // deletes itself with its window
};

} // namespace chatwnd
