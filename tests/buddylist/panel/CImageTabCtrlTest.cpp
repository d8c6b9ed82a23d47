// The panel's tab control painted wholly by itself, headless: nothing without tabs, the
// background colour or the tiled picture, the selected tab joined to the page, and one page
// switch per selection change.

#include "buddylist/panel/CImageTabCtrl.h"

#include "platform/controls/CommonControls.h"
#include "platform/controls/Controls.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/present/HeadlessPresenter.h"
#include "tests/buddylist/TestBitmap.h"
#include "tests/buddylist/WindowPixel.h"
#include "tests/platform/framework/FrameworkTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using kestotest::PixelOf;

// Wraps a real tab control in CImageTabCtrl and checks single pixels of what it paints, then
// clicks a tab and follows the selection change. WithTabs compiles the bitmaps, creates the parent
// and the control, sets the colours, subclasses the window and inserts the tabs before it runs a
// test's body. A click travels from the control as TCN_SELCHANGE to TabParent, which passes it to
// OnSelChange and gets SwitchPage back through ITabPageSwitch.
constexpr win::UINT kTile = 700;    // 40 x 30, each pixel's colour says where it is
constexpr win::UINT kColours = 701; // 8 x 8: (6, 6) tab colour, (0, 0) background colour
constexpr win::COLORREF kBack = win::RGB(10, 20, 30), kPage = win::RGB(240, 230, 140),
                        kTab = win::RGB(90, 160, 90);
constexpr int kTabsId = 1114;

// Gives each pixel of the tile its own colour, so a tile drawn a pixel off shows up as a wrong
// value. The largest parts are 39 * 6 = 234 and 29 * 8 = 232, which still fit a byte.
win::COLORREF TileAt(int x, int y)
{
    return win::RGB(win::BYTE(x * 6), win::BYTE(y * 8), 100);
}

// The parent: hands the tab control's selection change to it and records the page switches.
class TabParent : public win::CFrameWnd, public ITabPageSwitch
{
public:
    void SwitchPage(int index) override { switches.push_back(index); }
    win::BOOL OnNotify(win::WPARAM wParam, win::LPARAM lParam, win::LRESULT* pResult) override
    {
        const auto* header = reinterpret_cast<const win::NMHDR*>(lParam);
        // tabs is null while the control is being created and again once the body is done; a
        // notification at such a time goes to the base class.
        if (tabs && header->idFrom == kTabsId && header->code == win::TCN_SELCHANGE) {
            *pResult = tabs->OnSelChange();
            return TRUE;
        }
        return win::CFrameWnd::OnNotify(wParam, lParam, pResult);
    }
    CImageTabCtrl* tabs = nullptr;
    std::vector<int> switches;
};

class ImageTabCtrl : public win::fwtest::FrameworkTest
{
protected:
    // A 100 x 70 tab control with tabs of 10 x 65 (so the background shows right of them),
    // subclassed after the colours and the bitmap id are set.
    void WithTabs(win::UINT bitmapId, int tabCount,
                  const std::function<void(TabParent&, CImageTabCtrl&)>& body)
    {
        win::test::RunOnThread([&] {
            win::test::TempFolder folder("zxtabs");
            win::fwtest::ResourceScope resources(win::fwtest::CompileModule(
                "bitmap 700 \"" + folder.write("tile.bmp", kestotest::Bmp24(40, 30, TileAt)) + "\"\n" +
                "bitmap 701 \"" +
                folder.write("colours.bmp",
                             kestotest::Bmp24(8, 8,
                                              [](int x, int y) {
                                                  return x == 6 && y == 6
                                                             ? kTab
                                                             : (x == 0 && y == 0 ? kBack : win::RGB(1, 1, 1));
                                              })) +
                "\"\n"));
            auto* parent = new TabParent;
            ASSERT_TRUE(parent->Create(nullptr, "Tabs", win::WS_OVERLAPPEDWINDOW | win::WS_VISIBLE,
                                       win::CRect(0, 0, 300, 200)));
            const win::HWND h = parent->m_hWnd;
            // The tab control's window class has to be registered before CreateWindowEx can find
            // it by name.
            win::RegisterControlClasses();
            const win::HWND tabWindow = win::CreateWindowEx(
                0, win::WC_TABCONTROL, "", win::WS_CHILD | win::WS_VISIBLE | win::TCS_FIXEDWIDTH, 10, 10, 100,
                70, h, reinterpret_cast<win::HMENU>(win::UINT_PTR(kTabsId)), nullptr, nullptr);
            ASSERT_NE(tabWindow, nullptr);
            // With TCS_FIXEDWIDTH the low word sets the width of every tab, 10, and the high word
            // the height, 65. Two tabs then take up roughly the left fifth of the 100 pixels.
            win::SendMessage(tabWindow, win::TCM_SETITEMSIZE, 0, win::MAKELPARAM(10, 65));
            {
                // The wrapper keeps to this inner scope and is detached at its end, so the window
                // outlives it and goes later with its parent.
                CImageTabCtrl tabs(*parent);
                EXPECT_EQ(tabs.LoadTabColor(kColours, 6, 6), 1);
                EXPECT_EQ(tabs.LoadBackColor(kColours, 0, 0), 1);
                // A colour that can't be loaded is reported as 0 where the loads above gave 1; the
                // page colour is then set directly.
                EXPECT_EQ(tabs.LoadPageColor(999, 0, 0), 0) << "no such bitmap";
                tabs.SetPageColor(kPage);
                tabs.SetTextColor(win::RGB(0, 0, 0));
                tabs.SetBitmapId(bitmapId);
                ASSERT_TRUE(tabs.SubclassWindow(tabWindow));
                parent->tabs = &tabs;
                for (int i = 0; i < tabCount; ++i) {
                    // pszText points to a writable buffer, hence a string of its own rather than a
                    // literal. It has to last just until SendMessage returns, since the control
                    // keeps a copy of the text.
                    std::string text = i == 0 ? "Buddy List" : "VOzeda";
                    win::TCITEM item;
                    item.mask = win::TCIF_TEXT;
                    item.pszText = text.data();
                    tabs.SendMessage(win::TCM_INSERTITEM, win::WPARAM(i),
                                     reinterpret_cast<win::LPARAM>(&item));
                }
                tabs.Invalidate();
                win::test::PumpPending();
                body(*parent, tabs);
                // The parent forgets the wrapper before it is detached and destroyed, so a late
                // notification can't reach a dead object.
                parent->tabs = nullptr;
                tabs.UnsubclassWindow();
            }
            if (win::IsWindow(h))
                win::DestroyWindow(h);
        });
    }
};

TEST_F(ImageTabCtrl, WithoutTabsNothingIsPainted)
{
    WithTabs(0, 0, [](TabParent&, CImageTabCtrl& tabs) {
        // The points lie near the top, in the middle and near the lower right corner. The test
        // says which colours must be absent, not what an unpainted control looks like.
        for (auto [x, y] : {std::pair{50, 5}, {50, 50}, {95, 65}}) {
            EXPECT_NE(PixelOf(tabs, x, y), kBack) << x << "," << y;
            EXPECT_NE(PixelOf(tabs, x, y), kPage) << x << "," << y;
        }
    });
}

TEST_F(ImageTabCtrl, WithoutAPictureTheBackgroundColourFillsAroundTheTabs)
{
    WithTabs(0, 2, [](TabParent&, CImageTabCtrl& tabs) {
        // Both points are right of the two narrow tabs, one near the top and one near the bottom.
        EXPECT_EQ(PixelOf(tabs, 50, 5), kBack);
        EXPECT_EQ(PixelOf(tabs, 95, 60), kBack);
        win::RECT second{};
        tabs.SendMessage(win::TCM_GETITEMRECT, 1, reinterpret_cast<win::LPARAM>(&second));
        // The first tab is the selected one, so the middle of the second must show the tab colour
        // and not the page's.
        EXPECT_EQ(PixelOf(tabs, (second.left + second.right) / 2, 30), kTab);
    });
}

TEST_F(ImageTabCtrl, APictureIsTiledAndCutAtTheEdges)
{
    WithTabs(kTile, 2, [](TabParent&, CImageTabCtrl& tabs) {
        win::CRect client;
        tabs.GetClientRect(&client);
        // The sample points rely on this size. Tiles of 40 x 30 start at x = 0, 40, 80 and y = 0,
        // 30, 60, which leaves 20 pixels of the last column and 10 of the last row. The point (85,
        // 60), for example, must show tile pixel (5, 0), which is RGB(30, 0, 100).
        ASSERT_EQ(client, win::CRect(0, 0, 100, 70));
        // Right of the tabs: the tiles of the three columns and three rows, the last ones cut.
        for (auto [x, y] : {std::pair{30, 2}, {41, 3}, {79, 29}, {80, 30}, {99, 59}, {85, 60}, {99, 64}})
            EXPECT_EQ(PixelOf(tabs, x, y), TileAt(x % 40, y % 30)) << x << "," << y;
    });
}

TEST_F(ImageTabCtrl, TheSelectedTabJoinsThePageAndEachChangeSwitchesOnce)
{
    WithTabs(0, 2, [](TabParent& parent, CImageTabCtrl& tabs) {
        // Reads the middle of a tab's lowest pixel row, where an outline would part it from the
        // page. A RECT's bottom is exclusive, hence the minus one.
        auto bottomOf = [&](int i) {
            win::RECT r{};
            tabs.SendMessage(win::TCM_GETITEMRECT, win::WPARAM(i), reinterpret_cast<win::LPARAM>(&r));
            return PixelOf(tabs, (r.left + r.right) / 2, r.bottom - 1);
        };
        EXPECT_EQ(bottomOf(0), kPage) << "selected: no outline between it and the page";
        EXPECT_EQ(bottomOf(1), CImageTabCtrl::kOutlineDark);

        win::RECT second{};
        tabs.SendMessage(win::TCM_GETITEMRECT, 1, reinterpret_cast<win::LPARAM>(&second));
        // The middle of the second tab, turned into a screen point because the click is made on
        // the screen and not in the control.
        win::POINT p{(second.left + second.right) / 2, (second.top + second.bottom) / 2};
        tabs.ClientToScreen(&p);
        win::present::HeadlessPresenter::Click(p);
        win::test::PumpPending();
        // Comparing the whole record checks both the index and that the switch came once;
        // inserting the tabs must not have switched a page either.
        EXPECT_EQ(parent.switches, std::vector<int>{1});
        EXPECT_EQ(bottomOf(1), kPage);
        EXPECT_EQ(bottomOf(0), CImageTabCtrl::kOutlineDark);
        win::present::HeadlessPresenter::Click(p);
        win::test::PumpPending();
        EXPECT_EQ(parent.switches, std::vector<int>{1}) << "the same tab again changes nothing";
    });
}

} // namespace
