/*
 * Shows a start-up picture in a popup that owns itself: it is made with new and deleted in
 * PostNcDestroy. g_current holds the one splash from window creation to deletion, and the static
 * functions work through it. Both the timer and the end of start-up finish in CloseSplash.
 */
#include "client/community/tips/SplashWindow.h"

#include "client/core/preferences/CentreOnDesktop.h"
#include "client/room/roomapp/IRoomApp.h"
#include "picture/CDib.h"
#include "platform/base/Clock.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/CWinThread.h"
#include "platform/resources/Resources.h"
#include "platform/user/wm/WinUserWm.h"
#include "widgets/AppPaletteScope.h"

namespace {

bool g_enabled = false;
SplashWindow* g_current = nullptr;

} // namespace

void SplashWindow::SetSplashEnabled(bool enabled)
{
    g_enabled = enabled;
}

void SplashWindow::ShowSplash(IRoomApp& app, win::HWND parent)
{
    if (!g_enabled || g_current)
        return;
    auto* splash = new SplashWindow(app);
    if (!splash->MakePopup(parent)) {
        // Without a window there is no end-of-window step to delete it.
        if (!splash->m_hWnd)
            delete splash;
        return;
    }
    // Painted at once: the chat window is built on this thread right after.
    splash->UpdateWindow();
}

void SplashWindow::CloseWhenShown()
{
    if (!g_current)
        return;
    // Unsigned subtraction gives the right time even when the tick count wraps past zero.
    const win::DWORD up = win::GetTickCount() - g_current->m_shownAt;
    // After 2000 ms or more it closes now. After 500 ms the timer is set again under the same ID,
    // replacing the ten-second one, and fires 1500 ms later.
    if (up >= kShownAtLeastMs)
        return CloseSplash();
    // The close timer, brought forward: the message loop runs on and shows the picture.
    g_current->SetTimer(kCloseTimer, kShownAtLeastMs - up);
}

void SplashWindow::CloseSplash()
{
    if (!g_current)
        return;
    // This runs PostNcDestroy, which deletes the splash and clears g_current, so neither may be
    // used below.
    g_current->DestroyWindow();
    if (win::CWnd* main = win::AfxGetMainWnd(); main && main->m_hWnd)
        main->UpdateWindow();
}

SplashWindow* SplashWindow::Current()
{
    return g_current;
}

SplashWindow::SplashWindow(IRoomApp& app) : m_app(app), m_picture(std::make_unique<CDib>()) {}

SplashWindow::~SplashWindow()
{
    // A splash whose picture failed to load is deleted without ever having been current, hence the
    // test.
    if (g_current == this)
        g_current = nullptr;
}

bool SplashWindow::MakePopup(win::HWND parent)
{
    // The picture is loaded before the window is made because its width and height become the
    // window's size.
    if (!m_picture->LoadDibResource(win::AfxGetResourceHandle(), win::ResourceId(kPicture)))
        return false;
    const win::LPCSTR windowClass =
        win::AfxRegisterWndClass(0, win::LoadCursor(nullptr, win::IDC_ARROW), nullptr, nullptr);
    if (!CreateEx(0, windowClass, "", win::WS_POPUP | win::WS_VISIBLE, 0, 0, m_picture->GetWidth(),
                  m_picture->GetHeight(), parent, nullptr))
        return false;
    // Set once the window exists, so a failed attempt does not block a later ShowSplash.
    g_current = this;
    m_app.AddWindow(this);
    CentreOnDesktop(m_hWnd);
    m_shownAt = win::GetTickCount();
    SetTimer(kCloseTimer, kCloseAfterMs);
    return true;
}

void SplashWindow::OnPaint()
{
    win::CPaintDC dc(this);
    AppPaletteScope palette(dc.m_hDC);
    win::CRect client;
    GetClientRect(&client);
    m_picture->Draw(dc.m_hDC, client);
}

void SplashWindow::OnTimer(win::UINT_PTR id)
{
    if (id == kCloseTimer)
        CloseSplash();
    else
        win::CWnd::OnTimer(id);
}

void SplashWindow::PostNcDestroy()
{
    // The application's list must drop the pointer before the object goes. Nothing may touch the
    // members after the delete.
    m_app.RemoveWindow(this);
    delete this;
}
