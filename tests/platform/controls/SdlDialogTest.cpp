// A modal dialog on a real X server (Xvfb) through the SDL2 presenter: text typed into its edit
// and a click on OK, both given through the display, end it with IDOK and the text; Enter given
// after the display's focus went elsewhere and came back to the dialog ends it too.

#include "platform/base/Clock.h"
#include "platform/controls/Dialogs.h"
#include "testing/support/Deadline.h"
#include "testing/xvfb/SdlDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace win::test {
namespace {

constexpr int kNameEdit = 10;
constexpr UINT_PTR kDriveTimer = 1;

struct Drive
{
    present::SdlPresenter* presenter = nullptr;
    std::chrono::steady_clock::time_point limit;
    // What the X tools do once the dialog shows, one step a tick: each answers whether it is
    // done (so the next one follows) and sets toolsRan false when a tool failed.
    std::vector<std::function<bool(HWND)>> steps;
    size_t step = 0;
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

// Once the dialog shows on the display, the X tools take the drive's steps; the presenter's own
// timer then brings their events in. A dialog still up at the limit gives up.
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
        } else if (drive->step < drive->steps.size() && drive->presenter->isShown(hwnd)) {
            if (drive->steps[drive->step](hwnd))
                ++drive->step;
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

// Runs the sign-in dialog on a private display with the drive's steps; its answer.
INT_PTR RunSignIn(Drive& drive)
{
    XvfbServer server;
    std::string why;
    std::string display = StartSdlDisplay(server, why);
    EXPECT_FALSE(display.empty()) << why;
    if (display.empty())
        return -1;
    LeakCheckPause leakCheckPause;
    present::SdlPresenter presenter;
    if (!presenter.start()) {
        ADD_FAILURE() << presenter.error();
        return -1;
    }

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
    drive.presenter = &presenter;
    drive.limit = win::test::DeadlineAfter(std::chrono::seconds(20));
    INT_PTR result = DialogBoxIndirectParam(nullptr, d, nullptr, DriveProc, reinterpret_cast<LPARAM>(&drive));
    EXPECT_EQ(drive.step, drive.steps.size()) << "the dialog never showed, or a step never ended";
    EXPECT_TRUE(drive.toolsRan);
    presenter.stop();
    wm::SetScreenSize(1024, 768);
    return result;
}

// A step that runs the X tool once.
std::function<bool(HWND)> Tool(Drive& drive, std::function<bool(HWND)> tool)
{
    return [&drive, tool](HWND hwnd) {
        drive.toolsRan = drive.toolsRan && tool(hwnd);
        return true;
    };
}

class SdlDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* tool : {"Xvfb", "xdotool"})
            if (!HaveProgram(tool))
                GTEST_SKIP() << tool << " is not installed (scripts/setup installs it)";
        clock::UseReal();
    }
};

TEST_F(SdlDialogTest, TypingAndClickingThroughTheDisplayEndTheDialogWithOk)
{
    Drive drive;
    drive.steps = {Tool(drive, [](HWND hwnd) {
        return ClickThroughTheDisplay(CentreOf(GetDlgItem(hwnd, kNameEdit))) &&
               RunProgram({"xdotool", "type", "--delay", "20", "Ann Lee"}) == 0 &&
               ClickThroughTheDisplay(CentreOf(GetDlgItem(hwnd, IDOK)));
    })};
    EXPECT_EQ(RunSignIn(drive), IDOK);
    EXPECT_EQ(drive.typed, "Ann Lee");
}

// The display's focus goes to another program's window (the root window stands in for it) and
// back to the dialog, each seen by the program before the next: the keys then still reach the
// edit that had them, and Enter the default button.
TEST_F(SdlDialogTest, KeysReachTheDialogAgainWhenTheDisplaysFocusComesBack)
{
    Drive drive;
    // Focuses the first window the search finds.
    const auto focusFound = [&drive](std::vector<std::string> search) {
        return Tool(drive, [search](HWND) {
            const std::string found = ProgramOutput(search);
            return RunProgram({"xdotool", "windowfocus", "--sync", found.substr(0, found.find('\n'))}) == 0;
        });
    };
    const auto typeAndEnter = [](HWND) {
        return RunProgram({"xdotool", "type", "--delay", "20", "Bo"}) == 0 &&
               RunProgram({"xdotool", "key", "Return"}) == 0;
    };
    drive.steps = {
        focusFound({"xdotool", "search", "--maxdepth", "0", ""}),
        [](HWND) { return GetActiveWindow() == nullptr; },
        focusFound({"xdotool", "search", "--name", "^Sign In$"}),
        [](HWND hwnd) { return GetActiveWindow() == hwnd; },
        Tool(drive, typeAndEnter),
    };
    EXPECT_EQ(RunSignIn(drive), IDOK);
    EXPECT_EQ(drive.typed, "Bo");
}

} // namespace
} // namespace win::test
