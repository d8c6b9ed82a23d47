/*
 * Keeps a list of windows made children of the host's frame and swaps them with the page's
 * windows; being listed and being shown are separate, so adopting a window does not by itself hide
 * the page.
 */
#include "client/browser/spy/ForeignWindows.h"

#include "client/browser/spy/IForeignWindowsHost.h"
#include "platform/user/core/WinUser.h"

#include <algorithm>

using namespace win;

void ForeignWindows::Adopt(HWND window, bool adopt)
{
    if (adopt) {
        m_adopted.push_back(window);
        SetParent(window, m_host.FrameWindow());
        FillClient(window);
        return;
    }
    const auto it = std::find(m_adopted.begin(), m_adopted.end(), window);
    if (it == m_adopted.end())
        return;
    // Show brings the page, location bar and status picture back; without it, letting go of a
    // shown window would leave them hidden.
    if (IsWindowVisible(window))
        Show(window, false);
    m_adopted.erase(it);
}

void ForeignWindows::Show(HWND window, bool show)
{
    const int pageShow = show ? SW_HIDE : SW_SHOW;
    // In both directions the incoming side is shown before the outgoing one is hidden, so the
    // frame is not bare in between.
    if (show)
        ShowWindow(window, SW_SHOW);
    for (HWND page : {m_host.PageWindow(), m_host.LocationBarWindow()})
        if (page)
            ShowWindow(page, pageShow);
    m_host.ShowStatusPicture(!show);
    m_host.SetAdoptedMode(show);
    if (!show)
        ShowWindow(window, SW_HIDE);
}

void ForeignWindows::Layout()
{
    for (HWND window : m_adopted)
        if (IsWindow(window))
            FillClient(window);
}

void ForeignWindows::FillClient(HWND window)
{
    RECT client{};
    GetClientRect(m_host.FrameWindow(), &client);
    SetWindowPos(window, nullptr, 0, 0, client.right - client.left, client.bottom - client.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}
