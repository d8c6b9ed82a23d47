// The strips as they look, compared with reference pictures kept beside the tests: both kinds of
// text tab row with their tab states, a toolbar's looks over the background picture, a row bar
// with a right-aligned banner, and a status bar with its level meter.

#include "client/room/bars/CBannerWnd.h"
#include "client/room/bars/CLevelMeter.h"
#include "client/room/bars/CScrollStatusBar.h"
#include "client/room/tabrows/CDragTabRow.h"
#include "client/room/tabrows/CTabRowBar.h"
#include "client/room/tabrows/CToolButton.h"
#include "client/room/tabrows/CZxTabRow.h"
#include "resources/ZxRes.h"
#include "tests/client/room/StripsTestSupport.h"

namespace strips {
namespace {

using win::CRect;

constexpr win::UINT kAttentionPicture = 280; // ZxRes's
constexpr win::UINT kBannerPicture = 468;    // ZxRes's

class StripPicturesTest : public StripsTest
{
};

// Tabs standing on their line (plain face) and hanging from it (over the background picture),
// each row with an active, a greyed, a disabled and an attention tab.
TEST_F(StripPicturesTest, TextTabRowsInBothOrientations)
{
    InFrame([&](StripOwnerFrame& frame) {
        win::CFont font;
        ASSERT_TRUE(font.CreateFont(-12, 0, 0, 0, win::FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial"));
        CZxTabRow rows[2]{CZxTabRow(app), CZxTabRow(app)};
        for (int orientation : {0, 1}) {
            CZxTabRow& row = rows[orientation];
            ASSERT_TRUE(row.Create(&frame, orientation, orientation == 1 ? kBackground : 0));
            row.OnSetFont(&font);
            row.SetColors(::GetColor(10), ::GetColor(9), ::GetColor(11));
            row.MoveWindow(10, 10 + 40 * orientation, 360, row.GetRowHeight());
            row.AddTabText(101, "Chat Room", 0);
            row.AddTabText(102, "Torn off", 0);
            row.AddTabText(103, "Disabled", 0);
            row.newTabsAttention = TRUE;
            row.AddTabText(104, "New lines", kAttentionPicture);
            row.AddTabText(105, "Quiet", kAttentionPicture);
            row.SetTabGreyed(CTabRowBase::kByCommand, 102, TRUE);
            row.SetTabEnabled(CTabRowBase::kByCommand, 103, FALSE);
            row.SetTabAttention(CTabRowBase::kByCommand, 104, TRUE);
            row.Redraw();
        }
        CRect area = ScreenRectOf(rows[0]);
        area.bottom = ScreenRectOf(rows[1]).bottom;
        EXPECT_TRUE(MatchesReference(area, "text-tab-rows"));
    });
}

// Over the background picture: a hot button (the pointer rests on it), a pressed one (held down:
// its pressed picture over the hot look), a disabled one with its own picture and one without
// (its hot picture greyed), and one at rest.
TEST_F(StripPicturesTest, ToolbarLooksOverTheBackgroundPicture)
{
    InFrame([&](StripOwnerFrame& frame) {
        CDragTabRow row(app);
        ASSERT_TRUE(row.Create(&frame));
        row.rowStyle |= CTabRowBase::kNeverSizeToFrame;
        ASSERT_EQ(row.InsertTab(101, kHot, kNormal, kDisabled, kPressed), 1);
        ASSERT_EQ(row.InsertTab(102, kWideHot, kWideNormal, 0, kWidePressed), 1);
        ASSERT_EQ(row.InsertTab(103, kHot, kNormal, kDisabled, kPressed), 1);
        ASSERT_EQ(row.InsertTab(104, kIndexedHot, kNormal, 0, kPressed), 1);
        ASSERT_EQ(row.InsertSpacer(150), 1);
        row.SetItemSize(CTabRowBase::kByCommand, 150, 40, 0);
        ASSERT_EQ(row.InsertTab(105, kHot, kNormal, kDisabled, kPressed), 1);
        row.MoveWindow(10, 10, row.GetRowWidth() + 30, row.GetRowHeight());
        row.SetButtonEnabled(CTabRowBase::kByCommand, 103, FALSE);
        row.SetButtonEnabled(CTabRowBase::kByCommand, 104, FALSE);
        PressLeft(row, 35, 10); // 102: hot and held down
        auto* hot = dynamic_cast<CToolButton*>(row.GetTab(0));
        hot->hot = TRUE; // as it looks under a resting pointer, beside the held one
        row.Invalidate();
        row.UpdateWindow();
        EXPECT_TRUE(MatchesReference(ScreenRectOf(row), "toolbar-looks"));
        ReleaseLeft(row, 35, 10);
    });
}

// A row bar with a toolbar and a banner row whose place is right-aligned: the banner stands in
// its row's spacer at the right end, a separator after each place but the last.
TEST_F(StripPicturesTest, RowBarWithAToolbarAndARightAlignedBanner)
{
    InFrame([&](StripOwnerFrame& frame) {
        frame.MoveWindow(0, 0, 400, 200);
        CTabRowBar bar(app);
        ASSERT_TRUE(bar.Create(&frame));
        CDragTabRow toolbar(app), bannerRow(app);
        for (CDragTabRow* row : {&toolbar, &bannerRow}) {
            ASSERT_TRUE(row->Create(&frame));
            row->rowStyle |= CTabRowBase::kNeverSizeToFrame;
        }
        ASSERT_EQ(toolbar.InsertTab(101, kHot, kNormal, kDisabled, kPressed), 1);
        ASSERT_EQ(toolbar.InsertTab(102, kWideHot, kWideNormal, 0, kWidePressed), 1);
        ASSERT_EQ(toolbar.InsertTab(103, kHot, kNormal, kDisabled, kPressed), 1);
        ASSERT_EQ(bannerRow.InsertSpacer(32629), 1);
        CBannerWnd banner(app);
        ASSERT_EQ(banner.Create(&bannerRow, kBannerPicture, ::GetAnimationFrames(), 500), 1);
        bannerRow.SetItemSize(CTabRowBase::kByCommand, 32629, banner.frameWidth + ::GetAnimationRightSpace(),
                              banner.frameHeight);
        banner.Show(TRUE);
        bar.AddRow(&toolbar);
        bar.AddRow(&bannerRow);
        bar.SetRightAligned(&bannerRow);
        frame.RecalcLayout();
        win::RECT spacer{};
        bannerRow.GetTabRect(spacer, CTabRowBase::kByCommand, 32629);
        banner.SetWindowPos(nullptr, spacer.left, spacer.top, 0, 0,
                            win::SWP_NOSIZE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
        banner.SetFrame(3);
        bar.RedrawWindow(nullptr, nullptr,
                         win::RDW_INVALIDATE | win::RDW_ERASE | win::RDW_UPDATENOW | win::RDW_ALLCHILDREN);
        EXPECT_TRUE(MatchesReference(ScreenRectOf(bar), "row-bar-with-banner"));
    });
}

// The chat window's status bar: two panes, the second holding the level meter at 50.
TEST_F(StripPicturesTest, StatusBarWithTheLevelMeterAtHalf)
{
    InFrame([&](StripOwnerFrame& frame) {
        frame.MoveWindow(0, 0, 500, 200);
        CScrollStatusBar bar(app);
        ASSERT_TRUE(bar.Create(&frame));
        static const win::UINT kTwoPanes[] = {win::ID_SEPARATOR, win::ID_SEPARATOR};
        ASSERT_TRUE(bar.SetIndicators(kTwoPanes, 2));
        frame.RecalcLayout();
        CRect client;
        frame.GetClientRect(&client);
        const int w = client.Width();
        bar.SetPaneInfo(0, win::ID_SEPARATOR, win::SBPS_NOBORDERS, w - 240);
        bar.SetPaneInfo(1, win::ID_SEPARATOR, win::SBPS_STRETCH, 0);
        CLevelMeter meter(&bar, app);
        ASSERT_TRUE(meter.Create());
        meter.SetWindowPos(nullptr, (w - 240) + (240 - 200) / 2, 5, 200, 10,
                           win::SWP_NOZORDER | win::SWP_NOACTIVATE);
        bar.SetText("Welcome to the community", TRUE, "");
        meter.SetValue(50);
        bar.RedrawWindow(nullptr, nullptr,
                         win::RDW_INVALIDATE | win::RDW_ERASE | win::RDW_UPDATENOW | win::RDW_ALLCHILDREN);
        EXPECT_TRUE(MatchesReference(ScreenRectOf(bar), "status-bar-meter"));
    });
}

} // namespace
} // namespace strips
