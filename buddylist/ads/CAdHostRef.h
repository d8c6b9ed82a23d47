#pragma once
// The handle through which a window asks the ad manager for a banner of its own: the main
// frame points it at its manager, and the conference windows keep a pointer to it. Without a
// manager every call does nothing.

#include <cstdint>

namespace win {
class CWnd;
}
class CAdManager;
class CAdWindow;

class CAdHostRef
{
public:
    void SetHost(CAdManager* host) { m_host = host; }
    CAdManager* GetHost() const { return m_host; }

    // 1 with the banner in *banner; 0 without a manager or parent, or when none could be made.
    uint16_t CreateBanner(win::CWnd* parent, CAdWindow** banner);
    // Both 0 first, then the banner's size when a manager is set.
    void GetBannerSize(const CAdWindow* banner, uint16_t* width, uint16_t* height);
    void MoveBanner(CAdWindow* banner, int16_t x, int16_t y, int16_t width, int16_t height);
    void CloseBanner(CAdWindow* banner);

private:
    CAdManager* m_host = nullptr;
};
