// The frame's tray icon: its picture and blink, its clicks, and minimizing to it behind a
// rectangle that zooms toward the icon.

#include "buddylist/frame/CMainFrame.h"

#include "buddylist/core/CSettings.h"
#include "buddylist/core/KestoStrings.h"
#include "buddylist/core/LoadResString.h"
#include "buddylist/frame/IFrameParts.h"
#include "platform/gdi/WinGdi.h"

namespace {

// Each step moves the rectangle this part of the way to the notification area.
constexpr int kStepShare = 3;
// The rectangle starts this far outside the frame.
constexpr int kZoomMargin = 5;
constexpr int kZoomPenWidth = 3;

// Drawing twice erases: the rectangle inverts what is under it.
void DrawZoomRect(const win::RECT& r)
{
    win::HDC dc = win::CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    if (!dc)
        return;
    win::HPEN pen = win::CreatePen(win::PS_INSIDEFRAME, kZoomPenWidth, win::RGB(0, 0, 0));
    win::HGDIOBJ oldPen = win::SelectObject(dc, pen);
    win::HGDIOBJ oldBrush = win::SelectObject(dc, win::GetStockObject(win::NULL_BRUSH));
    const int oldRop = win::SetROP2(dc, win::R2_NOT);
    win::Rectangle(dc, r.left, r.top, r.right, r.bottom);
    win::SetROP2(dc, oldRop);
    win::SelectObject(dc, oldBrush);
    win::SelectObject(dc, oldPen);
    win::DeleteObject(pen);
    win::DeleteDC(dc);
}

} // namespace

void CMainFrame::ShowTrayIcon(uint32_t icon)
{
    m_tray.SetNotificationWnd(m_hWnd, kTrayMessage);
    m_tray.SetIcon(icon, ResString(kesto::IDS_TRAY_TIP));
}

void CMainFrame::StartBlink(int n)
{
    if (m_blinkCount == 0)
        SetTimer(kBlinkTimer, kBlinkStepMs, nullptr);
    m_blinkCount = n;
}

void CMainFrame::OnBlinkTick()
{
    if (m_blinkCount == 0) {
        KillTimer(kBlinkTimer);
        return;
    }
    ShowTrayIcon(m_blinkCount % 2 ? kTrayIcon : kTrayBlinkIcon);
    --m_blinkCount;
}

win::LRESULT CMainFrame::OnTrayNotification(win::WPARAM wParam, win::LPARAM lParam)
{
    return m_tray.OnTrayNotification(wParam, lParam);
}

void CMainFrame::OnOpenBuddyList()
{
    // A frame the tray hid after minimizing comes back restored, not as a minimized window.
    ShowWindow(IsIconic() ? win::SW_RESTORE : win::SW_SHOW);
    BringWindowToTop();
    win::SetForegroundWindow(m_hWnd);
    win::SetActiveWindow(m_hWnd);
}

void CMainFrame::OnSysCommand(win::UINT nID, win::LPARAM lParam)
{
    // A host that went away since the icon was shown leaves the frame an ordinary minimize.
    if ((nID & 0xFFF0) == win::SC_MINIMIZE && m_tray.StillShown())
        StartMinimizeAnimation();
    CFrameWnd::OnSysCommand(nID, lParam);
}

void CMainFrame::OnSize(win::UINT nType, int cx, int cy)
{
    // Only the tray icon remains; without it the frame stays a minimized window the member can
    // restore.
    if (nType == win::SIZE_MINIMIZED && m_tray.IsShown()) {
        ShowWindow(win::SW_HIDE);
        return;
    }
    CFrameWnd::OnSize(nType, cx, cy);
}

void CMainFrame::StartMinimizeAnimation()
{
    if (m_animationStep != 0)
        return;
    GetWindowRect(&m_animationRect);
    win::InflateRect(&m_animationRect, kZoomMargin, kZoomMargin);
    ShowWindow(win::SW_HIDE);
    m_animationStep = 1;
    DrawZoomRect(m_animationRect);
    SetTimer(kMinimizeTimer, kMinimizeStepMs, nullptr);
}

void CMainFrame::NextAnimationStep()
{
    DrawZoomRect(m_animationRect);
    if (m_animationStep > kMinimizeSteps) {
        KillTimer(kMinimizeTimer);
        m_animationStep = 0;
        if (m_settings->GetShowMinInfo())
            m_parts.dialogs.ShowMinimizeNotice();
        return;
    }
    win::RECT& r = m_animationRect;
    win::RECT area;
    if (win::Shell_NotifyIconGetRect(m_hWnd, CTrayIcon::kMenu, &area))
        win::OffsetRect(&r, (area.left - r.right) / kStepShare, (area.top - r.bottom) / kStepShare);
    const int width = r.right - r.left, height = r.bottom - r.top;
    r.left = r.right - (width - width * m_animationStep * 5 / 100);
    r.top = r.bottom - (height - height * m_animationStep * 5 / 100);
    DrawZoomRect(r);
}
