/*
 * Draws one shared ad picture in every banner of the process. The manager calls LoadCurrentAd on
 * one banner, which decodes the pending bytes into the shared picture and starts the display
 * timer; the manager then repaints its banners, and each Paint reads that same picture. On expiry
 * the timer callback goes through the master banner to the manager's ClearAd, which comes back
 * here as a LoadCurrentAd that restores the default picture. The first Create loads the resources
 * that all later banners depend on.
 */
#include "buddylist/ads/CAdBannerWnd.h"

#include "buddylist/ads/CAdManager.h"
#include "picture/CDib.h"
#include "picture/CGifCodec.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CWinApp.h"

namespace {

// What all banners of the process share; the pictures stay until the program ends.
struct SharedBannerState
{
    CDib frame;
    CDib defaultPicture;
    CDib current;
    bool firstCreate = true;
    // Set by the constructor when null and cleared by that banner's destructor. Banners already
    // open do not take over; the next one constructed does.
    CAdBannerWnd* master = nullptr;
    // The id SetTimer returned, 0 while none runs. The timer belongs to no window, so this id is
    // needed to stop it.
    win::UINT_PTR timer = 0;
};

SharedBannerState& Shared()
{
    static SharedBannerState state;
    return state;
}

// Ad pictures come from the server: a GIF must pass the codec's check (its size limits among
// them), since the picture library would otherwise show its placeholder for it as if loaded.
bool DecodeAdPicture(std::span<const win::BYTE> data, CDib& picture)
{
    // Data without the GIF signature, or shorter than three bytes, goes straight to the picture
    // loader.
    if (data.size() >= 3 && data[0] == 'G' && data[1] == 'I' && data[2] == 'F') {
        CGifCodec codec;
        std::vector<win::BYTE> tidied;
        if (codec.Sanitize(data, tidied) != CGifCodec::CHECK_OK)
            return false;
    }
    return picture.LoadFromMemory(data);
}

bool LoadBitmap(CDib& picture, win::UINT id)
{
    return picture.LoadDibResource(win::AfxGetResourceHandle(), win::ResourceId(unsigned(id)));
}

} // namespace

CAdBannerWnd::CAdBannerWnd()
{
    if (!Shared().master)
        Shared().master = this;
}

CAdBannerWnd::~CAdBannerWnd()
{
    if (Shared().master == this)
        Shared().master = nullptr;
}

bool CAdBannerWnd::Create(CAdManager& manager, win::CWnd* parent)
{
    // Kept as a bare pointer that LoadCurrentAd and the timer callback use later, so the manager
    // must outlive the banner.
    m_manager = &manager;
    bool ok = CAdWindow::Create(kTemplate, parent) != FALSE;
    SharedBannerState& shared = Shared();
    if (shared.firstCreate) {
        // Tried once per process, whatever the outcome.
        shared.firstCreate = false;
        const bool loaded = LoadBitmap(shared.frame, kFramePicture) && LoadBitmap(shared.defaultPicture, kDefaultPicture);
        if (ok && loaded)
            shared.current.CopyFrom(shared.defaultPicture);
        ok = ok && loaded;
    }
    m_arrow = win::LoadCursor(nullptr, win::IDC_ARROW);
    m_hand = win::LoadCursor(win::AfxGetResourceHandle(), win::MAKEINTRESOURCE(kHandCursor));
    ok = ok && m_arrow && m_hand;
    if (m_hWnd) {
        GetClientRect(&m_client);
        // A client area of 122 x 23 gives an inner rectangle from 1,1 to 121,22, leaving 120 x 21
        // pixels for the picture.
        m_inner = {m_client.left + 1, m_client.top + 1, m_client.right - 1, m_client.bottom - 1};
    }
    return ok;
}

void CAdBannerWnd::StopTimer()
{
    SharedBannerState& shared = Shared();
    if (shared.timer) {
        win::KillTimer(nullptr, shared.timer);
        shared.timer = 0;
    }
}

void CAdBannerWnd::Destroy()
{
    // The expiry callback reaches the manager through the master, so only the master's closing
    // ends the timer; other banners can close while the ad runs on.
    if (Shared().master == this)
        StopTimer();
    if (m_hWnd)
        DestroyWindow();
}

bool CAdBannerWnd::Move(int, int, int, int)
{
    // Banners never take space on the screen; the hosts lay out around GetSize.
    SetWindowPos(nullptr, kParkedAt, kParkedAt, 0, 0,
                 win::SWP_HIDEWINDOW | win::SWP_NOACTIVATE | win::SWP_NOREDRAW | win::SWP_NOZORDER);
    return true;
}

void CAdBannerWnd::Repaint()
{
    if (!m_hWnd)
        return;
    // Only the inside is invalidated, without erasing, because a new ad does not change the frame.
    InvalidateRect(&m_inner, FALSE);
    UpdateWindow();
}

void CAdBannerWnd::Show(bool show)
{
    if (m_hWnd)
        ShowWindow(show ? win::SW_SHOW : win::SW_HIDE);
}

bool CAdBannerWnd::LoadCurrentAd()
{
    SharedBannerState& shared = Shared();
    if (!m_manager || !m_manager->HasAd()) {
        StopTimer();
        shared.current.CopyFrom(shared.defaultPicture);
        return true;
    }
    const std::vector<uint8_t>* pending = m_manager->PendingPicture();
    // An ad is held but its bytes are no longer offered, as after OnBroadcast has returned; false
    // makes the manager skip the repaint.
    if (!pending)
        return false;
    // Decoded before anything changes: a picture that does not decode leaves the one shown,
    // and its timer, as they were.
    if (!pending->empty()) {
        CDib decoded;
        if (!DecodeAdPicture(*pending, decoded))
            return false;
        StopTimer();
        shared.current = decoded;
    } else {
        StopTimer();
    }
    // Widened before multiplying: 30 seconds become 30000 ms, and the largest value, 65535,
    // becomes 65535000, which still fits.
    shared.timer = win::SetTimer(nullptr, 0, win::UINT(m_manager->DisplayTime()) * 1000u, OnDisplayTimer);
    return true;
}

void CAdBannerWnd::OnDisplayTimer(win::HWND, win::UINT, win::UINT_PTR, win::DWORD)
{
    // The timer repeats until killed: ClearAd refreshes the banners, and LoadCurrentAd then stops
    // it because no ad is held.
    if (CAdBannerWnd* master = Shared().master; master && master->m_manager)
        master->m_manager->ClearAd();
}

void CAdBannerWnd::Paint(win::HDC hdc) const
{
    SharedBannerState& shared = Shared();
    if (!shared.frame.IsEmpty())
        shared.frame.Draw(hdc, m_client);
    if (!shared.current.IsEmpty())
        shared.current.Draw(hdc, m_inner);
}

void CAdBannerWnd::OnPaint()
{
    win::CPaintDC dc(this);
    Paint(dc.GetSafeHdc());
}

win::BOOL CAdBannerWnd::OnSetCursor(win::CWnd*, win::UINT, win::UINT)
{
    return TRUE;
}

const CDib& CAdBannerWnd::CurrentPicture()
{
    return Shared().current;
}

const CDib& CAdBannerWnd::DefaultPicture()
{
    return Shared().defaultPicture;
}

CAdBannerWnd* CAdBannerWnd::Master()
{
    return Shared().master;
}

bool CAdBannerWnd::DisplayTimerRunning()
{
    return Shared().timer != 0;
}
