// The buddy list on screen, headless: its rows' colours, fonts and icon halves, the inverted
// current row, the sunken border, and the mouse as the presenter injects it.

#include "buddylist/list/CBuddyListView.h"

#include "platform/framework/CFrameWnd.h"
#include "platform/present/HeadlessPresenter.h"
#include "tests/buddylist/TestBitmap.h"
#include "tests/buddylist/list/RecordingListOwner.h"
#include "tests/platform/framework/FrameworkTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// Two clearly different colours, so that a single pixel tells which half of the icon was drawn.
constexpr win::COLORREF kClosedHalf = win::RGB(200, 0, 0), kOpenHalf = win::RGB(0, 150, 0);

// 16 x 16: the closed half at the left, the open half at the right.
std::string ExpandIconBmp()
{
    return kestotest::Bmp24(16, 16, [](int x, int) { return x < 8 ? kClosedHalf : kOpenHalf; });
}

// Reads one pixel in the window's client coordinates and gives the device context back. The mask
// keeps the three colour bytes, which is why system colours are masked too before they are
// compared.
win::COLORREF PixelOf(const win::CWnd& wnd, int x, int y)
{
    win::HDC dc = win::GetDC(wnd.m_hWnd);
    const win::COLORREF c = win::GetPixel(dc, x, y);
    win::ReleaseDC(wnd.m_hWnd, dc);
    return c & 0xFFFFFF;
}

// Turns a client point into a screen point, the form in which the injected mouse input takes its
// positions.
win::POINT Screen(const win::CWnd& wnd, int x, int y)
{
    win::POINT p{x, y};
    wnd.ClientToScreen(&p);
    return p;
}

// Friends (open): Ann (online), Bob; Work (closed): Dan. The list is 200 x 150 at (10, 10).
struct Scene
{
    // Work is closed, so Dan has a node but no row: the list starts with four rows, Friends 0, Ann
    // 1, Bob 2 and Work 3.
    Scene()
    {
        friends = Add(root, "Friends", true, true);
        ann = Add(*friends, "Ann", false, false);
        bob = Add(*friends, "Bob", false, false);
        work = Add(root, "Work", true, false);
        dan = Add(*work, "Dan", false, false);
        ann->SetOnline(true);
    }
    static CBuddyNode* Add(CBuddyNode& parent, const std::string& name, bool group, bool open)
    {
        auto node = std::make_unique<CBuddyNode>(name, name, group, open);
        CBuddyNode* raw = node.get();
        return parent.AddChild(node) ? raw : nullptr;
    }

    CBuddyNode root;
    CBuddyNode *friends, *ann, *bob, *work, *dan;
};

class BuddyListView : public win::fwtest::FrameworkTest
{
protected:
    // Builds the frame, the list and its scene on a separate test thread, runs the body there and
    // takes it all down again. A failed ASSERT in here leaves just the lambda, so the body is then
    // not run on a half-made window.
    void OnScreen(const std::function<void(win::CFrameWnd&, CBuddyListView&, RecordingOwner&, Scene&)>& body)
    {
        win::test::RunOnThread([&] {
            win::test::TempFolder folder("zxbuddyview");
            // The bitmap gets the number 278, which LoadBitmaps asks for below; the resources have
            // to be in place before that and stay so while the view lives.
            win::fwtest::ResourceScope resources(win::fwtest::CompileModule(
                "bitmap 278 \"" + folder.write("expand.bmp", ExpandIconBmp()) + "\"\n"));
            auto* frame = new win::CFrameWnd;
            ASSERT_TRUE(frame->Create(nullptr, "List", win::WS_OVERLAPPEDWINDOW | win::WS_VISIBLE,
                                      win::CRect(0, 0, 400, 300)));
            // The handle is kept because the frame object may be gone after the body: a frame
            // window deletes itself once its window is destroyed. The handle can still be asked
            // about at the end.
            const win::HWND h = frame->m_hWnd;
            {
                // The order matters in both directions: the view is built from the owner and shows
                // nodes of the scene, so it is declared last and destroyed first. The inner block
                // ends its life before the frame window is destroyed.
                RecordingOwner owner;
                Scene scene;
                CBuddyListView view(owner);
                ASSERT_TRUE(view.Create(frame, 1025, 0));
                view.List().LoadBitmaps(278);
                view.MoveWindow(10, 10, 200, 150);
                scene.root.ForEachNode([&](CBuddyNode& n) { view.AddItem(n, false, false); });
                view.Rebuild();
                // Lets the pending paint messages run; pixels read before that would not show the
                // rows yet.
                win::test::PumpPending();
                body(*frame, view, owner, scene);
            }
            if (win::IsWindow(h))
                win::DestroyWindow(h);
        });
    }

    // The colours met along the middle line of a row, left to right from x.
    static std::vector<win::COLORREF> RowColours(CBuddyListView& view, int row, int fromX = 0)
    {
        // Collects every pixel from fromX to the row's right end over its full height, column by
        // column, so a thin stroke of a letter is found wherever it lies.
        const win::CRect r = view.List().RowRect(row);
        std::vector<win::COLORREF> colours;
        for (int x = std::max(int(r.left), fromX); x < r.right; ++x)
            for (int y = r.top; y < r.bottom; ++y)
                colours.push_back(PixelOf(view.List(), x, y));
        return colours;
    }
    static bool Has(const std::vector<win::COLORREF>& colours, win::COLORREF c)
    {
        return std::find(colours.begin(), colours.end(), c) != colours.end();
    }
    // The rightmost column of the row where a pixel differs from the far right one.
    static int TextRight(CBuddyListView& view, int row)
    {
        const win::CRect r = view.List().RowRect(row);
        // Takes the pixel near the row's top right corner as background, so the measure holds only
        // for names that end before it. The search goes from right to left and stops at the first
        // column with another colour; an empty row gives -1.
        const win::COLORREF background = PixelOf(view.List(), r.right - 2, r.top + 1);
        for (int x = r.right - 2; x > r.left; --x)
            for (int y = r.top; y < r.bottom; ++y)
                if (PixelOf(view.List(), x, y) != background)
                    return x;
        return -1;
    }
};

TEST_F(BuddyListView, RowsShowPresenceByColourAndTheIconHalvesByOpenState)
{
    OnScreen([&](win::CFrameWnd&, CBuddyListView& view, RecordingOwner&, Scene&) {
        ASSERT_EQ(view.GetItemCount(), 4); // Friends, Ann, Bob, Work
        EXPECT_EQ(view.List().GetRowHeight(), 15);
        EXPECT_EQ(view.List().GetMargin(), 5);
        // Samples one point, x = 5 + 3 = 8 and three pixels above the row's bottom. Which bitmap
        // half is drawn there depends on the open state: the open half for Friends, the closed one
        // for Work.
        auto iconPixel = [&](int row) {
            const win::CRect r = view.List().RowRect(row);
            return PixelOf(view.List(), view.List().GetMargin() + 3, r.bottom - 3);
        };
        EXPECT_EQ(iconPixel(0), kOpenHalf);
        EXPECT_EQ(iconPixel(3), kClosedHalf);
        EXPECT_NE(iconPixel(1), kOpenHalf) << "persons have no icon";

        // Online Ann has the online colour, while offline Bob is drawn in black. The group row
        // must not take the colour from its online person.
        const auto ann = RowColours(view, 1), bob = RowColours(view, 2), friends = RowColours(view, 0);
        EXPECT_TRUE(Has(ann, CBuddyListView::kOnlineText));
        EXPECT_FALSE(Has(bob, CBuddyListView::kOnlineText));
        EXPECT_TRUE(Has(bob, win::RGB(0, 0, 0)));
        EXPECT_FALSE(Has(friends, CBuddyListView::kOnlineText));
    });
}

TEST_F(BuddyListView, TheCurrentAndMarkedRowsShowInTheSystemsHighlight)
{
    OnScreen([&](win::CFrameWnd&, CBuddyListView& view, RecordingOwner&, Scene&) {
        const win::COLORREF highlight = win::GetSysColor(win::COLOR_HIGHLIGHT) & 0xFFFFFF;
        const win::COLORREF highlightText = win::GetSysColor(win::COLOR_HIGHLIGHTTEXT) & 0xFFFFFF;
        // The second call marks both rows, since Ctrl also marks the row that was current. Both
        // must then look the same, whichever is current.
        view.SetCurSel(1, false); // Ann, online
        view.ToggleMark(2);       // Bob current, Ann marked
        win::test::PumpPending();
        const win::CRect annRow = view.List().RowRect(1), bobRow = view.List().RowRect(2);
        for (const int row : {1, 2}) {
            SCOPED_TRACE(row);
            const win::CRect r = view.List().RowRect(row);
            // Starts right of the icon so that just the name and its bar are examined. Ann loses
            // her online colour while highlighted.
            const auto colours = RowColours(view, row, view.List().GetIconRight());
            EXPECT_TRUE(Has(colours, highlightText));
            EXPECT_FALSE(Has(colours, CBuddyListView::kOnlineText));
            EXPECT_FALSE(Has(colours, win::RGB(255, 0, 255) & 0xFFFFFF)) << "nothing inverted";
            EXPECT_EQ(PixelOf(view.List(), r.right - 2, r.top + 1), highlight) << "the bar runs to the row's end";
            EXPECT_EQ(PixelOf(view.List(), r.left + 1, r.top + 1), win::RGB(255, 255, 255))
                << "left of the name the row stays white";
        }

        // A plain selection removes both marks, so Bob's row has to be painted again in its normal
        // colours although the call names Ann's row.
        view.SetCurSel(1, false);
        win::test::PumpPending();
        EXPECT_EQ(PixelOf(view.List(), bobRow.right - 2, bobRow.top + 1), win::RGB(255, 255, 255))
            << "Bob plain again";
        EXPECT_TRUE(Has(RowColours(view, 2), win::RGB(0, 0, 0)));
        EXPECT_EQ(PixelOf(view.List(), annRow.right - 2, annRow.top + 1), highlight);
    });
}

// Both rows carry the same text, so a difference in their right edges comes from the font alone.
TEST_F(BuddyListView, OnlinePersonsAreBoldOnlyWhileEveryoneIsShown)
{
    OnScreen([&](win::CFrameWnd&, CBuddyListView& view, RecordingOwner& owner, Scene& scene) {
        scene.bob->SetName("Ann"); // the same text, offline: never bold
        // The name was changed on the node directly; this asks for the repaint that the measuring
        // needs.
        view.Invalidate();
        win::test::PumpPending();
        const int boldRight = TextRight(view, 1), plainRight = TextRight(view, 2);
        EXPECT_GT(boldRight, plainRight);
        owner.showAll = false;
        // Bob must be online before the rebuild, otherwise he would have no row and row 2 would be
        // Work.
        scene.bob->SetOnline(true);
        view.Rebuild();
        win::test::PumpPending();
        // Both are online and everyone is no longer shown, so both use the plain font: equal
        // widths, and Ann narrower than before.
        EXPECT_EQ(TextRight(view, 1), TextRight(view, 2));
        EXPECT_LT(TextRight(view, 1), boldRight);
    });
}

// The border is two pixels wide. At the left and top a shadow line lies outside a black one, and
// at the right and bottom the outermost line is white. The list window fills what remains, 2
// pixels in on each side.
TEST_F(BuddyListView, TheBorderIsSunken)
{
    OnScreen([&](win::CFrameWnd&, CBuddyListView& view, RecordingOwner&, Scene&) {
        win::CRect c;
        view.GetClientRect(&c);
        struct Case
        {
            int x, y;
            win::COLORREF colour;
        };
        // The points sit at 40 along each edge, away from the corners where two edges meet. The
        // client rectangle's right and bottom are exclusive, hence the - 1.
        const Case cases[] = {
            {0, 40, win::GetSysColor(win::COLOR_BTNSHADOW) & 0xFFFFFF},
            {40, 0, win::GetSysColor(win::COLOR_BTNSHADOW) & 0xFFFFFF},
            {1, 40, win::RGB(0, 0, 0)},
            {40, 1, win::RGB(0, 0, 0)},
            {int(c.right) - 1, 40, win::RGB(255, 255, 255)},
            {40, int(c.bottom) - 1, win::RGB(255, 255, 255)},
        };
        for (const auto& k : cases)
            EXPECT_EQ(PixelOf(view, k.x, k.y), k.colour) << k.x << "," << k.y;
        win::CRect list;
        view.List().GetWindowRect(&list);
        view.ScreenToClient(&list);
        EXPECT_EQ(list, win::CRect(2, 2, c.right - 2, c.bottom - 2));
    });
}

TEST_F(BuddyListView, InjectedClicksOpenGroupsDragPersonsAndDoubleClick)
{
    OnScreen([&](win::CFrameWnd&, CBuddyListView& view, RecordingOwner& owner, Scene& scene) {
        using win::present::HeadlessPresenter;
        // Computes the point afresh on each call, because rows move when a group opens.
        auto rowPoint = [&](int row, int x) {
            const win::CRect r = view.List().RowRect(row);
            return Screen(view.List(), x, (r.top + r.bottom) / 2);
        };
        // The click lands 2 pixels right of the margin, on the icon of Work. Opening it adds Dan
        // as row 4, and the group becomes current.
        HeadlessPresenter::Click(rowPoint(3, view.List().GetMargin() + 2)); // Work's icon
        win::test::PumpPending();
        EXPECT_TRUE(scene.work->IsOpen());
        ASSERT_EQ(view.GetItemCount(), 5);
        EXPECT_EQ(view.GetCurSel(), 3);

        // Moves the test clock past the double-click time so that the next press is not taken as
        // the second half of a double click.
        win::clock::Advance(win::GetDoubleClickTime() + 1);
        // The owner has no move callback here: it records the request and the nodes stay put, so
        // Bob is still at row 2 for the double click further down.
        HeadlessPresenter::Drag(rowPoint(2, 60), rowPoint(4, 70)); // Bob onto Dan
        win::test::PumpPending();
        ASSERT_FALSE(owner.calls.empty());
        EXPECT_EQ(owner.calls.back(), "MovePerson Bob Dan");

        win::clock::Advance(win::GetDoubleClickTime() + 1);
        owner.calls.clear();
        HeadlessPresenter::DoubleClick(rowPoint(2, 60));
        win::test::PumpPending();
        EXPECT_EQ(owner.calls.back(), "ShowNotOnline Bob");
        // Ends at x = 300 in a view 200 wide. No result is compared; what it calls is cleared
        // before the text drops.
        HeadlessPresenter::Drag(rowPoint(1, 60), Screen(view, 300, 40)); // outside the list
        win::test::PumpPending();

        owner.calls.clear();
        // Both drops are accepted by the window, but just the one with "to:" leads to a call.
        EXPECT_TRUE(HeadlessPresenter::DropText(rowPoint(0, 60), "hello to:Ann"));
        EXPECT_TRUE(HeadlessPresenter::DropText(rowPoint(0, 60), "no address"));
        win::test::PumpPending();
        EXPECT_EQ(owner.calls, std::vector<std::string>{"AddDroppedPerson Ann"});
    });
}

} // namespace
