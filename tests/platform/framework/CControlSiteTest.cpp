// A window hosting a control through the site: the scripted browser control made by its CLSID
// as a child window, its members called by id, and its events reaching the host's handlers by
// control id and event id, the cancel flag answered by reference. The real control follows
// where Chromium is installed.

#include "platform/framework/CControlSite.h"

#include "platform/browser/Browser.h"
#include "platform/browser/FakeWebBrowser.h"
#include "platform/browser/NavigateArguments.h"
#include "platform/com/VariantValue.h"
#include "platform/framework/CCmdTarget.h"
#include "platform/user/wm/WinUserWm.h"
#include "testing/support/UiThread.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace win {
namespace {

constexpr UINT kBrowserId = 1131;
constexpr UINT kOtherId = 1132;

// The first argument of an event as text: DISPPARAMS holds it last.
std::string FirstArgument(const DISPPARAMS& args)
{
    if (args.cArgs == 0)
        return {};
    const VARIANT& v = args.rgvarg[args.cArgs - 1];
    return com::TextOf(v).value_or("?");
}

class HostTarget : public CCmdTarget
{
public:
    std::vector<std::string> seen;

    void OnBeforeNavigate2(DISPPARAMS& args)
    {
        const std::string url = FirstArgument(args);
        seen.push_back("before " + url);
        if (url.rfind("zx://", 0) == 0)
            *args.rgvarg[0].pboolVal = VARIANT_TRUE; // the cancel flag is the last argument
    }
    void OnNavigateComplete2(DISPPARAMS& args) { seen.push_back("complete " + FirstArgument(args)); }
    void OnDownloadComplete(DISPPARAMS&) { seen.push_back("loaded"); }
    void OnOtherControl(DISPPARAMS&) { seen.push_back("wrong control"); }

    static const EventSinkMap* Map()
    {
        static const EventSinkMap map({
            MapEvent(kBrowserId, DISPID_BEFORENAVIGATE2, &HostTarget::OnBeforeNavigate2),
            MapEvent(kBrowserId, DISPID_NAVIGATECOMPLETE2, &HostTarget::OnNavigateComplete2),
            MapEvent(kBrowserId, DISPID_DOWNLOADCOMPLETE, &HostTarget::OnDownloadComplete),
            MapEvent(kOtherId, DISPID_TITLECHANGE, &HostTarget::OnOtherControl),
        });
        return &map;
    }
};

HWND MakeParent()
{
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "ZxControlSiteTestFrame";
    RegisterClass(&wc);
    return CreateWindowEx(0, "ZxControlSiteTestFrame", "host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 400,
                          300, nullptr, nullptr, nullptr, nullptr);
}

std::string Property(CControlSite& site, DISPID id)
{
    VARIANT result{};
    if (FAILED(site.GetProperty(id, &result)))
        return "<failed>";
    std::string text = com::TextOf(result).value_or("?");
    VariantClear(&result);
    return text;
}

HRESULT Navigate(CControlSite& site, const std::string& url, std::optional<SHORT> flags = std::nullopt)
{
    const browser::NavigateArguments args(url, flags);
    return site.CallMethod(DISPID_NAVIGATE, args.args());
}

class CControlSiteTest : public ::testing::Test
{
protected:
    void SetUp() override { m_parent = MakeParent(); }
    void TearDown() override
    {
        m_site.Destroy();
        DestroyWindow(m_parent);
        // Chromium ends with the test rather than with the program's static objects.
        browser::ShutdownChromium();
    }

    HRESULT Create()
    {
        return m_site.Create(CLSID_WebBrowser, DIID_DWebBrowserEvents2, m_parent, {10, 20, 330, 260}, kBrowserId,
                             WS_VISIBLE, &m_host, HostTarget::Map());
    }

    HWND m_parent = nullptr;
    HostTarget m_host;
    CControlSite m_site;
};

TEST_F(CControlSiteTest, HostsTheScriptedControlAsAChildAndRoutesItsEventsByControlAndEventId)
{
    browser::FakeWebBrowser::Install();
    ASSERT_EQ(Create(), S_OK);
    browser::FakeWebBrowser* fake = browser::FakeWebBrowser::Latest();
    ASSERT_NE(fake, nullptr);

    EXPECT_EQ(GetParent(m_site.hwnd()), m_parent);
    EXPECT_EQ(UINT(GetDlgCtrlID(m_site.hwnd())), kBrowserId);
    RECT placed{};
    GetClientRect(m_site.hwnd(), &placed);
    EXPECT_EQ(placed.right, 320);
    EXPECT_EQ(placed.bottom, 240);

    EXPECT_EQ(Navigate(m_site, "http://pages.test/a.htm"), S_OK);
    fake->SetLocation("http://pages.test/a.htm", "A");
    EXPECT_EQ(Property(m_site, DISPID_LOCATIONURL), "http://pages.test/a.htm");
    EXPECT_EQ(Property(m_site, DISPID_LOCATIONNAME), "A");
    ASSERT_FALSE(fake->calls().empty());
    EXPECT_EQ(fake->calls().front(), (browser::FakeWebBrowser::Call{DISPID_NAVIGATE, "http://pages.test/a.htm", 0}));

    // Mapped events reach the host with their arguments; the title change is mapped for
    // another control only, so it reaches nobody; the host's cancel stops the link.
    EXPECT_TRUE(fake->ScriptLoad("http://pages.test/a.htm", "A"));
    EXPECT_TRUE(fake->events().BeforeNavigate2("zx://room/Lobby"));
    const std::vector<std::string> expected = {"before http://pages.test/a.htm", "complete http://pages.test/a.htm",
                                               "loaded", "before zx://room/Lobby"};
    EXPECT_EQ(m_host.seen, expected);

    // After the site is gone the control is too, and with it its window.
    const HWND child = m_site.hwnd();
    m_site.Destroy();
    EXPECT_EQ(browser::FakeWebBrowser::Latest(), nullptr);
    EXPECT_FALSE(IsWindow(child));
    browser::FakeWebBrowser::Uninstall();
}

TEST_F(CControlSiteTest, AClassThatIsNotBuiltInMakesNothing)
{
    constexpr CLSID unknown{0x01234567, 0x89AB, 0xCDEF, {1, 2, 3, 4, 5, 6, 7, 8}};
    EXPECT_EQ(m_site.Create(unknown, DIID_DWebBrowserEvents2, m_parent, {0, 0, 10, 10}, kBrowserId, WS_VISIBLE,
                            &m_host, HostTarget::Map()),
              REGDB_E_CLASSNOTREG);
    EXPECT_EQ(m_site.control(), nullptr);
    EXPECT_EQ(GetWindow(m_parent, GW_CHILD), nullptr);
    EXPECT_EQ(m_site.CallMethod(DISPID_STOP), E_UNEXPECTED);
}

// The real control through the same site: a page held in memory loads and its events reach
// the host's map.
TEST_F(CControlSiteTest, HostsTheChromiumControl)
{
    if (!browser::ChromiumAvailable())
        GTEST_SKIP() << "chromium is not installed (scripts/setup installs it)";
    ASSERT_EQ(Create(), S_OK);
    EXPECT_EQ(Navigate(m_site, "data:text/html,<title>T</title>site", navOwnPage), S_OK);
    const UINT_PTR tick = SetTimer(nullptr, 0, 10, test::NoTimerProc); // the pipe's watch posts nothing
    EXPECT_TRUE(test::PumpUntil([&] { return !m_host.seen.empty() && m_host.seen.back() == "loaded"; }));
    KillTimer(nullptr, tick);
    ASSERT_EQ(m_host.seen.size(), 3u);
    EXPECT_EQ(m_host.seen[0], "before data:text/html,<title>T</title>site");
    EXPECT_EQ(m_host.seen[1].rfind("complete data:text/html", 0), 0u) << m_host.seen[1];
    EXPECT_EQ(Property(m_site, DISPID_LOCATIONNAME), "T");
}

} // namespace
} // namespace win
