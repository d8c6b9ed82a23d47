// The occupant window base on the virtual clock with input through the headless presenter: the
// name bubble on rest, the drag with its outline, cursors and drop, the context menu's life cycle
// with deferred deletion, and blinking.

#include "client/room/occupants/CZxWnd.h"
#include "platform/framework/CMenu.h"
#include "platform/present/Compositor.h"
#include "resources/ZxRes.h"
#include "tests/client/room/FakeOccupantSite.h"
#include "tests/client/room/StripsTestSupport.h"
#include "tests/platform/user/wm/WmTestSupport.h"
#include "widgets/CNameBubble.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

using strips::StripOwnerFrame;
using win::CPoint;
using win::CRect;

constexpr win::UINT kTestMenu = 900;
constexpr win::UINT kTestCommand = 901;

// Four cursors of the framework's art stand in for the drop cursors, each a different picture.
std::string CursorsScript()
{
    std::string script;
    const char* files[] = {"magnify", "small_arrows", "split_rows", "split_columns"};
    const int ids[] = {260, 261, 262, 442};
    for (int i = 0; i < 4; ++i)
        script += "cursor " + std::to_string(ids[i]) + " \"" ZX_SOURCE_DIR "/platform/framework/art/" +
                  files[i] + ".cur\"\n";
    return script;
}

std::string MenuScript()
{
    return "menu " + std::to_string(kTestMenu) + "\n    popup \"Occupant\"\n        item " +
           std::to_string(kTestCommand) + " \"&Wave\"\n    end\nend\n";
}

using roomtest::FakeOccupantSite;

// An occupant that records what the base asks of it. Drops are answered by dropKind: a kind of
// 0 to 3 (or any other number, shown with the arrow) accepts, nullopt refuses.
class TestOccupant : public CZxWnd
{
public:
    TestOccupant(IOccupantSite& site, IRoomApp& app) : CZxWnd(site, app) {}

    std::function<std::optional<int>(CPoint)> dropKind = [](CPoint) { return std::optional<int>(0); };
    bool performAnswer = true;
    std::vector<CPoint> dropPointsAsked;
    std::vector<CPoint> performed;
    std::vector<bool> highlights;
    std::vector<win::COLORREF> highlightColours;
    int draws = 0;
    bool myself = false;
    std::optional<CPoint> menuAt;
    std::function<void(TestOccupant&)> whileMenuOpen;
    std::vector<win::UINT> commands;
    bool* deleted = nullptr;

    ~TestOccupant() override
    {
        if (deleted)
            *deleted = true;
    }
    std::string GetName() override { return "Alice"; }
    bool IsMyselfWnd() override { return myself; }
    void Draw(win::CDC*, const win::RECT&) override { ++draws; }
    void DrawHighlight(win::CDC*, const win::RECT&, bool on, win::COLORREF colour) override
    {
        highlights.push_back(on);
        highlightColours.push_back(colour);
    }
    bool IsDropPoint(int x, int y, int& kind) override
    {
        dropPointsAsked.emplace_back(x, y);
        const std::optional<int> answer = dropKind(CPoint(x, y));
        if (answer)
            kind = *answer;
        return answer.has_value();
    }
    bool PerformDrop(int x, int y) override
    {
        performed.emplace_back(x, y);
        return performAnswer;
    }
    void PrepareMenu(win::CMenu* menu, int x, int y) override
    {
        menuAt = CPoint(x, y);
        EXPECT_EQ(menu->GetMenuItemID(0), kTestCommand);
    }
    win::BOOL OnCommand(win::WPARAM wParam, win::LPARAM) override
    {
        commands.push_back(win::LOWORD(wParam));
        return TRUE;
    }
    void OnEnterIdle(win::UINT, win::CWnd*) override
    {
        if (!openMenu)
            return;
        if (whileMenuOpen)
            whileMenuOpen(*this);
        else
            win::EndMenu();
    }
};

class OccupantTest : public strips::StripsTest
{
protected:
    // A plain child window of the frame, standing for the place's view.
    static win::CWnd* MakeView(StripOwnerFrame& frame)
    {
        auto* view = new win::CWnd;
        static const win::LPCSTR cls =
            win::AfxRegisterWndClass(0, win::LoadCursor(nullptr, win::IDC_ARROW),
                                     static_cast<win::HBRUSH>(win::GetStockObject(win::WHITE_BRUSH)));
        EXPECT_TRUE(view->CreateEx(0, cls, "", win::WS_CHILD | win::WS_VISIBLE | win::WS_CLIPCHILDREN, 10, 10,
                                   600, 240, frame.m_hWnd, nullptr));
        return view;
    }

    // An occupant of 40 x 50 at (x, y) in the parent.
    TestOccupant* MakeOccupant(win::CWnd& parent, int x = 100, int y = 60)
    {
        auto* occupant = new TestOccupant(site, app);
        static const win::LPCSTR cls =
            win::AfxRegisterWndClass(0, win::LoadCursor(nullptr, win::IDC_ARROW),
                                     static_cast<win::HBRUSH>(win::GetStockObject(win::LTGRAY_BRUSH)));
        EXPECT_TRUE(occupant->CreateEx(0, cls, "", win::WS_CHILD | win::WS_VISIBLE, x, y, 40, 50,
                                       parent.m_hWnd, nullptr));
        return occupant;
    }

    // The frame with a view and an occupant in it, the site knowing both; the occupant is
    // destroyed afterwards unless the body did.
    void WithOccupant(const std::function<void(TestOccupant&, win::CWnd& view, StripOwnerFrame&)>& body,
                      const std::string& script = CursorsScript() + MenuScript())
    {
        InFrame(
            [&](StripOwnerFrame& frame) {
                std::unique_ptr<win::CWnd> view(MakeView(frame));
                site.view = view.get();
                site.chat = &frame;
                occupantDeleted = false;
                TestOccupant* occupant = MakeOccupant(*view);
                occupant->deleted = &occupantDeleted;
                win::test::PumpPending();
                body(*occupant, *view, frame);
                if (!occupantDeleted)
                    occupant->Destroy();
                site.view = site.chat = nullptr;
            },
            script);
    }

    FakeOccupantSite site;
    bool occupantDeleted = false;
};

std::shared_ptr<win::gdi::Surface> Screen()
{
    return win::present::ComposeScreen();
}

bool SameScreen(const win::gdi::Surface& a, const win::gdi::Surface& b, std::string& why)
{
    return win::test::SameSurface(a, b, why);
}

// Some pixel of the rectangle's 3-pixel border differs between the two screens.
bool OutlineShows(const win::gdi::Surface& before, const win::gdi::Surface& now, const CRect& r)
{
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const bool border = x < r.left + 3 || x >= r.right - 3 || y < r.top + 3 || y >= r.bottom - 3;
            if (border && before.contains(x, y) &&
                (before.pixel(x, y) & 0xFFFFFF) != (now.pixel(x, y) & 0xFFFFFF))
                return true;
        }
    return false;
}

win::HCURSOR ResourceCursor(int id)
{
    return win::LoadCursor(win::GetCurrentResourceModule(), win::MAKEINTRESOURCE(id));
}

// Whether the desktop's update lock is free: another window can take it.
bool UpdateLockFree(win::CWnd& wnd)
{
    if (!win::LockWindowUpdate(wnd.m_hWnd))
        return false;
    win::LockWindowUpdate(nullptr);
    return true;
}

// ---- Name bubble -------------------------------------------------------------------------------

// Resting on the window shows its name at its left and bottom after the bubble's delay, also with
// the own avatar outside the room; leaving the window hides the bubble and lets the capture go.
TEST_F(OccupantTest, RestShowsTheNameAndLeavingHidesIt)
{
    site.placed = false;
    WithOccupant([&](TestOccupant& occupant, win::CWnd&, StripOwnerFrame& frame) {
        CNameBubble bubble;
        ASSERT_TRUE(bubble.Create(&frame));
        app.bubble = &bubble;
        strips::MoveOver(occupant, 10, 10);
        EXPECT_TRUE(occupant.bubbleShown);
        EXPECT_EQ(win::GetCapture(), occupant.m_hWnd);
        strips::AdvanceAndPump(CNameBubble::kPlaceDelay + CNameBubble::kShowDelay);
        ASSERT_TRUE(bubble.IsWindowVisible());
        const CRect at = strips::ScreenRectOf(occupant);
        EXPECT_EQ(strips::ScreenRectOf(bubble).TopLeft(), CPoint(at.left, at.bottom));
        EXPECT_EQ(bubble.GetWindowText(), "Alice");
        EXPECT_EQ(bubble.value, -1);

        strips::MoveOver(occupant, 20, 30); // still on it: nothing changes
        EXPECT_TRUE(bubble.IsWindowVisible());
        strips::MoveOver(occupant, 60, 30); // beside it
        EXPECT_FALSE(bubble.IsWindowVisible());
        EXPECT_FALSE(occupant.bubbleShown);
        EXPECT_EQ(win::GetCapture(), nullptr);
        EXPECT_FALSE(bubble.shownBefore);
    });
}

// ---- Drag --------------------------------------------------------------------------------------

// A press starts a drag only on a draggable window while the own avatar is placed; the press first
// ends a bubble that was showing.
TEST_F(OccupantTest, DragStartsOnlyOnADraggableWindowWhileTheAvatarIsPlaced)
{
    struct Case
    {
        bool placed, draggable, drags;
    };
    for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        site.placed = c.placed;
        WithOccupant([&](TestOccupant& occupant, win::CWnd&, StripOwnerFrame&) {
            occupant.SetDraggable(c.draggable);
            strips::MoveOver(occupant, 10, 10);
            ASSERT_TRUE(occupant.bubbleShown);
            strips::PressLeft(occupant, 10, 10);
            EXPECT_FALSE(occupant.bubbleShown);
            EXPECT_EQ(occupant.tracker->IsDragging(), c.drags) << c.placed << c.draggable;
            EXPECT_EQ(win::GetCapture() == occupant.m_hWnd, c.drags);
            strips::MoveOver(occupant, 80, 90);
            strips::ReleaseLeft(occupant, 80, 90);
            EXPECT_EQ(occupant.performed.size(), c.drags ? 1u : 0u);
        });
    }
}

// A press and release that moves under 3 pixels on both axes draws no outline, but the release
// still asks for the drop at its point and performs it; the pointer then goes to the same spot of
// the window at its new place. A refused drop moves nothing.
TEST_F(OccupantTest, ShortMoveDrawsNoOutlineButStillDrops)
{
    for (const bool accepted : {true, false}) {
        WithOccupant([&](TestOccupant& occupant, win::CWnd&, StripOwnerFrame&) {
            occupant.SetDraggable(true);
            if (!accepted)
                occupant.dropKind = [](CPoint) { return std::optional<int>(); };
            const auto before = Screen();
            strips::PressLeft(occupant, 10, 10);
            strips::MoveOver(occupant, 12, 8);
            EXPECT_TRUE(occupant.tracker->notMoved);
            std::string why;
            EXPECT_TRUE(SameScreen(*before, *Screen(), why)) << why;
            EXPECT_TRUE(occupant.dropPointsAsked.empty());

            const win::POINT release = strips::ScreenPoint(occupant, 12, 8);
            strips::ReleaseLeft(occupant, 12, 8);
            ASSERT_EQ(occupant.dropPointsAsked, std::vector<CPoint>{CPoint(release)});
            win::POINT pointer;
            win::GetCursorPos(&pointer);
            if (accepted) {
                EXPECT_EQ(occupant.performed, std::vector<CPoint>{CPoint(release)});
                EXPECT_EQ(CPoint(pointer), CPoint(release.x + 10, release.y + 10));
            } else {
                EXPECT_TRUE(occupant.performed.empty());
                EXPECT_EQ(CPoint(pointer), CPoint(release));
            }
            EXPECT_TRUE(SameScreen(*before, *Screen(), why)) << why;
        });
    }
}

// Over a refused point the "no" cursor shows and no outline; over an accepted one the outline of
// the window's size at the pointer and the cursor of the drop kind. A kind outside 0 to 3 shows
// the arrow, and so does a kind whose cursor the resources lack.
TEST_F(OccupantTest, CursorsAndOutlineFollowTheDropRules)
{
    for (const bool withCursors : {true, false}) {
        WithOccupant(
            [&](TestOccupant& occupant, win::CWnd&, StripOwnerFrame&) {
                occupant.SetDraggable(true);
                const win::HCURSOR no = win::LoadCursor(nullptr, win::IDC_NO);
                const win::HCURSOR arrow = win::LoadCursor(nullptr, win::IDC_ARROW);
                struct Case
                {
                    std::optional<int> kind;
                    int cursorId; // 0: the system cursor of the case
                };
                const Case cases[] = {{std::nullopt, 0}, {0, 262}, {1, 261},          {2, 260},
                                      {3, 442},          {7, 0},   {std::nullopt, 0}, {2, 260}};
                std::vector<win::HCURSOR> kindCursors;
                const auto before = Screen();
                strips::PressLeft(occupant, 5, 5);
                int step = 0;
                for (const Case& c : cases) {
                    occupant.dropKind = [&c](CPoint) { return c.kind; };
                    const int x = 60 + 25 * step++, y = 90;
                    strips::MoveOver(occupant, x, y);
                    const win::POINT at = strips::ScreenPoint(occupant, x, y);
                    const auto now = Screen();
                    std::string why;
                    if (!c.kind) {
                        EXPECT_EQ(win::GetCursor(), no) << step;
                        EXPECT_FALSE(occupant.tracker->outline) << step;
                        EXPECT_TRUE(SameScreen(*before, *now, why)) << step << " " << why;
                        continue;
                    }
                    const CRect expected(at.x, at.y, at.x + 40, at.y + 50);
                    EXPECT_EQ(occupant.tracker->outline, std::optional<CRect>(expected)) << step;
                    EXPECT_TRUE(OutlineShows(*before, *now, expected)) << step;
                    const win::HCURSOR wanted =
                        c.cursorId && withCursors ? ResourceCursor(c.cursorId) : arrow;
                    ASSERT_NE(wanted, nullptr);
                    EXPECT_EQ(win::GetCursor(), wanted) << step;
                    if (c.cursorId && withCursors)
                        kindCursors.push_back(wanted);
                }
                strips::ReleaseLeft(occupant, 5, 5);
                if (withCursors) {
                    std::sort(kindCursors.begin(), kindCursors.end());
                    kindCursors.erase(std::unique(kindCursors.begin(), kindCursors.end()), kindCursors.end());
                    EXPECT_EQ(kindCursors.size(), 4u) << "every drop kind has a cursor of its own";
                }
            },
            withCursors ? CursorsScript() : std::string());
    }
}

// The screen context's drawing as it is now.
std::vector<uint32_t> OverlayPixels()
{
    const auto overlay = win::wm::ScreenOverlay();
    std::vector<uint32_t> pixels;
    for (int y = 0; y < overlay->height(); ++y)
        for (int x = 0; x < overlay->width(); ++x)
            pixels.push_back(overlay->pixel(x, y));
    return pixels;
}

// However the drag ends (release, cancel mode, focus loss, the window's destruction, its
// parent's), the screen's pixels are as they were, the capture and the desktop's
// update lock are free and the arrow shows.
TEST_F(OccupantTest, EveryWayOutOfADragRestoresTheScreen)
{
    enum class Way
    {
        Release,
        CancelMode,
        FocusLoss,
        Destroy,
        ParentGone, // the window goes with its parent; its object stays until Destroy
    };
    for (const Way way : {Way::Release, Way::CancelMode, Way::FocusLoss, Way::Destroy, Way::ParentGone}) {
        WithOccupant([&](TestOccupant& occupant, win::CWnd& view, StripOwnerFrame& frame) {
            occupant.SetDraggable(true);
            occupant.performAnswer = false;
            const auto before = Screen();
            const std::vector<uint32_t> overlayBefore = OverlayPixels();
            strips::PressLeft(occupant, 5, 5);
            EXPECT_FALSE(UpdateLockFree(frame)) << "desktop updates are held during the drag";
            strips::MoveOver(occupant, 100, 100);
            strips::MoveOver(occupant, 130, 90); // one outline erased, the next drawn
            std::string why;
            ASSERT_FALSE(SameScreen(*before, *Screen(), why));
            switch (way) {
            case Way::Release:
                strips::ReleaseLeft(occupant, 130, 90);
                break;
            case Way::CancelMode:
                occupant.SendMessage(win::WM_CANCELMODE);
                break;
            case Way::FocusLoss:
                frame.SetFocus();
                break;
            case Way::Destroy:
                occupant.Destroy();
                break;
            case Way::ParentGone:
                view.DestroyWindow();
                strips::MoveOver(frame, 200, 100);
                strips::ReleaseLeft(frame, 200, 100);
                EXPECT_FALSE(occupant.tracker->IsDragging());
                break;
            }
            win::test::PumpPending();
            EXPECT_TRUE(OverlayPixels() == overlayBefore) << int(way);
            if (way != Way::Destroy && way != Way::ParentGone) { // windows went from the screen
                EXPECT_TRUE(SameScreen(*before, *Screen(), why)) << int(way) << " " << why;
            }
            EXPECT_EQ(win::GetCapture(), nullptr) << int(way);
            EXPECT_TRUE(UpdateLockFree(frame)) << int(way);
            EXPECT_EQ(win::GetCursor(), win::LoadCursor(nullptr, win::IDC_ARROW)) << int(way);
        });
    }
}

// The tour leader's own avatar drags the outline of its parent, the tour's window; another
// window, or the own avatar of a member who leads nothing, drags its own.
TEST_F(OccupantTest, TourLeaderDragsTheWholeTour)
{
    struct Case
    {
        bool myself, leads, wholeTour;
    };
    for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        site.leadsTour = c.leads;
        WithOccupant([&](TestOccupant& occupant, win::CWnd& view, StripOwnerFrame&) {
            occupant.myself = c.myself;
            occupant.SetDraggable(true);
            strips::PressLeft(occupant, 5, 5);
            const CRect expected = strips::ScreenRectOf(c.wholeTour ? view : occupant);
            EXPECT_EQ(occupant.tracker->dragRect, expected) << c.myself << c.leads;
            strips::ReleaseLeft(occupant, 5, 5);
        });
    }
    site.leadsTour = false;
}

// ---- Context menu ------------------------------------------------------------------------------

// The right button opens the first popup of the window's menu at the pressed point (in screen
// coordinates) while the own avatar is placed, and the chosen item comes back to the window as a
// command; without the own avatar, or without a menu that loads, nothing opens.
TEST_F(OccupantTest, ContextMenuOpensOnlyWhenItCan)
{
    struct Case
    {
        bool placed;
        win::UINT menuId;
        bool opens;
    };
    for (const Case c : {Case{true, kTestMenu, true}, Case{false, kTestMenu, false}, Case{true, 0, false},
                         Case{true, 950, false}}) {
        site.placed = c.placed;
        WithOccupant([&](TestOccupant& occupant, win::CWnd&, StripOwnerFrame&) {
            occupant.menuId = c.menuId;
            bool chosen = false;
            occupant.whileMenuOpen = [&chosen](TestOccupant&) {
                if (std::exchange(chosen, true))
                    return;
                win::test::Key(win::VK_DOWN);
                win::test::Key(win::VK_RETURN);
            };
            const win::POINT at = strips::ScreenPoint(occupant, 12, 7);
            win::wm::InjectMouseMove(at);
            win::wm::InjectMouseButton(win::wm::MouseButton::Right, true, at);
            win::wm::InjectMouseButton(win::wm::MouseButton::Right, false, at);
            win::test::PumpPending();
            EXPECT_EQ(occupant.menuAt.has_value(), c.opens) << c.placed << " " << c.menuId;
            win::test::PumpPending();
            if (c.opens) {
                EXPECT_EQ(*occupant.menuAt, CPoint(at));
                EXPECT_EQ(occupant.commands, std::vector<win::UINT>{kTestCommand});
            } else {
                EXPECT_TRUE(occupant.commands.empty());
            }
            EXPECT_EQ(occupant.openMenu, nullptr);
        });
    }
}

// Destroy while the menu is open keeps the window, moved to the chat window, until the menu
// closes, and then deletes it; DetachWhileMenuOpen lets the window outlive its parent, and a
// Destroy after the menu deletes it at once.
TEST_F(OccupantTest, DestroyWhileTheMenuIsOpenWaitsForTheMenu)
{
    for (const bool destroyInMenu : {true, false}) {
        WithOccupant([&](TestOccupant& occupant, win::CWnd& view, StripOwnerFrame& frame) {
            occupant.menuId = kTestMenu;
            const bool& deleted = occupantDeleted;
            const win::HWND handle = occupant.m_hWnd;
            bool aliveWhileOpen = false, acted = false;
            occupant.whileMenuOpen = [&](TestOccupant& o) {
                if (std::exchange(acted, true))
                    return;
                if (destroyInMenu) {
                    o.Destroy();
                    aliveWhileOpen = !deleted && win::IsWindow(handle) && o.destroyPending;
                    EXPECT_EQ(win::GetParent(handle), frame.m_hWnd);
                } else {
                    o.DetachWhileMenuOpen();
                    view.DestroyWindow();
                    aliveWhileOpen = !deleted && win::IsWindow(handle);
                    win::EndMenu();
                }
            };
            const win::POINT at = strips::ScreenPoint(occupant, 12, 7);
            win::wm::InjectMouseMove(at);
            win::wm::InjectMouseButton(win::wm::MouseButton::Right, true, at);
            win::test::PumpPending();
            EXPECT_TRUE(aliveWhileOpen);
            if (destroyInMenu) {
                EXPECT_TRUE(deleted);
                EXPECT_FALSE(win::IsWindow(handle));
            } else {
                EXPECT_FALSE(deleted);
                EXPECT_EQ(win::GetParent(handle), frame.m_hWnd);
                occupant.Destroy();
                EXPECT_TRUE(deleted);
                EXPECT_FALSE(win::IsWindow(handle));
            }
            win::wm::InjectMouseButton(win::wm::MouseButton::Right, false, at);
            win::test::PumpPending();
        });
    }
}

// ---- Blinking ----------------------------------------------------------------------------------

// StartBlink (3) draws on, off, on, off, on in the edition's colour 2, one per period, then
// repaints once; a second start restarts the count with one timer only.
TEST_F(OccupantTest, BlinkDrawsOnAndOffThenRepaints)
{
    WithOccupant([&](TestOccupant& occupant, win::CWnd&, StripOwnerFrame&) {
        occupant.draws = 0;
        occupant.StartBlink(3, 100);
        strips::AdvanceAndPump(250);
        EXPECT_EQ(occupant.highlights, (std::vector<bool>{true, false}));
        occupant.StartBlink(3, 100);
        occupant.highlights.clear();
        strips::AdvanceAndPump(100);
        EXPECT_EQ(occupant.highlights, std::vector<bool>{true}) << "one timer, restarted";
        strips::AdvanceAndPump(400);
        EXPECT_EQ(occupant.highlights, (std::vector<bool>{true, false, true, false, true}));
        EXPECT_EQ(occupant.draws, 0);
        strips::AdvanceAndPump(100);
        EXPECT_EQ(occupant.draws, 1);
        EXPECT_EQ(occupant.blinkTimer, 0u);
        strips::AdvanceAndPump(500);
        EXPECT_EQ(occupant.highlights.size(), 5u);
        EXPECT_EQ(occupant.draws, 1);
        for (const win::COLORREF colour : occupant.highlightColours)
            EXPECT_EQ(colour, ::GetColor(2));
    });
}

} // namespace
