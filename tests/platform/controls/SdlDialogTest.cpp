// A modal dialog on a real X server (Xvfb) through the SDL2 presenter: text typed into its edit
// and a click on OK, both given through the display, end it with IDOK and the text.

#include "platform/base/Clock.h"
#include "platform/controls/Dialogs.h"
#include "testing/support/Deadline.h"
#include "testing/xvfb/SdlDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace win::test {
namespace {

constexpr int kNameEdit = 10;
constexpr UINT_PTR kDriveTimer = 1;

struct Drive
{
    present::SdlPresenter* presenter = nullptr;
    std::chrono::steady_clock::time_point limit;
    bool done = false;
    bool toolsRan = true;
    std::string typed;
};

POINT CentreOf(HWND hwnd)
{
    RECT r;
    GetWindowRect(hwnd, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

bool ClickThroughTheDisplay(POINT p)
{
    return RunProgram({"xdotool", "mousemove", "--sync", std::to_string(p.x), std::to_string(p.y), "click",
                       "1"}) == 0;
}

// Once the dialog shows on the display, the X tools click into the edit, type and click OK;
// the presenter's own timer then brings their events in. A dialog still up at the limit gives up.
INT_PTR DriveProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* drive = reinterpret_cast<Drive*>(GetWindowLongPtr(hwnd, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtr(hwnd, DWLP_USER, lParam);
        SetTimer(hwnd, kDriveTimer, 50, nullptr);
        return TRUE;
    case WM_TIMER:
        if (wParam != kDriveTimer || !drive)
            return FALSE;
        if (std::chrono::steady_clock::now() > drive->limit) {
            EndDialog(hwnd, -2);
        } else if (!drive->done && drive->presenter->isShown(hwnd)) {
            drive->done = true;
            drive->toolsRan = ClickThroughTheDisplay(CentreOf(GetDlgItem(hwnd, kNameEdit))) &&
                              RunProgram({"xdotool", "type", "--delay", "20", "Ann Lee"}) == 0 &&
                              ClickThroughTheDisplay(CentreOf(GetDlgItem(hwnd, IDOK)));
        }
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            char text[64];
            GetDlgItemText(hwnd, kNameEdit, text, int(sizeof text));
            if (drive)
                drive->typed = text;
            KillTimer(hwnd, kDriveTimer);
            EndDialog(hwnd, LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    default:
        (void)lParam;
        return FALSE;
    }
}

TEST(SdlDialogTest, TypingAndClickingThroughTheDisplayEndTheDialogWithOk)
{
    for (const char* tool : {"Xvfb", "xdotool"})
        if (!HaveProgram(tool))
            GTEST_SKIP() << tool << " is not installed (scripts/setup installs it)";
    clock::UseReal();
    XvfbServer server;
    std::string why;
    std::string display = StartSdlDisplay(server, why);
    ASSERT_FALSE(display.empty()) << why;
    LeakCheckPause leakCheckPause;
    present::SdlPresenter presenter;
    ASSERT_TRUE(presenter.start()) << presenter.error();

    DialogTemplate d;
    d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
    d.cx = 160;
    d.cy = 60;
    d.caption = "Sign In";
    d.items = {
        DialogItem("Static", "&Name:", SS_LEFT, 0xFFFF, 7, 9, 30, 8),
        DialogItem("Edit", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP, kNameEdit, 40, 7, 110, 12),
        DialogItem("Button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, IDOK, 45, 38, 50, 14),
        DialogItem("Button", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, 100, 38, 50, 14),
    };
    Drive drive;
    drive.presenter = &presenter;
    drive.limit = win::test::DeadlineAfter(std::chrono::seconds(20));
    INT_PTR result = DialogBoxIndirectParam(nullptr, d, nullptr, DriveProc, reinterpret_cast<LPARAM>(&drive));
    EXPECT_TRUE(drive.done) << "the dialog never showed on the display";
    EXPECT_TRUE(drive.toolsRan);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(drive.typed, "Ann Lee");
    presenter.stop();
    wm::SetScreenSize(1024, 768);
}

} // namespace
} // namespace win::test
