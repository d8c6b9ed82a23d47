#pragma once
// The main frame's ad manager: keeps the banner windows (newest first; a banner's handle is its
// object), takes the server's ad broadcasts from the service link while enabled (that is, while
// connected) and shows the ad's picture in every banner for the ad's display time, then the
// default picture again. It also keeps the ad base address (server parameter 1018, else the
// service's own site) and can ask the ad service for ads, which nothing in kesto does.

#include "buddylist/ads/CAdWindow.h"
#include "buddylist/service/ServiceLinkReceivers.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

class CServiceLink;

class CAdManager : public IServiceLinkBroadcasts
{
public:
    static constexpr uint16_t kBaseUrlParam = 1018;
    static constexpr uint32_t kAdService = 329;
    static constexpr uint16_t kAdRequest = 101;

    CAdManager();
    ~CAdManager() override;
    CAdManager(const CAdManager&) = delete;
    CAdManager& operator=(const CAdManager&) = delete;

    // Takes the link's broadcasts from now on.
    virtual bool Init(CServiceLink* link);
    // The display timer stopped and every banner closed.
    virtual bool Shutdown();
    // Set while connected; setting it reads the base address again.
    virtual void Enable(bool enabled);
    // A banner made as a child of parent, or null.
    virtual CAdWindow* CreateBanner(win::CWnd* parent);
    // 0 x 0 for a handle not in the list.
    virtual win::SIZE GetBannerSize(const CAdWindow* banner) const;
    virtual bool MoveBanner(CAdWindow* banner, int x, int y, int width, int height);
    virtual bool CloseBanner(CAdWindow* banner);
    virtual bool HasBanner(const CAdWindow* banner) const;
    virtual bool IsBannerWindow(const CAdWindow* banner) const;
    virtual void ShowBanner(CAdWindow* banner, bool show);
    // An ad of kind 4, 5 or 6: the first block its picture, the third text its link, the last
    // value its display time in seconds, the third block's first 4 bytes its number.
    void OnBroadcast(const zxapi::BroadcastItems& items) override;
    // The ad's time ran out: the default picture in every banner.
    virtual void ClearAd();
    // The ad request of the ad shown (code 101 to service 329, its number as the body).
    virtual void RequestAds();
    virtual void LoadBaseUrl();
    virtual void CloseAll();
    virtual void RefreshBanners();

    std::string GetUrl() const { return m_url; }
    // What the banners show: the ad being taken over while OnBroadcast runs.
    bool HasAd() const { return m_hasAd; }
    const std::vector<uint8_t>* PendingPicture() const { return m_pending; }
    uint16_t DisplayTime() const { return m_displayTime; }
    uint32_t AdNumber() const { return m_adNumber; }
    bool IsEnabled() const { return m_enabled; }

protected:
    virtual std::unique_ptr<CAdWindow> NewBanner();

private:
    using Banners = std::list<std::unique_ptr<CAdWindow>>;
    Banners::iterator FindBanner(const CAdWindow* banner);
    void RemoveBannerAt(Banners::iterator at);

    Banners m_banners;
    CServiceLink* m_link = nullptr;
    std::string m_url;
    uint32_t m_adNumber = 0;
    const std::vector<uint8_t>* m_pending = nullptr;
    uint16_t m_displayTime = 0;
    bool m_hasAd = false;
    bool m_enabled = false;
};
