#pragma once
// A banner: child dialog 208 showing the ad picture that every banner of the process shares,
// inside the banner frame picture 204. The first banner made loads the pictures; the first one
// made while none is the master carries the display timer, whose expiry brings back the default
// picture (203). Banners report 122 x 23 pixels for their hosts' layouts but stay parked off
// screen at size 0 x 0.

#include "buddylist/ads/CAdWindow.h"

class CDib;

class CAdBannerWnd : public CAdWindow
{
public:
    static constexpr win::UINT kTemplate = 208;
    static constexpr win::UINT kFramePicture = 204;
    static constexpr win::UINT kDefaultPicture = 203;
    static constexpr win::UINT kHandCursor = 205;
    static constexpr int kWidth = 122, kHeight = 23;
    static constexpr int kParkedAt = -50;

    CAdBannerWnd();
    ~CAdBannerWnd() override;

    bool Create(CAdManager& manager, win::CWnd* parent) override;
    void StopTimer() override;
    void Destroy() override;
    win::SIZE GetSize() const override { return {kWidth, kHeight}; }
    bool Move(int x, int y, int width, int height) override;
    void Repaint() override;
    // The ad the manager holds becomes the shared picture: the default without an ad, the
    // pending bytes decoded otherwise (an empty block keeps the picture shown); the display
    // timer then runs for the ad's time. An undecodable picture changes nothing.
    bool LoadCurrentAd() override;
    void Show(bool show) override;

    // The frame picture over the client rectangle, the shared picture inside its 1-pixel rim.
    void Paint(win::HDC hdc) const;
    const win::RECT& ClientRect() const { return m_client; }
    const win::RECT& InnerRect() const { return m_inner; }

    // The process-wide state: the picture every banner shows, the master, the timer.
    static const CDib& CurrentPicture();
    static const CDib& DefaultPicture();
    static CAdBannerWnd* Master();
    static bool DisplayTimerRunning();

    void OnPaint() override;
    // The cursor stays as it is: a click on a banner does nothing.
    win::BOOL OnSetCursor(win::CWnd* pWnd, win::UINT nHitTest, win::UINT message) override;

private:
    static void OnDisplayTimer(win::HWND, win::UINT, win::UINT_PTR, win::DWORD);

    CAdManager* m_manager = nullptr;
    win::RECT m_client{};
    win::RECT m_inner{};
    win::HCURSOR m_arrow = nullptr;
    win::HCURSOR m_hand = nullptr;
};
