/*
 * Owns the banners and carries each ad broadcast to them. OnBroadcast stores the ad's number, link
 * and time, offers its picture bytes through m_pending and refreshes; the front banner loads the
 * picture for all, then each one repaints. ClearAd runs the same refresh with no ad held, which
 * brings back the default. A banner's handle is its object's address, and calls taking one look it
 * up in the list before using it.
 */
#include "buddylist/ads/CAdManager.h"

#include "buddylist/ads/CAdBannerWnd.h"
#include "buddylist/core/KestoStrings.h"
#include "buddylist/core/LoadResString.h"
#include "buddylist/service/CServiceLink.h"
#include "lib/tmbl/TmblNdrStream.h"

#include <algorithm>

namespace {

bool IsAdKind(uint16_t kind)
{
    return kind >= 4 && kind <= 6;
}

std::string BuiltInBaseUrl()
{
    return ResString(kesto::IDS_SERVICE_SITE);
}

} // namespace

CAdManager::CAdManager() : m_url(BuiltInBaseUrl()) {}

CAdManager::~CAdManager()
{
    Shutdown();
}

// A null link is accepted: RequestAds then returns at once and LoadBaseUrl falls back to the
// built-in address.
bool CAdManager::Init(CServiceLink* link)
{
    m_link = link;
    if (m_link)
        m_link->SetBroadcastReceiver(this);
    return true;
}

bool CAdManager::Shutdown()
{
    // The front banner can stop the timer for all of them, since they share one.
    if (!m_banners.empty())
        m_banners.front()->StopTimer();
    CloseAll();
    return true;
}

void CAdManager::Enable(bool enabled)
{
    m_enabled = enabled;
    if (enabled)
        LoadBaseUrl();
}

std::unique_ptr<CAdWindow> CAdManager::NewBanner()
{
    return std::make_unique<CAdBannerWnd>();
}

CAdWindow* CAdManager::CreateBanner(win::CWnd* parent)
{
    std::unique_ptr<CAdWindow> banner = NewBanner();
    if (!banner || !banner->Create(*this, parent)) {
        // Create can fail after its window exists, so the window is destroyed before the object
        // goes.
        if (banner)
            banner->Destroy();
        return nullptr;
    }
    m_banners.push_front(std::move(banner));
    return m_banners.front().get();
}

CAdManager::Banners::iterator CAdManager::FindBanner(const CAdWindow* banner)
{
    return std::find_if(m_banners.begin(), m_banners.end(),
                        [banner](const std::unique_ptr<CAdWindow>& b) { return b.get() == banner; });
}

win::SIZE CAdManager::GetBannerSize(const CAdWindow* banner) const
{
    return HasBanner(banner) ? banner->GetSize() : win::SIZE{0, 0};
}

bool CAdManager::MoveBanner(CAdWindow* banner, int x, int y, int width, int height)
{
    return HasBanner(banner) && banner->Move(x, y, width, height);
}

bool CAdManager::CloseBanner(CAdWindow* banner)
{
    const auto found = FindBanner(banner);
    if (found == m_banners.end())
        return false;
    RemoveBannerAt(found);
    return true;
}

bool CAdManager::HasBanner(const CAdWindow* banner) const
{
    return banner && std::any_of(m_banners.begin(), m_banners.end(),
                                 [banner](const std::unique_ptr<CAdWindow>& b) { return b.get() == banner; });
}

bool CAdManager::IsBannerWindow(const CAdWindow* banner) const
{
    return HasBanner(banner) && banner->m_hWnd != nullptr;
}

void CAdManager::ShowBanner(CAdWindow* banner, bool show)
{
    if (HasBanner(banner))
        banner->Show(show);
}

void CAdManager::OnBroadcast(const zxapi::BroadcastItems& items)
{
    if (!m_enabled || m_banners.empty() || !IsAdKind(items.values1[0]))
        return;
    m_hasAd = true;
    m_adNumber = 0;
    if (items.block3 && items.length3 >= 4) {
        const uint8_t* b = items.block3;
        // Big-endian: the bytes 00 00 01 02 give 258. With fewer than 4 bytes the number stays 0,
        // and RequestAds sends nothing.
        m_adNumber = uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3];
    }
    const std::vector<uint8_t> picture =
        items.block1 ? std::vector<uint8_t>(items.block1, items.block1 + items.length1) : std::vector<uint8_t>();
    // Points at a local, so it is valid only during the refresh below and must be null again
    // before this method returns.
    m_pending = &picture;
    m_url = items.texts[2] ? items.texts[2] : "";
    // Has to be set before RefreshBanners, because LoadCurrentAd reads it to start the timer.
    m_displayTime = items.values2[3];
    RefreshBanners();
    m_pending = nullptr;
}

void CAdManager::ClearAd()
{
    // Must be false before the refresh: LoadCurrentAd looks at it to choose the default picture
    // and stop the timer.
    m_hasAd = false;
    m_adNumber = 0;
    m_displayTime = 0;
    LoadBaseUrl();
    RefreshBanners();
}

void CAdManager::RequestAds()
{
    if (m_adNumber == 0 || !m_link)
        return;
    TmblNdrStream body;
    body.writeU32(m_adNumber);
    uint32_t handle = 0;
    uint32_t number = kAdService;
    if (m_link->RequestServiceHandle(&handle, &number, nullptr) != 0)
        return;
    m_link->SendToService(handle, kAdRequest, std::string(), body.data(), body.size(), 0);
}

void CAdManager::LoadBaseUrl()
{
    std::string text;
    // A failed query may have left something in text; clearing it selects the built-in address.
    if (m_link && m_link->GetServerParam(kBaseUrlParam, text) != 0)
        text.clear();
    // Without the parameter the built-in address, not the link of an ad shown before.
    m_url = text.empty() ? BuiltInBaseUrl() : text;
}

void CAdManager::RefreshBanners()
{
    // One load is enough because the picture is shared. False means that nothing new is to be
    // shown, so no banner repaints.
    if (m_banners.empty() || !m_banners.front()->LoadCurrentAd())
        return;
    for (const std::unique_ptr<CAdWindow>& banner : m_banners)
        banner->Repaint();
}

void CAdManager::RemoveBannerAt(Banners::iterator at)
{
    // Taken out of the list before Destroy, so a lookup made while the window closes no longer
    // finds the handle. The object is deleted on return.
    std::unique_ptr<CAdWindow> banner = std::move(*at);
    m_banners.erase(at);
    banner->Destroy();
}

void CAdManager::CloseAll()
{
    while (!m_banners.empty())
        RemoveBannerAt(m_banners.begin());
}
