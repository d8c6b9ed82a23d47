// The palette window list and what kesto serves the shared controls: unique entries, removal of
// what is not listed, the repaint of the listed windows that exist, and a shared control joining
// and leaving the list with a white bubble.

#include "buddylist/frame/KestoWidgetHost.h"
#include "buddylist/frame/PaletteWindowList.h"
#include "platform/base/Clock.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CPaintDC.h"
#include "platform/gdi/WinGdi.h"
#include "testing/support/MessageThreads.h"
#include "widgets/CNameBubble.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Windows = std::vector<win::CWnd*>;

// A window that counts its paints.
class CountingWnd : public win::CFrameWnd
{
public:
    void OnPaint() override
    {
        win::CPaintDC dc(this);
        ++paints;
    }
    int paints = 0;
};

TEST(PaletteWindowListTest, KeepsEachWindowOnceAndOnlyWhileTheListExists)
{
    win::CWnd a, b, c;
    AddPaletteWindow(&a); // no list yet
    {
        CPaletteWindowList list;
        EXPECT_TRUE(list.Windows().empty());
        AddPaletteWindow(&a);
        AddPaletteWindow(&b);
        AddPaletteWindow(&a);
        EXPECT_EQ(list.Windows(), (Windows{&a, &b}));
        RemovePaletteWindow(&c);
        EXPECT_EQ(list.Windows(), (Windows{&a, &b}));
        RemovePaletteWindow(&a);
        EXPECT_EQ(list.Windows(), (Windows{&b}));
    }
    AddPaletteWindow(&c); // the list is gone
    RemovePaletteWindow(&b);
    RepaintPaletteWindows();
    CPaletteWindowList next;
    EXPECT_TRUE(next.Windows().empty());
}

TEST(PaletteWindowListTest, RepaintsTheListedWindowsThatExist)
{
    win::test::RunOnThread([] {
        CPaletteWindowList list;
        // Frames delete themselves when destroyed.
        auto* listed = new CountingWnd;
        auto* unlisted = new CountingWnd;
        win::CWnd neverMade;
        for (CountingWnd* wnd : {listed, unlisted})
            ASSERT_TRUE(wnd->Create(nullptr, "w", win::WS_OVERLAPPEDWINDOW | win::WS_VISIBLE,
                                    win::CRect(0, 0, 100, 80)));
        win::test::PumpPending();
        const int listedBefore = listed->paints, unlistedBefore = unlisted->paints;
        AddPaletteWindow(listed);
        AddPaletteWindow(&neverMade);
        RepaintPaletteWindows();
        EXPECT_EQ(listed->paints, listedBefore + 1);
        EXPECT_EQ(unlisted->paints, unlistedBefore);
        RemovePaletteWindow(listed);
        for (CountingWnd* wnd : {listed, unlisted})
            wnd->DestroyWindow();
    });
}

// A bubble kesto makes joins the list while it lives, and shows white.
TEST(PaletteWindowListTest, KestosSharedControlsJoinTheListAndItsBubbleIsWhite)
{
    win::clock::UseVirtual();
    win::test::RunOnThread([] {
        CPaletteWindowList list;
        KestoWidgetHost host;
        auto* owner = new win::CFrameWnd;
        ASSERT_TRUE(owner->Create(nullptr, "owner", win::WS_OVERLAPPEDWINDOW | win::WS_VISIBLE,
                                  win::CRect(0, 0, 300, 200)));
        {
            CNameBubble bubble;
            ASSERT_TRUE(bubble.Create(owner));
            EXPECT_EQ(list.Windows(), (Windows{&bubble}));
            bubble.ShowFor(40, 40, "Connected to Raruviz Buddy List", 0);
            for (int ms = 0; ms < 1200; ms += 10) {
                win::clock::Advance(10);
                win::test::PumpPending();
            }
            ASSERT_TRUE(bubble.IsWindowVisible());
            const win::HDC dc = win::GetDC(bubble.m_hWnd);
            EXPECT_EQ(win::GetPixel(dc, 0, 0) & 0xFFFFFF, win::RGB(255, 255, 255));
            win::ReleaseDC(bubble.m_hWnd, dc);
            bubble.DestroyWindow();
        }
        EXPECT_TRUE(list.Windows().empty());
        owner->DestroyWindow();
    });
    win::clock::UseReal();
}

} // namespace
