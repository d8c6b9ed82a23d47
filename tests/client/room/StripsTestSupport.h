#pragma once
// Test bench of the room view's strips: a recording application, pictures of known sizes and
// colours in a resource module of the test's own (with the framework's strings and the strips'
// resources of ZxRes), an owner frame that records the commands and prompts it gets, and input
// through the headless presenter on the virtual clock.

#include "picture/CDib.h"
#include "picture/PictureResources.h"
#include "platform/base/Clock.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/FrameworkMessages.h"
#include "platform/present/HeadlessPresenter.h"
#include "platform/user/wm/Presenter.h"
#include "tests/client/room/ClipboardText.h"
#include "tests/client/room/FakeRoomApp.h"
#include "tests/platform/framework/FrameworkTestSupport.h"
#include "tests/platform/present/ReferencePicture.h"
#include "widgets/CNameBubble.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace win {
// Rectangles and sizes as numbers in failure messages.
inline void PrintTo(const CRect& r, std::ostream* os)
{
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
inline void PrintTo(const CSize& s, std::ostream* os)
{
    *os << s.cx << " x " << s.cy;
}
inline void PrintTo(const CPoint& p, std::ostream* os)
{
    *os << "(" << p.x << ", " << p.y << ")";
}
} // namespace win

namespace strips {

// ---- The application ---------------------------------------------------------------------------

using roomtest::FakeRoomApp;

// ---- Pictures ----------------------------------------------------------------------------------

// The headers of a BMP file of that size, depth and colour table size (the table follows).
inline std::string BmpHeaders(int width, int height, int bits, uint32_t colours, uint32_t imageSize)
{
    std::string file = "BM";
    auto put = [&](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            file.push_back(char((value >> (8 * i)) & 0xFF));
    };
    const uint32_t offset = 54 + 4 * colours;
    for (auto [value, bytes] : {std::pair{offset + imageSize, 4},
                                {0u, 4},
                                {offset, 4},
                                {40u, 4},
                                {uint32_t(width), 4},
                                {uint32_t(height), 4},
                                {1u, 2},
                                {uint32_t(bits), 2},
                                {0u, 4},
                                {imageSize, 4},
                                {2835u, 4},
                                {2835u, 4},
                                {colours, 4},
                                {0u, 4}})
        put(value, bytes);
    return file;
}

// A 24-bit BMP file whose pixel (x, y), counted from the top-left corner, has the colour the
// function gives (0x00BBGGRR).
inline std::string StripBmp(int width, int height, const std::function<win::COLORREF(int, int)>& colorAt)
{
    const int stride = (width * 3 + 3) & ~3;
    std::string file = BmpHeaders(width, height, 24, 0, uint32_t(stride * height));
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const win::COLORREF c = colorAt(x, y);
            file.push_back(char(win::GetBValue(c)));
            file.push_back(char(win::GetGValue(c)));
            file.push_back(char(win::GetRValue(c)));
        }
        file.append(size_t(stride - width * 3), '\0');
    }
    return file;
}

inline std::string SolidBmp(int width, int height, win::COLORREF color)
{
    return StripBmp(width, height, [color](int, int) { return color; });
}

// An 8-bit BMP file of one colour (entry 1 of a two-entry table): the picture library greys
// such pictures through their colour table.
inline std::string SolidIndexedBmp(int width, int height, win::COLORREF color)
{
    const int stride = (width + 3) & ~3;
    std::string file = BmpHeaders(width, height, 8, 2, uint32_t(stride * height));
    file.append(4, '\0'); // entry 0: black
    file.push_back(char(win::GetBValue(color)));
    file.push_back(char(win::GetGValue(color)));
    file.push_back(char(win::GetRValue(color)));
    file.push_back('\0');
    for (int y = 0; y < height; ++y) {
        file.append(size_t(width), '\x01');
        file.append(size_t(stride - width), '\0');
    }
    return file;
}

// The test pictures, by resource number.
struct TestPicture
{
    win::UINT id;
    int width, height;
    win::COLORREF color;
};
constexpr win::COLORREF kHotColor = win::RGB(250, 200, 0);
constexpr win::COLORREF kNormalColor = win::RGB(0, 120, 220);
constexpr win::COLORREF kPressedColor = win::RGB(200, 0, 0);
constexpr win::COLORREF kDisabledColor = win::RGB(120, 120, 120);
constexpr win::COLORREF kWideColor = win::RGB(0, 160, 60);
constexpr TestPicture kTestPictures[] = {
    {601, 24, 20, kHotColor},         {602, 24, 20, kNormalColor},
    {603, 24, 20, kPressedColor},     {604, 24, 20, kDisabledColor},
    {611, 30, 20, kWideColor},        {612, 30, 20, kNormalColor},
    {613, 30, 20, kPressedColor},     {621, 32, 32, win::RGB(160, 0, 160)},
    {622, 16, 16, win::RGB(0, 0, 0)},
};
// A 24 x 20 button's four pictures.
constexpr win::UINT kHot = 601, kNormal = 602, kPressed = 603, kDisabled = 604;
// A 30 x 20 button's hot, normal and pressed pictures.
constexpr win::UINT kWideHot = 611, kWideNormal = 612, kWidePressed = 613;
constexpr win::UINT kBigPicture = 621; // 32 x 32
constexpr win::UINT kTabPicture = 622; // 16 x 16, black
constexpr win::UINT kIndexedHot = 641; // 24 x 20 in kHotColor, 8 bits per pixel
constexpr win::UINT kBackground = 454; // the background picture: a vertical blue gradient, 64 x 32
// 105 x 12, each column x in the colour (x, 255 - x, 7): ten frames of 10 pixels and 5 left over.
constexpr win::UINT kUnevenStrip = 631;

inline win::COLORREF BackgroundAt(int, int y)
{
    return win::RGB(win::BYTE(120 + y * 3), win::BYTE(160 + y * 2), 250);
}

inline win::COLORREF UnevenStripAt(int x, int)
{
    return win::RGB(win::BYTE(x), win::BYTE(255 - x), 7);
}

// Button pictures are a disc of their colour (radius 8 around the middle) on light grey; the
// others are all of their colour.
inline std::string DiscBmp(const TestPicture& p)
{
    if (p.height != 20)
        return SolidBmp(p.width, p.height, p.color);
    return StripBmp(p.width, p.height, [&p](int x, int y) {
        const int dx = x - p.width / 2, dy = y - p.height / 2;
        return dx * dx + dy * dy <= 64 ? p.color : win::RGB(230, 230, 230);
    });
}

// The script of the tests' resource module: the framework's strings ("Ready"), the strips'
// resources of ZxRes unless withStrips is false, the test pictures, and extra lines.
inline std::string StripsScript(const win::test::TempFolder& folder, const std::string& extra,
                                bool withStrips)
{
    std::string script = "include \"" ZX_SOURCE_DIR "/platform/framework/Framework.zxr\"\n";
    if (withStrips)
        script += "include \"" ZX_SOURCE_DIR "/resources/Strips.zxr\"\n";
    for (const TestPicture& p : kTestPictures) {
        const std::string name = "picture" + std::to_string(p.id) + ".bmp";
        script += "bitmap " + std::to_string(p.id) + " \"" + folder.write(name, DiscBmp(p)) + "\"\n";
    }
    script += "bitmap 454 \"" + folder.write("background.bmp", StripBmp(64, 32, BackgroundAt)) + "\"\n";
    script += "bitmap 631 \"" + folder.write("uneven.bmp", StripBmp(105, 12, UnevenStripAt)) + "\"\n";
    script += "bitmap 641 \"" + folder.write("indexed.bmp", SolidIndexedBmp(24, 20, kHotColor)) + "\"\n";
    return script + extra;
}

// ---- The frame ---------------------------------------------------------------------------------

// Commands 100..199 have handlers here; others have none. Every command and every prompt it is
// asked to show is recorded.
class StripOwnerFrame : public win::CFrameWnd
{
public:
    std::vector<win::UINT> commands;
    std::vector<win::UINT> prompts;

    void OnStripCommand(win::UINT id) { commands.push_back(id); }
    win::LRESULT OnStripPrompt(win::WPARAM wParam, win::LPARAM lParam)
    {
        prompts.push_back(win::UINT(wParam));
        return OnSetMessageString(wParam, lParam);
    }
    const win::MessageMap* GetMessageMap() const override
    {
        static const win::MessageMap map(
            win::CFrameWnd::GetMessageMap(),
            {
                win::MapCommandRange(100, 199, &StripOwnerFrame::OnStripCommand),
                win::MapMessage(win::WM_SETMESSAGESTRING, &StripOwnerFrame::OnStripPrompt),
            });
        return &map;
    }
};

// ---- Input and time ----------------------------------------------------------------------------

inline win::POINT ScreenPoint(const win::CWnd& wnd, int x, int y)
{
    win::POINT p{x, y};
    wnd.ClientToScreen(&p);
    return p;
}

inline void MoveOver(const win::CWnd& wnd, int x, int y)
{
    win::present::HeadlessPresenter::MoveMouse(ScreenPoint(wnd, x, y));
    win::test::PumpPending();
}

inline void PressLeft(const win::CWnd& wnd, int x, int y)
{
    win::wm::InjectMouseMove(ScreenPoint(wnd, x, y));
    win::wm::InjectMouseButton(win::wm::MouseButton::Left, true, ScreenPoint(wnd, x, y));
    win::test::PumpPending();
}

inline void ReleaseLeft(const win::CWnd& wnd, int x, int y)
{
    win::wm::InjectMouseMove(ScreenPoint(wnd, x, y));
    win::wm::InjectMouseButton(win::wm::MouseButton::Left, false, ScreenPoint(wnd, x, y));
    win::test::PumpPending();
}

inline void ClickOn(const win::CWnd& wnd, int x, int y)
{
    win::present::HeadlessPresenter::Click(ScreenPoint(wnd, x, y));
    win::test::PumpPending();
}

// Moves the virtual clock as time would pass, in steps of the shortest timer period, and lets the
// timers that come due fire on the way.
inline void AdvanceAndPump(uint64_t ms)
{
    while (ms > 0) {
        const uint64_t step = std::min<uint64_t>(ms, win::USER_TIMER_MINIMUM);
        win::clock::Advance(step);
        win::test::PumpPending();
        ms -= step;
    }
}

// The message loop as a program runs it: key presses become characters.
inline void PumpTranslated()
{
    win::MSG m;
    while (win::PeekMessage(&m, nullptr, 0, 0, win::PM_REMOVE)) {
        win::TranslateMessage(&m);
        win::DispatchMessage(&m);
    }
}

// Lets the double-click time pass, so that the next press at the same place is a press again.
inline void PastDoubleClick()
{
    AdvanceAndPump(win::GetDoubleClickTime() + 1);
}

inline void IdleUpdate(win::CFrameWnd& frame)
{
    frame.SendMessageToDescendants(win::WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
}

inline win::CRect ScreenRectOf(const win::CWnd& wnd)
{
    win::CRect r;
    wnd.GetWindowRect(&r);
    return r;
}

// The window's rectangle in another window's client coordinates.
inline win::CRect RectIn(const win::CWnd& wnd, const win::CWnd& other)
{
    win::CRect r = ScreenRectOf(wnd);
    other.ScreenToClient(&r);
    return r;
}

inline win::CRect ClientOf(const win::CWnd& wnd)
{
    win::CRect r;
    wnd.GetClientRect(&r);
    return r;
}

// The colour of a window's client pixel as the screen shows it.
inline win::COLORREF ScreenPixel(const win::CWnd& wnd, int x, int y)
{
    win::HDC dc = win::GetDC(wnd.m_hWnd);
    const win::COLORREF c = win::GetPixel(dc, x, y);
    win::ReleaseDC(wnd.m_hWnd, dc);
    return c & 0xFFFFFF;
}

// ---- The fixture -------------------------------------------------------------------------------

class StripsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        win::clock::UseVirtual();
        SetWidgetHost(&app);
    }
    void TearDown() override
    {
        SetWidgetHost(nullptr);
        win::clock::UseReal();
    }

    // Runs body on a thread of its own with the tests' resource module and a shown, active owner
    // frame of 640 x 300 at (0, 0); the frame is destroyed afterwards.
    void InFrame(const std::function<void(StripOwnerFrame&)>& body, const std::string& extraScript = {},
                 bool withStrips = true)
    {
        win::test::RunOnThread([&] {
            win::test::TempFolder folder("zxstrips");
            win::fwtest::ResourceScope resources(
                win::fwtest::CompileModule(StripsScript(folder, extraScript, withStrips)));
            CDib background;
            ASSERT_TRUE(
                background.LoadDibResource(PictureResources().CurrentModule(), win::ResourceId(kBackground)));
            app.background = &background;
            auto* frame = new StripOwnerFrame;
            ASSERT_TRUE(frame->Create(nullptr, "Strips", win::WS_OVERLAPPEDWINDOW | win::WS_VISIBLE,
                                      win::CRect(0, 0, 640, 300)));
            const win::HWND h = frame->m_hWnd;
            frame->SetActiveWindow();
            win::test::PumpPending();
            body(*frame);
            if (win::IsWindow(h))
                win::DestroyWindow(h);
            app.background = nullptr;
            app.bubble = nullptr;
        });
    }

    FakeRoomApp app;
};

// Saves the screen's area as it shows it and compares it with the reference picture of that name
// kept beside the tests (written when missing or when ZX_UPDATE_REFERENCE is set).
inline testing::AssertionResult MatchesReference(const win::RECT& screenArea, const std::string& name)
{
    const std::string shot =
        (std::filesystem::temp_directory_path() / ("zx-strips-" + name + ".png")).string();
    if (!win::present::HeadlessPresenter::SaveScreenPng(shot, &screenArea))
        return testing::AssertionFailure() << "cannot save " << shot;
    const std::string reference = std::string(ZX_TEST_DATA_DIR) + "/reference/" + name + ".png";
    if (win::test::UpdateReference(shot, reference, true))
        return testing::AssertionSuccess() << "reference written to " << reference;
    return win::test::SamePicture(reference, shot);
}

} // namespace strips
