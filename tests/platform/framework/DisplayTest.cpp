// The framework on a real X server (Xvfb) through the SDL2 presenter: a dialog and a property
// sheet as the display shows them, and the display's quit request ending the session.

#include "platform/framework/CPropertyPage.h"
#include "platform/framework/CPropertySheet.h"
#include "platform/framework/CWinApp.h"
#include "testing/xvfb/SdlDisplay.h"
#include "tests/platform/framework/DialogTestSupport.h"

#include <SDL2/SDL.h>

namespace win::fwtest {
namespace {

using test::PumpUntil;
using test::Screenshot;

// The display shows the window's face colour inside it, left of its middle.
void ExpectFaceShown(const std::string& display, HWND hwnd, const char* name)
{
    auto shot = Screenshot(display, name);
    // Returns from this helper alone; the caller goes on.
    ASSERT_NE(shot, nullptr) << name;
    RECT r;
    GetWindowRect(hwnd, &r);
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    // A COLORREF holds red in its low byte, the screenshot pixel holds it in the third: RGB(212,
    // 208, 200) is 0xC8D0D4 as a COLORREF and has to be compared as 0xD4D0C8.
    uint32_t rgb = (uint32_t(GetRValue(face)) << 16) | (uint32_t(GetGValue(face)) << 8) | GetBValue(face);
    EXPECT_EQ(shot->pixel(r.left + 6, (r.top + r.bottom) / 2) & 0xFFFFFF, rgb) << name;
}

// Runs whenUp from inside DoModal. OnInitDialog posts a message instead of calling whenUp itself,
// so the call comes once messages are being pumped. whenUp has to be set beforehand.
class ShownDialog : public FieldsDialog
{
public:
    std::function<void()> whenUp;
    BOOL OnInitDialog() override
    {
        PostMessage(WM_APP + 5);
        return FieldsDialog::OnInitDialog();
    }
    void OnUp(WPARAM, LPARAM) { whenUp(); }
    const MessageMap* GetMessageMap() const override
    {
        // Chained to the base map, so messages not listed here still reach FieldsDialog's
        // handlers.
        static const MessageMap map(FieldsDialog::GetMessageMap(),
                                    {MapMessage(WM_APP + 5, &ShownDialog::OnUp)});
        return &map;
    }
};

class SessionWnd : public CWnd
{
public:
    int queries = 0;
    BOOL OnQueryEndSession() override
    {
        ++queries;
        // Agrees to the end of the session; FALSE would refuse it.
        return TRUE;
    }
};

class QuitApp : public CWinApp
{
public:
    SessionWnd wnd;
    BOOL InitInstance() override
    {
        if (!wnd.CreateEx(0, nullptr, "Quit", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100, nullptr,
                          nullptr))
            return FALSE;
        m_pMainWnd = &wnd;
        // The quit request is queued before the message loop starts and waits there for it.
        // SDL_PushEvent returns 1 when the event was queued; 0 (filtered out) or an error makes
        // InitInstance fail.
        SDL_Event e{};
        e.type = SDL_QUIT;
        return SDL_PushEvent(&e) == 1;
    }
};

TEST(FrameworkOnDisplayTest, DialogAndSheetShowAndTheQuitRequestEndsTheSession)
{
    for (const char* tool : {"Xvfb", "import"})
        if (!test::HaveProgram(tool))
            GTEST_SKIP() << tool << " is not installed (scripts/setup installs it)";
    test::XvfbServer server;
    std::string why;
    std::string display = test::StartSdlDisplay(server, why);
    ASSERT_FALSE(display.empty()) << why;
    RunOnThread([&] {
        // The leak checker's pause is per thread: SDL runs on this one.
        test::LeakCheckPause leakCheckPause;
        ResourceScope resources(CompileModule(kDialogScript));
        present::SdlPresenter presenter;
        ASSERT_TRUE(presenter.start()) << presenter.error();

        ShownDialog dlg;
        // Ends the dialog itself, since no user is there to close it and let DoModal return.
        dlg.whenUp = [&] {
            EXPECT_TRUE(PumpUntil(presenter, [&] { return presenter.isShown(dlg.m_hWnd); }));
            ExpectFaceShown(display, dlg.m_hWnd, "dialog");
            dlg.EndDialog(IDOK);
        };
        EXPECT_EQ(dlg.DoModal(), IDOK);

        CPropertySheet sheet("Sheet");
        CPropertyPage first{UINT(kFieldsDialog)}, second{UINT(kFieldsDialog)};
        sheet.AddPage(&first);
        sheet.AddPage(&second);
        SetPropertySheetScript([&](const PropertySheetShown& shown) {
            EXPECT_TRUE(PumpUntil(presenter, [&] { return presenter.isShown(shown.sheet); }));
            ExpectFaceShown(display, shown.sheet, "sheet");
            sheet.PressButton(PSBTN_OK);
        });
        EXPECT_EQ(sheet.DoModal(), IDOK);
        // The script holds sheet and presenter by reference, so it must not outlive them.
        SetPropertySheetScript(nullptr);

        {
            // Scoped so that the application and its window are gone before the presenter stops.
            QuitApp app;
            EXPECT_EQ(app.RunApplication(), 0);
            EXPECT_EQ(app.wnd.queries, 1);
        }
        presenter.stop();
    });
    // An ASSERT inside the thread's function leaves just that function, so the screen size is set
    // here in that case too.
    wm::SetScreenSize(1024, 768);
}

} // namespace
} // namespace win::fwtest
