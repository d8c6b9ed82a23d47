// Connection recovery and the shared services: the hidden disconnect and the activation that
// connects again, display names, the favourites counts, the ignore-list upload and the
// own-avatar zoom.

#include "client/core/place/ChatWindowMessages.h"
#include "lib/zx/place/ZxElementData.h"
#include "lib/zx/place/ZxMemberInfo.h"
#include "platform/base/Trace.h"
#include "platform/user/wm/WinUserWm.h"
#include "tests/client/core/CoreTestKit.h"

#include <gtest/gtest.h>

namespace {

using coretest::CoreTest;

// A description as a search answers it.
class Description : public ZxElementData
{
public:
    // The base class fields are set directly, and type carries the flag bits that the name lookup
    // tests. A description made with 0x100 is treated as a member, one made with 0x800 is not.
    Description(uint32_t type, const std::string& name, const std::string& realName)
    {
        m_type = type;
        m_name = name;
        m_realName = realName;
    }
};

using ConnectionRecoveryTest = CoreTest;

// Disconnect hides the chat window and leaves m_connectWhenShown at 1. The next activation clears
// the flag and connects, so a second activation must find nothing left to do.
TEST_F(ConnectionRecoveryTest, ActivationAfterAHiddenDisconnectConnectsAgain)
{
    win::HWND chat = fakes.GetChatWindowResult;
    win::ShowWindow(chat, win::SW_SHOW);
    app->SetServerHost("");
    // Empties the call log, so that what is read after Disconnect comes from Disconnect alone.
    fakes.Take();
    app->Disconnect();
    EXPECT_EQ(app->m_connectWhenShown, 1);
    std::string log = fakes.Take();
    // rfind with position 0 matches only at the start of the string, so hiding must be the first
    // logged call. Whatever follows it is left open.
    EXPECT_EQ(log.rfind("HideChatWindow()", 0), 0u) << log;
    app->ActivateMainWindow();
    EXPECT_EQ(app->m_connectWhenShown, 0);
    EXPECT_TRUE(win::IsWindowVisible(chat));
    EXPECT_FALSE(win::IsIconic(chat));
    log = fakes.Take();
    EXPECT_NE(log.find("OpenPage("), std::string::npos) << log;
    // Shown again without a disconnect: no connect; a minimized window comes back restored.
    win::ShowWindow(chat, win::SW_MINIMIZE);
    app->ActivateMainWindow();
    EXPECT_FALSE(win::IsIconic(chat));
    // The empty log is the proof that no second connect happened, because the first activation had
    // already cleared the flag.
    EXPECT_EQ(fakes.Take(), "");
}

TEST_F(ConnectionRecoveryTest, DisplayNames)
{
    auto* member = new ZxMember();
    member->info()->setName("rolf7");
    Place().list0()->addChild(member);
    auto* group = new ZxGroup();
    group->setType(0x200);
    group->info()->setName("table");
    Place().list0()->addChild(group);
    // setRealName is reached through ZxMemberInfo, hence the cast from what info() returns.
    auto* info = dynamic_cast<ZxMemberInfo*>(member->info());
    struct Case
    {
        uint32_t namesShown;
        const char* realName;
        const char* memberName;
        const char* groupName;
    };
    // With the setting at 0 the real name is ignored. With 1 it replaces the member name, and an
    // empty real name gives "Guest" rather than falling back to "rolf7". The group keeps its own
    // name in each row.
    const Case cases[] = {
        {0, "Rolf", "rolf7", "table"},
        {1, "Rolf", "Rolf", "table"},
        {1, "", "Guest", "table"},
    };
    for (const Case& c : cases) {
        app->m_signOn.namesDisplay = c.namesShown;
        info->setRealName(c.realName);
        EXPECT_EQ(app->GetMemberName(member), c.memberName);
        EXPECT_EQ(app->GetElementName(member), c.memberName);
        EXPECT_EQ(app->GetElementName(group), c.groupName);
        // Both descriptions carry the same real name, so the differing results below come from the
        // type: 0x100 has the member bit and 0x800 lacks it.
        Description found(0x100, "rolf7", c.realName);
        Description place(0x800, "lobby", c.realName);
        EXPECT_EQ(app->GetUserInfoName(found), c.memberName);
        EXPECT_EQ(app->GetUserInfoName(place), "lobby");
        // The second form does not look at the member bit.
        EXPECT_EQ(app->GetUserInfoName2(place), c.namesShown ? c.memberName : "lobby");
    }
}

TEST_F(ConnectionRecoveryTest, BulletEntriesAreCountedByTheirAddress)
{
    app->m_favourites[0].url = "http://a.example/";
    app->m_favourites[3].url = "http://b.example/EXBULLET.gif";
    app->m_favourites[24].url = "EXBULLET";
    app->m_favourites[7].text = "no address";
    // Entries 3 and 24 count. The mark may stand anywhere in the address, as in "EXBULLET.gif",
    // and may be the whole address. Entry 0 has an address without the mark, and entry 7 has a
    // text but no address.
    EXPECT_EQ(app->CountBulletEntries(), 2);
}

TEST_F(ConnectionRecoveryTest, TheIgnoreListUpload)
{
    std::vector<std::string> traces;
    // The callback holds a reference to the local vector, so it must be removed before the test
    // returns.
    win::trace::SetCallback([&](std::string_view line) { traces.emplace_back(line); });
    app->m_loginUser = "Rolf & co";
    struct Case
    {
        const char* page; // sign-on value 1007
        const char* list;
        bool running;
        const char* effects;
    };
    // The effects show the order of the checks. An empty list returns before UploadRunning is even
    // asked, while an unsuitable address is rejected only after it. The scheme is matched without
    // regard to case, and both query values are form-encoded: "Rolf & co" becomes "Rolf+%26+co".
    const Case cases[] = {
        {"http://www.example.net/ignore", "ann;bob=1&x", false,
         "UploadRunning() | "
         "UploadStart(\"http://www.example.net/ignore?user=Rolf+%26+co&ignored=ann%3Bbob%3D1%26x\")"},
        {"HTTPS://www.example.net/i", "ann", false,
         "UploadRunning() | UploadStart(\"HTTPS://www.example.net/i?user=Rolf+%26+co&ignored=ann\")"},
        // The second upload is dropped while the first still runs.
        {"http://www.example.net/ignore", "ann", true, "UploadRunning()"},
        {"http://www.example.net/ignore", "", false, ""},
        // Value 1007 is the login user name on other servers: no upload.
        {"Rolf", "ann", false, "UploadRunning()"},
        {"file:///tmp/x", "ann", false, "UploadRunning()"},
    };
    for (const Case& c : cases) {
        app->m_signOn.loginUserName = c.page;
        commandUi.answers["UploadRunning"] = c.running;
        fakes.Take();
        app->UploadIgnoreList(c.list);
        EXPECT_EQ(fakes.Take(), c.effects) << c.page << " " << c.list;
    }
    // Tracing is switched off before the assertion below, which can leave the test early while the
    // callback would still refer to traces.
    win::trace::SetNone();
    ASSERT_EQ(traces.size(), 2u);
    EXPECT_NE(traces[0].find("not uploaded"), std::string::npos) << traces[0];
}

TEST_F(ConnectionRecoveryTest, OwnAvatarZoom)
{
    ZxMember* me = Place().myself();
    // The own member is moved from list1 to list0 before the zoom is tried, and is removed from
    // the one before being added to the other.
    Place().list1()->removeChild(me);
    Place().list0()->addChild(me);
    struct Case
    {
        bool visible;
        int prepared;
        int started;
        const char* effects;
    };
    // After the window is hidden, the result of PrepareAnimator decides. 0 goes on to
    // StartAnimator, 1 stops there, and 2 skips the start and shows the window again. A
    // StartAnimator result of 0 ends in that same restoring sequence, while 1 leaves the animation
    // running.
    const Case cases[] = {
        // Hidden first; the message comes back.
        {true, 0, 0, "HideWindow(\"\")"},
        {false, 0, 1, "HideWindow(\"\") | ShowStatusState(1) | PrepareAnimator(7) | StartAnimator(1)"},
        {false, 0, 0,
         "HideWindow(\"\") | ShowStatusState(1) | PrepareAnimator(7) | StartAnimator(1) | SetStatusState(1) "
         "| "
         "ShowWindow(\"\") | FocusChatWindow()"},
        {false, 2, 0,
         "HideWindow(\"\") | ShowStatusState(1) | PrepareAnimator(7) | SetStatusState(1) | ShowWindow(\"\") "
         "| "
         "FocusChatWindow()"},
        {false, 1, 0, "HideWindow(\"\") | ShowStatusState(1) | PrepareAnimator(7)"},
    };
    for (const Case& c : cases) {
        commandUi.answers["HideWindow"] = c.visible;
        commandUi.numbers["PrepareAnimator"] = c.prepared;
        commandUi.numbers["StartAnimator"] = c.started;
        fakes.Take();
        app->OnChatWindowMessage(kWmAvatarZoom, 7, 0);
        EXPECT_EQ(fakes.Take(), c.effects) << c.visible << c.prepared << c.started;
    }
    win::MSG m;
    // No messages are dispatched during the loop, so the one posted back by the first case is
    // still queued. The filter admits just kWmAvatarZoom, and wParam must still be the 7 that was
    // sent.
    EXPECT_TRUE(
        win::PeekMessage(&m, fakes.GetChatWindowResult, kWmAvatarZoom, kWmAvatarZoom, win::PM_REMOVE));
    EXPECT_EQ(m.wParam, 7u);
    // Without avatars the own windows are only shown as they are.
    Place().SetFlags(0);
    fakes.Take();
    app->ShowAvatarZoom(7, 0);
    EXPECT_EQ(fakes.Take(), "SetStatusState(1) | FocusChatWindow()");
}

} // namespace

namespace {

TEST_F(ConnectionRecoveryTest, TheBrowserViewAndClosingAnExternalBrowser)
{
    using Class = CRarozedApp::BrowserClass;
    struct Case
    {
        int netscapeSetting;
        bool editionDefault;
        bool external;
        bool control;
        Class expected;
        const char* marks;
    };
    // Either the setting or the edition default asks for the external browser. Each choice falls
    // back to the other when its own browser is missing, and with neither present the result is
    // the plain Browser class with no mark.
    const Case cases[] = {
        {0, false, true, true, Class::IEBrowser, "MarkBrowserControlInUse()"},
        {1, false, true, true, Class::NetscapeWWW, "SetExternalBrowserFlag()"},
        {0, true, true, true, Class::NetscapeWWW, "SetExternalBrowserFlag()"},
        // Wanted but not installed: the control after all.
        {1, false, false, true, Class::IEBrowser, "MarkBrowserControlInUse()"},
        // Not wanted and no control: the external browser after all.
        {0, false, true, false, Class::NetscapeWWW, "SetExternalBrowserFlag()"},
        {1, true, false, false, Class::Browser, ""},
    };
    // These three queries are kept out of the call log, which leaves only the marks to compare.
    fakes.quiet.insert(fakes.quiet.end(),
                       {"NetscapeDefault", "ExternalBrowserInstalled", "BrowserControlAvailable"});
    for (const Case& c : cases) {
        app->GetSettings().Netscape = c.netscapeSetting;
        commandUi.answers["NetscapeDefault"] = c.editionDefault;
        commandUi.answers["ExternalBrowserInstalled"] = c.external;
        commandUi.answers["BrowserControlAvailable"] = c.control;
        fakes.Take();
        EXPECT_EQ(app->ChooseBrowserClass(), c.expected) << c.marks;
        EXPECT_EQ(fakes.Take(), c.marks);
    }
    // Only with the external browser; every running one ends, at most 30.
    app->GetSettings().Netscape = 1;
    commandUi.answers["ExternalBrowserInstalled"] = true;
    // The fake lowers this number with each call. Starting from 2, the third call finds nothing
    // left to end and stops the loop, which is why three calls are logged.
    commandUi.numbers["EndExternalBrowserProcess"] = 2;
    fakes.quiet.push_back("SetExternalBrowserFlag");
    app->CloseExternalBrowser();
    EXPECT_EQ(fakes.Take(),
              "EndExternalBrowserProcess() | EndExternalBrowserProcess() | EndExternalBrowserProcess()");
    commandUi.numbers["EndExternalBrowserProcess"] = 100;
    app->CloseExternalBrowser();
    // 100 less the limit of 30 calls leaves 70.
    EXPECT_EQ(commandUi.numbers["EndExternalBrowserProcess"], 70);
}

// Index 0 is the regular font and index 1 the bold one. The height comes from 8 * 96 / 68 = 11.29,
// which MulDiv rounds to 11.
TEST_F(ConnectionRecoveryTest, TheRoomViewFontsAreArialEight)
{
    app->CreateFonts();
    for (int bold : {0, 1}) {
        win::LOGFONT font{};
        // GetObject returns 0 on failure, and the fields checked below would then still be the
        // zeros of the initializer.
        ASSERT_NE(win::GetObject(app->GetFont(bold), sizeof font, &font), 0) << bold;
        // 96 dpi: -MulDiv(8, 96, 68) = -11.
        EXPECT_EQ(font.lfHeight, -11);
        EXPECT_EQ(font.lfWeight, bold ? 700 : 400);
        // 0x22 combines variable pitch (2) with the swiss family (0x20).
        EXPECT_EQ(font.lfPitchAndFamily, 0x22);
        EXPECT_STREQ(font.lfFaceName, "Arial");
    }
}

} // namespace
