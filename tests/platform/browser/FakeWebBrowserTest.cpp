// The scripted control that the views' tests use: created by CLSID in place of Chromium, it
// raises the events a test scripts with the same arguments as the real control, lets the sink
// cancel, and records the member calls.

#include "platform/browser/FakeWebBrowser.h"

#include "tests/platform/browser/BrowserHost.h"

#include <gtest/gtest.h>

namespace win::browser {
namespace {

using test::BrowserEvent;

class FakeWebBrowserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fake must be installed before the host opens, since opening is what creates the
        // control; Latest then finds that instance.
        FakeWebBrowser::Install();
        ASSERT_EQ(m_host.Open(), S_OK);
        m_fake = FakeWebBrowser::Latest();
        ASSERT_NE(m_fake, nullptr);
    }
    void TearDown() override
    {
        // Teardown runs in the reverse order, closing the host while the fake is still installed.
        m_host.Close();
        FakeWebBrowser::Uninstall();
    }

    test::BrowserHost m_host;
    // Borrowed pointer: the fixture never releases it, and tests use it only between SetUp and
    // TearDown.
    FakeWebBrowser* m_fake = nullptr;
};

TEST_F(FakeWebBrowserTest, ScriptedLoadAndCancelledLinkReachTheSinkWithTheirArguments)
{
    m_host.sink->cancel = [](DISPID, const std::string& url) { return url.rfind("zx://", 0) == 0; };
    EXPECT_TRUE(m_fake->ScriptLoad("http://pages.test/a.htm", "A page"));
    EXPECT_TRUE(m_fake->events().BeforeNavigate2("zx://room/B")); // cancelled
    EXPECT_FALSE(m_fake->events().FrameBeforeNavigate("zxs://x", "http://pages.test/frame.htm"));

    // The first seven events all come from the one ScriptLoad call. The two raised directly add
    // only themselves, so a cancelled navigation is followed by no download or completion events.
    // The frame event carries the frame's address as an extra last argument.
    const std::vector<BrowserEvent> expected = {
        {DISPID_BEFORENAVIGATE2, {"http://pages.test/a.htm", "0", "", "?", "", "go"}},
        {DISPID_DOWNLOADBEGIN, {}},
        {DISPID_PROGRESSCHANGE, {"0", "100"}},
        {DISPID_NAVIGATECOMPLETE2, {"http://pages.test/a.htm"}},
        {DISPID_TITLECHANGE, {"A page"}},
        {DISPID_PROGRESSCHANGE, {"-1", "100"}},
        {DISPID_DOWNLOADCOMPLETE, {}},
        {DISPID_BEFORENAVIGATE2, {"zx://room/B", "0", "", "?", "", "go"}},
        {DISPID_FRAMEBEFORENAVIGATE, {"zxs://x", "0", "", "?", "", "go", "http://pages.test/frame.htm"}},
    };
    EXPECT_EQ(m_host.sink->events, expected);
    // The location is still that of the scripted load; raising the later events did not change it.
    EXPECT_EQ(m_host.Get(DISPID_LOCATIONURL), "http://pages.test/a.htm");
    EXPECT_EQ(m_host.Get(DISPID_LOCATIONNAME), "A page");
}

TEST_F(FakeWebBrowserTest, RecordsEveryMemberCallWithItsArguments)
{
    m_fake->SetLocation("http://pages.test/b.htm", "B");
    EXPECT_EQ(m_host.Navigate("http://pages.test/c.htm"), S_OK);
    EXPECT_EQ(m_host.Navigate("http://pages.test/d.htm", navNoReadFromCache), S_OK);
    EXPECT_EQ(m_host.Call(DISPID_REFRESH), S_OK);
    EXPECT_EQ(m_host.Call(DISPID_STOP), S_OK);
    // Navigate only gets recorded here: the location stays what SetLocation gave it. These two
    // reads are recorded as well and make up the last two expected calls.
    EXPECT_EQ(m_host.Get(DISPID_LOCATIONURL), "http://pages.test/b.htm");
    EXPECT_EQ(m_host.Get(DISPID_LOCATIONNAME), "B");

    using Call = FakeWebBrowser::Call;
    const std::vector<Call> expected = {
        {DISPID_NAVIGATE, "http://pages.test/c.htm", 0},
        {DISPID_NAVIGATE, "http://pages.test/d.htm", navNoReadFromCache},
        {DISPID_REFRESH, "", 0},
        {DISPID_STOP, "", 0},
        {DISPID_LOCATIONURL, "", 0},
        {DISPID_LOCATIONNAME, "", 0},
    };
    EXPECT_EQ(m_fake->calls(), expected);
}

// The members take their optional arguments however a caller passes them, and refuse what no
// caller may pass.
TEST_F(FakeWebBrowserTest, NavigateReadsOptionalAndReferencedArguments)
{
    BSTR url = BstrFromBytes("http://pages.test/e.htm");
    VARIANT inner{};
    inner.vt = VT_BSTR;
    inner.bstrVal = url;
    VARIANT byRef{};
    // A variant that points to another variant holding the string, so the member has to follow the
    // reference to reach the address. The case lists copy only the pointers, so inner and flags
    // must outlive the calls.
    byRef.vt = VT_VARIANT | VT_BYREF;
    byRef.pvarVal = &inner;
    LONG flags = navNoReadFromCache;
    VARIANT flagsRef{};
    flagsRef.vt = VT_I4 | VT_BYREF;
    flagsRef.plVal = &flags;
    VARIANT missing{};
    // Automation marks an omitted optional argument with VT_ERROR.
    missing.vt = VT_ERROR;
    VARIANT number{};
    number.vt = VT_I4;

    struct Case
    {
        std::vector<VARIANT> args; // last argument first
        HRESULT expected;
    };
    // Because the order is reversed, the address is at the end of each list and the flags just
    // before it. Five arguments are accepted, while none or six are a bad count; a number in the
    // address's place is a type mismatch.
    const Case cases[] = {
        {{missing, missing, missing, flagsRef, byRef}, S_OK},
        {{missing, byRef}, S_OK},
        {{number}, DISP_E_TYPEMISMATCH},
        {{}, DISP_E_BADPARAMCOUNT},
        {{missing, missing, missing, missing, missing, byRef}, DISP_E_BADPARAMCOUNT},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_host.Call(DISPID_NAVIGATE, c.args), c.expected) << c.args.size();
    // All the cases share this one string, so it is freed only after the last call.
    SysFreeString(url);

    // Only the two accepted calls were recorded; the three refused ones left no trace. The
    // assertion also guards the indexing below.
    ASSERT_EQ(m_fake->calls().size(), 2u);
    EXPECT_EQ(m_fake->calls()[0].flags, navNoReadFromCache);
    EXPECT_EQ(m_fake->calls()[1].url, "http://pages.test/e.htm");
    // An omitted flags argument reads as 0.
    EXPECT_EQ(m_fake->calls()[1].flags, 0);
    EXPECT_EQ(m_host.Call(DISPID_LOCATIONURL), DISP_E_MEMBERNOTFOUND); // a property, not a method
    EXPECT_EQ(m_host.Call(12345), DISP_E_MEMBERNOTFOUND);
}

} // namespace
} // namespace win::browser
