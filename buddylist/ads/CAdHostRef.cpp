/*
 * Forwards a window's banner calls to the ad manager, checking for a missing manager and narrowing
 * sizes to 16 bits.
 */
#include "buddylist/ads/CAdHostRef.h"

#include "buddylist/ads/CAdManager.h"

uint16_t CAdHostRef::CreateBanner(win::CWnd* parent, CAdWindow** banner)
{
    if (!m_host || !parent || !banner)
        return 0;
    CAdWindow* made = m_host->CreateBanner(parent);
    // *banner is written only on success; after a 0 the caller's pointer still holds its earlier
    // value.
    if (!made)
        return 0;
    *banner = made;
    return 1;
}

void CAdHostRef::GetBannerSize(const CAdWindow* banner, uint16_t* width, uint16_t* height)
{
    if (width)
        *width = 0;
    if (height)
        *height = 0;
    if (!m_host)
        return;
    const win::SIZE size = m_host->GetBannerSize(banner);
    // Either output pointer may be null when the caller wants one dimension.
    if (width)
        *width = static_cast<uint16_t>(size.cx);
    if (height)
        *height = static_cast<uint16_t>(size.cy);
}

void CAdHostRef::MoveBanner(CAdWindow* banner, int16_t x, int16_t y, int16_t width, int16_t height)
{
    if (m_host)
        m_host->MoveBanner(banner, x, y, width, height);
}

void CAdHostRef::CloseBanner(CAdWindow* banner)
{
    if (m_host)
        m_host->CloseBanner(banner);
}
