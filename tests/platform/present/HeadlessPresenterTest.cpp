#include "SampleFrame.h"
#include "ReferencePicture.h"

#include "platform/base/Clock.h"
#include "platform/present/Compositor.h"
#include "platform/present/HeadlessPresenter.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace win::test {
namespace {

class HeadlessPresenterTest : public testing::Test
{
protected:
    void SetUp() override { clock::UseVirtual(); }
    void TearDown() override { clock::UseReal(); }
};

void Pump()
{
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
}

std::string TempPng(const char* name)
{
    return (std::filesystem::temp_directory_path() / (std::string("zx-present-") + name + ".png")).string();
}

// The frame with its menu bar, child and owned pop-up, saved and compared with the picture
// kept next to this test. Set ZX_UPDATE_REFERENCE=1 to write the picture again on purpose.
TEST_F(HeadlessPresenterTest, SampleFrameMatchesTheReferenceImage)
{
    SampleFrame s;
    Pump();
    RECT area{0, 0, 400, 260};
    std::string shot = TempPng("frame");
    ASSERT_TRUE(present::HeadlessPresenter::SaveScreenPng(shot, &area));
    std::string reference = std::string(ZX_PRESENT_TEST_DIR) + "/reference/sample-frame.png";
    if (UpdateReference(shot, reference, false))
        GTEST_SKIP() << "reference written to " << reference;
    EXPECT_TRUE(SamePicture(reference, shot));
}

// An exclusive-or outline drawn on the screen context shows over every window it crosses, and
// drawing it again leaves the screen as it was.
TEST_F(HeadlessPresenterTest, XorOutlineOnTheScreenIsErasedByDrawingItAgain)
{
    SampleFrame s;
    Pump();
    auto before = present::ComposeScreen();
    HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    auto outline = [&] {
        // Three focus rectangles, each a pixel inside the last, as the drag outline is drawn.
        RECT r{100, 100, 300, 230};
        for (int i = 0; i < 3; ++i) {
            DrawFocusRect(screen, &r);
            InflateRect(&r, -1, -1);
        }
    };
    outline();
    auto during = present::ComposeScreen();
    std::string why;
    EXPECT_FALSE(SameSurface(*before, *during, why));
    // The outline crosses the frame (its client area at x 100) and the pop-up (at y 228).
    EXPECT_NE(during->pixel(100, 150), before->pixel(100, 150));
    EXPECT_NE(during->pixel(250, 228), before->pixel(250, 228));
    // Windows painting under the outline keep it exact.
    InvalidateRect(s.child, nullptr, TRUE);
    Pump();
    outline();
    DeleteDC(screen);
    auto after = present::ComposeScreen();
    EXPECT_TRUE(SameSurface(*before, *after, why)) << why;
}

// The input helpers queue what a user would do; the windows take it when they pump.
TEST_F(HeadlessPresenterTest, InputHelpersReachTheWindows)
{
    SampleFrame s;
    Pump();
    RECT r;
    GetWindowRect(s.child, &r);
    present::HeadlessPresenter::Click(POINT{r.left + 20, r.top + 20});
    Pump();
    EXPECT_EQ(s.childClicks, 1);
    std::string typed;
    struct Typist
    {
        static LRESULT Proc(HWND h, UINT m, WPARAM wp, LPARAM lp)
        {
            if (m == WM_CHAR)
                reinterpret_cast<std::string*>(GetWindowLongPtr(h, GWLP_USERDATA))->push_back(char(wp));
            return DefWindowProc(h, m, wp, lp);
        }
    };
    WNDCLASS wc;
    wc.lpfnWndProc = Typist::Proc;
    wc.lpszClassName = "SampleTypist";
    RegisterClass(&wc);
    HWND t = CreateWindowEx(0, "SampleTypist", "", WS_POPUP | WS_VISIBLE, 500, 500, 50, 50, nullptr, nullptr,
                            nullptr, nullptr);
    SetWindowLongPtr(t, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&typed));
    SetFocus(t);
    present::HeadlessPresenter::Type("Hi, 5%\xC3\xA9");
    Pump();
    EXPECT_EQ(typed, "Hi, 5%\xC3\xA9");
    DestroyWindow(t);
    // Dragging the pop-up's caption moves it.
    RECT p;
    GetWindowRect(s.popup, &p);
    present::HeadlessPresenter::Drag(POINT{p.left + 40, p.top + 8}, POINT{p.left + 70, p.top + 18});
    Pump();
    RECT q;
    GetWindowRect(s.popup, &q);
    EXPECT_EQ(q.left - p.left, 30);
    EXPECT_EQ(q.top - p.top, 10);
}

} // namespace
} // namespace win::test
