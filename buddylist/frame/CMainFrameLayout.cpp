// The frame's geometry: its painting, its fixed width and its children's places.

#include "buddylist/frame/CMainFrame.h"

#include "buddylist/frame/FrameLayout.h"
#include "picture/CPaletteDib.h"
#include "platform/framework/CDC.h"
#include "platform/framework/StandardIds.h"

win::BOOL CMainFrame::OnEraseBkgnd(win::CDC* pDC)
{
    CPaletteDib* picture = CPaletteDib::Application().EnsureLoaded();
    // With no shared picture or no device context, the framework erases in its usual way.
    if (!picture || !pDC)
        return CFrameWnd::OnEraseBkgnd(pDC);
    win::RECT client;
    GetClientRect(&client);
    // The background goes first, because the frame's own picture lies over its top left corner.
    picture->Draw(pDC->m_hDC, client);
    if (m_framePicture.GetWidth() > 0)
        m_framePicture.Draw(pDC->m_hDC, {0, 0, m_framePicture.GetWidth(), m_framePicture.GetHeight()});
    // Reports the background as done, so that it is not erased again over the pictures.
    return TRUE;
}

void CMainFrame::OnGetMinMaxInfo(win::MINMAXINFO* info)
{
    CFrameWnd::OnGetMinMaxInfo(info);
    const FrameTracking tracking = FrameTrackingSize(m_framePicture.GetWidth());
    // The minimum height holds with or without a picture. The width below gets the same minimum
    // and maximum, which fixes it.
    info->ptMinTrackSize.y = tracking.minHeight;
    // Without its picture the frame keeps the framework's widths rather than a sliver.
    if (m_framePicture.GetWidth() > 0)
        info->ptMinTrackSize.x = info->ptMaxTrackSize.x = tracking.width;
}

std::optional<int> CMainFrame::BannerHeight() const
{
    // No value means that there is no banner window, which differs from a banner of height 0.
    if (!m_ads.IsBannerWindow(m_banner))
        return std::nullopt;
    return int(m_ads.GetBannerSize(m_banner).cy);
}

void CMainFrame::RecalcLayout(win::BOOL bNotify)
{
    // The base class runs first, since it places the bars and the pane itself; the moves below
    // then have the last word.
    CFrameWnd::RecalcLayout(bNotify);
    win::CWnd* panel = GetDlgItem(win::AFX_IDW_PANE_FIRST);
    // Without a banner window the children keep their places.
    if (!panel || IsIconic() || !m_ads.IsBannerWindow(m_banner))
        return;
    win::RECT client;
    GetClientRect(&client);
    FrameLayoutSizes sizes;
    // A client rectangle starts at 0,0, so its right and bottom are its width and height.
    sizes.clientWidth = client.right;
    sizes.clientHeight = client.bottom;
    const win::SIZE banner = m_ads.GetBannerSize(m_banner);
    sizes.bannerWidth = banner.cx;
    sizes.bannerHeight = banner.cy;
    // The bar's own style: while the frame is still hidden every child counts as invisible.
    if (m_statusBar.m_hWnd && (m_statusBar.GetStyle() & win::WS_VISIBLE)) {
        win::RECT bar;
        m_statusBar.GetWindowRect(&bar);
        // Only the difference counts, so the screen coordinates need no conversion.
        sizes.statusBarHeight = bar.bottom - bar.top;
    }
    if (m_strip.m_hWnd) {
        sizes.stripWidth = m_strip.Width();
        sizes.stripHeight = m_strip.Height();
    }
    const FrameLayout layout = LayOutFrame(sizes);
    const win::RECT& b = layout.banner;
    // The layout gives edges but the move calls take sizes: a left of 10 and a right of 130 become
    // a width of 120.
    m_ads.MoveBanner(m_banner, b.left, b.top, b.right - b.left, b.bottom - b.top);
    m_ads.ShowBanner(m_banner, layout.bannerShown);
    const win::RECT& p = layout.panel;
    panel->MoveWindow(p.left, p.top, p.right - p.left, p.bottom - p.top);
    if (m_strip.m_hWnd) {
        const win::RECT& s = layout.strip;
        m_strip.MoveWindow(s.left, s.top, s.right - s.left, s.bottom - s.top);
        // SW_SHOWNA shows the strip without activating it, so a layout pass leaves the focus
        // alone.
        m_strip.ShowWindow(layout.stripShown ? win::SW_SHOWNA : win::SW_HIDE);
    }
}
