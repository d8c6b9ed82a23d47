/*
 * Runs a small window around the browser control. InitInstance reads the arguments, starts the
 * display, checks for Chromium, and only then makes the window and loads the address given.
 * Messages pass through PreTranslateMessage, and ExitInstance stops the display at the end.
 */
#include "testing/browsersample/BrowserSampleApp.h"

#include "platform/browser/Browser.h"
#include "platform/controls/Controls.h"
#include "testing/browsersample/BrowserSampleWnd.h"

#include <cstdio>
#include <cstring>

using namespace win;

CBrowserSampleApp::CBrowserSampleApp() = default;

CBrowserSampleApp::~CBrowserSampleApp() = default;

BOOL CBrowserSampleApp::InitInstance()
{
    std::string url, log;
    m_display.ReadArguments(m_lpCmdLine, [&](const std::string& arg) {
        // rfind from position 0 can match only at the start, so this is a prefix test.
        if (arg.rfind("--url=", 0) == 0)
            url = arg.substr(std::strlen("--url="));
        else if (arg.rfind("--log=", 0) == 0)
            log = arg.substr(std::strlen("--log="));
    });
    if (!m_display.Start())
        return FALSE;
    if (!browser::ChromiumAvailable()) {
        std::fprintf(stderr, "chromium is not installed (scripts/setup installs it)\n");
        return FALSE;
    }
    // Window classes must be registered before a window of such a class can be created.
    RegisterControlClasses();
    m_window = std::make_unique<CBrowserSampleWnd>();
    // m_window stays the owner; m_pMainWnd only points to the same window.
    m_pMainWnd = m_window.get();
    if (!m_window->Create(m_display.width, m_display.height, log)) {
        std::fprintf(stderr, "the browser control could not be made\n");
        return FALSE;
    }
    m_window->ShowWindow(SW_SHOW);
    m_window->UpdateWindow();
    if (!url.empty())
        m_window->Navigate(url);
    return TRUE;
}

BOOL CBrowserSampleApp::PreTranslateMessage(MSG* pMsg)
{
    // Enter in the address box loads the address.
    if (m_window && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && pMsg->hwnd == m_window->addressBox()) {
        m_window->NavigateToTyped();
        // TRUE marks the key as handled, so it goes no further.
        return TRUE;
    }
    return CWinApp::PreTranslateMessage(pMsg);
}

int CBrowserSampleApp::ExitInstance()
{
    int code = CWinApp::ExitInstance();
    // Stopped after the base class has finished its own exit, whose code is kept for the return.
    m_display.Stop();
    return code;
}
