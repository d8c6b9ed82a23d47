// The application's template for browser frames: a document, a frame and a view the factory
// makes (a view that takes its host in its constructor), as the service frame and as the page
// frame's child; a view that cannot make its browser leaves neither frame nor document.

#include "client/browser/frames/BrowserDocTemplate.h"

#include "client/browser/view/CBrowser.h"
#include "client/browser/view/CZXDoc.h"
#include "tests/client/browser/frames/FixedFrameSite.h"
#include "tests/client/browser/view/RecordingBrowserHost.h"
#include "tests/platform/framework/FrameworkTestSupport.h"
#include "tests/platform/user/wm/WmTestSupport.h"

#include <gtest/gtest.h>

namespace doctemplatetest {

// A view that exists only through its constructor's argument.
class HostedView : public CBrowser
{
public:
    HostedView(IBrowserHost& host, bool fails) : CBrowser(host), m_fails(fails) {}
    bool Create(int, int, int, int, win::CWnd*) override { return !m_fails; }

private:
    bool m_fails;
};

class BrowserDocTemplateTest : public win::test::WmTest
{
protected:
    win::fwtest::ResourceScope resources{
        win::fwtest::CompileModule("include \"" ZX_SOURCE_DIR "/resources/Menus.zxr\"\n"
                                   "include \"" ZX_SOURCE_DIR "/resources/Handover.zxr\"\n")};
    browsertest::RecordingBrowserHost host;
    browsertest::FixedFrameSite site;
    bool viewFails = false;
    int viewsMade = 0;
    BrowserDocTemplate documents{site, [this]() -> CBrowser* {
                                     ++viewsMade;
                                     return new HostedView(host, viewFails);
                                 }};
};

TEST_F(BrowserDocTemplateTest, MakesTheServiceFrameAndThePageFramesChildWithTheFactorysView)
{
    win::test::Behaviour pageBehaviour{"page frame"};
    site.pageFrame =
        win::test::Make(&pageBehaviour, win::WS_OVERLAPPEDWINDOW | win::WS_VISIBLE, 0, 0, 400, 300);
    for (const bool forPageFrame : {false, true}) {
        SCOPED_TRACE(forPageFrame);
        CBrowserWnd* frame = documents.MakeFrame(forPageFrame);
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(frame->Create(forPageFrame ? 0 : 1, nullptr, true));
        ASSERT_NE(dynamic_cast<HostedView*>(frame->view()), nullptr);
        EXPECT_NE(dynamic_cast<CZXDoc*>(frame->view()->GetDocument()), nullptr);
        EXPECT_EQ(frame->GetWindowText(), forPageFrame ? "" : "Directory");
        EXPECT_EQ(win::GetParent(frame->m_hWnd) == site.pageFrame, forPageFrame);
        EXPECT_EQ(documents.GetDocuments().size(), 1u);
        frame->Close();
        EXPECT_TRUE(documents.GetDocuments().empty()) << "the document goes with its frame";
    }
    EXPECT_EQ(viewsMade, 2);
}

TEST_F(BrowserDocTemplateTest, AViewWithoutABrowserLeavesNoFrameAndNoDocument)
{
    viewFails = true;
    CBrowserWnd* frame = documents.MakeFrame(false);
    ASSERT_NE(frame, nullptr);
    const win::HWND handle = frame->m_hWnd;
    EXPECT_FALSE(frame->Create(1, nullptr, true));
    EXPECT_FALSE(win::IsWindow(handle));
    EXPECT_TRUE(documents.GetDocuments().empty());
}

} // namespace doctemplatetest
