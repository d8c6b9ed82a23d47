// kesto's picture button: a click reaches its parent alone, as a push button's BN_CLICKED with
// the button's window, and the grey (192, 192, 192) of its pictures lets the parent show through.

#include "buddylist/panel/CHoverButton.h"

#include "platform/framework/CDC.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CWinApp.h"
#include "platform/present/HeadlessPresenter.h"
#include "platform/user/wm/Presenter.h"
#include "tests/buddylist/TestBitmap.h"
#include "tests/buddylist/WindowPixel.h"
#include "tests/platform/framework/FrameworkTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Sets up a button under a parent window, with a second top-level window as the application's main
// window, then drives it with injected mouse input or reads back its painted pixels. WithButton
// builds and tears down everything around the body a test hands it. CommandWindow serves as both
// windows: its record shows which of them got a command, and its red background shows where the
// button left pixels uncovered. Input and repainting take effect through the message queue, so a
// test pumps before it checks a result.
constexpr win::UINT kNormal = 700, kPressed = 701;
constexpr win::UINT kCommand = 1176;
constexpr win::COLORREF kBlue = win::RGB(0, 0, 200), kParentColour = win::RGB(250, 10, 10);

// A window that records the commands it gets and paints itself red.
class CommandWindow : public win::CFrameWnd
{
public:
    win::BOOL OnCommand(win::WPARAM wParam, win::LPARAM lParam) override
    {
        commands.push_back({wParam, lParam});
        // TRUE marks the command as handled, so the framework looks for no further handler.
        return TRUE;
    }
    win::BOOL OnEraseBkgnd(win::CDC* dc) override
    {
        win::CRect r;
        GetClientRect(&r);
        // A brush is made for each erase and deleted right after the fill, so repeated painting
        // leaves no GDI objects behind.
        win::HBRUSH brush = win::CreateSolidBrush(kParentColour);
        win::FillRect(dc->GetSafeHdc(), &r, brush);
        win::DeleteObject(brush);
        return TRUE;
    }
    std::vector<std::pair<win::WPARAM, win::LPARAM>> commands;
};

win::POINT At(const win::CWnd& wnd, int x, int y)
{
    // Injected mouse input takes screen coordinates. The button sits at (10, 10) of its parent, so
    // its own point (30, 10) is the parent's client point (40, 20), moved by wherever that client
    // area lies on the screen.
    win::POINT p{x, y};
    wnd.ClientToScreen(&p);
    return p;
}

class HoverButton : public win::fwtest::FrameworkTest
{
protected:
    // A main window and, beside it, the button's parent with a 40 x 20 button at (10, 10); the
    // pictures are blue with a grey left half.
    void WithButton(bool transparent, const std::function<void(CommandWindow&, CommandWindow&, CHoverButton&)>& body)
    {
        win::test::RunOnThread([&] {
            win::test::TempFolder folder("zxhover");
            const auto picture = [](int x, int) { return x < 20 ? win::RGB(192, 192, 192) : kBlue; };
            // The module must be in place before SetImageIds looks up 700 and 701 in it.
            win::fwtest::ResourceScope resources(win::fwtest::CompileModule(
                "bitmap 700 \"" + folder.write("normal.bmp", kestotest::Bmp24(40, 20, picture)) + "\"\n" +
                "bitmap 701 \"" + folder.write("pressed.bmp", kestotest::Bmp24(40, 20, picture)) + "\"\n"));
            win::CWinApp application("Hover");
            auto* main = new CommandWindow;
            auto* parent = new CommandWindow;
            ASSERT_TRUE(main->Create(nullptr, "Main", win::WS_OVERLAPPEDWINDOW | win::WS_VISIBLE,
                                     win::CRect(400, 0, 600, 100)));
            ASSERT_TRUE(parent->Create(nullptr, "Panel", win::WS_OVERLAPPEDWINDOW | win::WS_VISIBLE,
                                       win::CRect(0, 0, 200, 100)));
            application.m_pMainWnd = main;
            // The handles are kept apart from the objects because a frame frees itself once its
            // window is destroyed, as in MFC; that is also why the two frames are not deleted
            // here.
            const win::HWND mainWindow = main->m_hWnd, parentWindow = parent->m_hWnd;
            {
                // The inner scope ends the button while its parent window still exists.
                CHoverButton button;
                ASSERT_TRUE(button.Create(parent, win::CRect(10, 10, 50, 30), kCommand, FALSE, transparent));
                ASSERT_EQ(button.SetImageIds(kNormal, kPressed, 0, 0), 1);
                win::test::PumpPending();
                body(*main, *parent, button);
            }
            // Cleared first, so that the application holds no pointer to a frame that is about to
            // go.
            application.m_pMainWnd = nullptr;
            win::DestroyWindow(parentWindow);
            win::DestroyWindow(mainWindow);
        });
    }
};

TEST_F(HoverButton, AClickReachesTheParentAloneAsBnClicked)
{
    WithButton(false, [](CommandWindow& main, CommandWindow& parent, CHoverButton& button) {
        win::wm::InjectMouseMove(At(button, 30, 10));
        win::wm::InjectMouseButton(win::wm::MouseButton::Left, true, At(button, 30, 10));
        win::test::PumpPending();
        EXPECT_EQ(button.GetState(), CHoverButton::kPressed);
        win::wm::InjectMouseButton(win::wm::MouseButton::Left, false, At(button, 30, 10));
        win::test::PumpPending();
        EXPECT_EQ(button.GetState(), CHoverButton::kNormal);
        ASSERT_EQ(parent.commands.size(), 1u);
        // The low word is the button's id and the high word the notification code; BN_CLICKED is
        // 0, so the whole value is 1176.
        EXPECT_EQ(parent.commands[0].first, win::MAKEWPARAM(kCommand, win::BN_CLICKED));
        EXPECT_EQ(parent.commands[0].second, reinterpret_cast<win::LPARAM>(button.m_hWnd));
        EXPECT_TRUE(main.commands.empty()) << "nothing to the main window";
    });
}

TEST_F(HoverButton, TheGreyOfAPictureIsTransparentWhenAsked)
{
    for (bool transparent : {true, false}) {
        SCOPED_TRACE(transparent);
        WithButton(transparent, [&](CommandWindow&, CommandWindow&, CHoverButton& button) {
            button.Invalidate();
            win::test::PumpPending();
            EXPECT_EQ(kestotest::PixelOf(button, 30, 10), kBlue);
            // x = 5 lies in the grey half (x below 20) and x = 30 in the blue one, which must look
            // the same in both turns.
            EXPECT_EQ(kestotest::PixelOf(button, 5, 10), transparent ? kParentColour : win::RGB(192, 192, 192));
        });
    }
}

} // namespace
