// The framework's push button: an owner-drawn button draws itself, wherever its object comes
// from, and its parent's OnDrawItem sees only the owner-drawn controls that have no object.

#include "platform/controls/Controls.h"
#include "platform/framework/CButton.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/DataExchange.h"
#include "platform/present/HeadlessPresenter.h"
#include "platform/user/wm/Presenter.h"
#include "tests/platform/framework/FrameworkTestSupport.h"

#include <algorithm>
#include <string>
#include <vector>

namespace win::fwtest {
namespace {

constexpr int kOwnerDialog = 120;
constexpr int kEntry = 1201, kDrawn = 1202, kBare = 1203, kMadeInCode = 1204;

const char* const kOwnerDrawScript = R"(
include ")" ZX_FRAMEWORK_SCRIPT R"("
dialog 120 0 0 160 80
    caption "Owner"
    style DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_VISIBLE
    control 1201 Edit "" 5 5 80 12 WS_TABSTOP | WS_BORDER
    control 1202 Button "Drawn" 5 25 60 14 BS_OWNERDRAW | WS_TABSTOP
    control 1203 Button "Bare" 80 25 60 14 BS_OWNERDRAW | WS_TABSTOP
end
)";

// What one DrawItem call was asked to do.
struct DrawCall
{
    UINT action;
    bool selected;
    bool focused;
    bool operator==(const DrawCall&) const = default;
};

class RecordingButton : public CButton
{
public:
    std::vector<DrawCall> calls;
    void DrawItem(DRAWITEMSTRUCT* dis) override
    {
        calls.push_back({dis->itemAction, (dis->itemState & ODS_SELECTED) != 0,
                         (dis->itemState & ODS_FOCUS) != 0});
        FillRect(dis->hDC, &dis->rcItem, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
};

class OwnerDialog : public CDialog
{
public:
    OwnerDialog() : CDialog(UINT(kOwnerDialog)) {}
    RecordingButton drawn;
    std::vector<int> parentDrew; // control ids that reached the dialog's own handler

    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, kDrawn, drawn); }
    void OnDrawItem(int nIDCtl, DRAWITEMSTRUCT*) override { parentDrew.push_back(nIDCtl); }
};

class CButtonTest : public FrameworkTest
{
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        m_resources = std::make_unique<ResourceScope>(CompileModule(kOwnerDrawScript));
    }
    void TearDown() override
    {
        m_resources.reset();
        FrameworkTest::TearDown();
    }

    // Pumps as the framework's message loop does, so that Tab and the space bar go through the
    // modeless dialog's keyboard handling.
    static void PumpThroughDialog(HWND dialog)
    {
        MSG m;
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
            if (CWnd::WalkPreTranslateTree(dialog, &m))
                continue;
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
    }

    static POINT CentreOf(HWND hwnd)
    {
        RECT r;
        GetWindowRect(hwnd, &r);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

private:
    std::unique_ptr<ResourceScope> m_resources;
};

TEST_F(CButtonTest, BoundOwnerDrawnButtonDrawsItselfForEveryAction)
{
    RunOnThread([&] {
        OwnerDialog dlg;
        ASSERT_TRUE(dlg.Create(UINT(kOwnerDialog)));
        dlg.SetActiveWindow();
        PumpThroughDialog(dlg.m_hWnd);
        ASSERT_FALSE(dlg.drawn.calls.empty());
        EXPECT_EQ(dlg.drawn.calls.front().action, UINT(ODA_DRAWENTIRE));
        // The black fill of DrawItem is what the screen shows.
        HDC dc = GetDC(dlg.drawn.m_hWnd);
        EXPECT_EQ(GetPixel(dc, 3, 3) & 0xFFFFFF, RGB(0, 0, 0));
        ReleaseDC(dlg.drawn.m_hWnd, dc);

        // Tab from the edit gives the button the focus.
        SetFocus(dlg.GetDlgItem(kEntry)->m_hWnd);
        PumpThroughDialog(dlg.m_hWnd);
        dlg.drawn.calls.clear();
        present::HeadlessPresenter::KeyPress(VK_TAB);
        PumpThroughDialog(dlg.m_hWnd);
        ASSERT_EQ(GetFocus(), dlg.drawn.m_hWnd);
        EXPECT_EQ(dlg.drawn.calls, (std::vector<DrawCall>{{ODA_FOCUS, false, true}}));

        // The space bar presses and releases it.
        dlg.drawn.calls.clear();
        wm::InjectKey(VK_SPACE, true);
        PumpThroughDialog(dlg.m_hWnd);
        EXPECT_EQ(dlg.drawn.calls, (std::vector<DrawCall>{{ODA_SELECT, true, true}}));
        wm::InjectKey(VK_SPACE, false);
        PumpThroughDialog(dlg.m_hWnd);
        EXPECT_EQ(dlg.drawn.calls.back(), (DrawCall{ODA_SELECT, false, true}));

        // So does the mouse.
        dlg.drawn.calls.clear();
        const POINT centre = CentreOf(dlg.drawn.m_hWnd);
        wm::InjectMouseMove(centre);
        wm::InjectMouseButton(wm::MouseButton::Left, true, centre);
        PumpThroughDialog(dlg.m_hWnd);
        EXPECT_EQ(dlg.drawn.calls, (std::vector<DrawCall>{{ODA_SELECT, true, true}}));
        wm::InjectMouseButton(wm::MouseButton::Left, false, centre);
        PumpThroughDialog(dlg.m_hWnd);
        EXPECT_EQ(dlg.drawn.calls.back(), (DrawCall{ODA_SELECT, false, true}));

        // The bare button (no object) was drawn by the dialog; the bound one never was.
        EXPECT_EQ(std::count(dlg.parentDrew.begin(), dlg.parentDrew.end(), kDrawn), 0);
        EXPECT_GT(std::count(dlg.parentDrew.begin(), dlg.parentDrew.end(), kBare), 0);
        dlg.DestroyWindow();
    });
}

TEST_F(CButtonTest, ButtonMadeInCodeDrawsItselfAndOthersReachTheParent)
{
    RunOnThread([&] {
        OwnerDialog dlg;
        ASSERT_TRUE(dlg.Create(UINT(kOwnerDialog)));
        RecordingButton made;
        ASSERT_TRUE(made.Create("Made", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 60, 90, 80), &dlg,
                                UINT(kMadeInCode)));
        EXPECT_EQ(made.GetDlgCtrlID(), kMadeInCode);
        EXPECT_EQ(made.GetButtonStyle() & BS_TYPEMASK, UINT(BS_OWNERDRAW));
        dlg.parentDrew.clear();
        made.calls.clear();
        dlg.drawn.calls.clear();
        dlg.Invalidate();
        dlg.UpdateWindow();
        PumpPending();
        EXPECT_EQ(made.calls, (std::vector<DrawCall>{{ODA_DRAWENTIRE, false, false}}));
        EXPECT_EQ(dlg.drawn.calls.size(), 1u);
        EXPECT_EQ(dlg.parentDrew, (std::vector<int>{kBare}));

        // Once its object lets go, the button's drawing goes to the parent again.
        const HWND h = made.UnsubclassWindow();
        dlg.parentDrew.clear();
        RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        PumpPending();
        EXPECT_EQ(dlg.parentDrew, (std::vector<int>{kMadeInCode}));
        dlg.DestroyWindow();
    });
}

} // namespace
} // namespace win::fwtest
