/*
 * Turns a broadcast into a promotion window that becomes visible after a delay. Both entry points
 * set the showing flag, destroy the previous window and hand a new one to Start, which makes it in
 * the place's view and sets the timer whose callback shows it. The window pointer and the timer id
 * are shared by the whole process, while the flag belongs to one PromoShow.
 */
#include "client/room/promo/PromoShow.h"

#include "client/room/occupants/IOccupantSite.h"
#include "client/room/promo/CPromoWnd.h"
#include "lib/zx/ZxBroadcastData.h"
#include "picture/CDib.h"
#include "platform/framework/CWnd.h"
#include "platform/user/core/WinUser.h"

#include <utility>

namespace {

// The process's promotion window and the timer that shows it: the timer's callback has nothing
// else to find it by.
CPromoWnd* s_promo = nullptr;
win::UINT_PTR s_promoStartTimer = 0;

void KillPromoStartTimer()
{
    // The id is zeroed as it is killed, so a second call does nothing.
    if (s_promoStartTimer)
        win::KillTimer(nullptr, std::exchange(s_promoStartTimer, 0));
}

} // namespace

PromoShow::PromoShow(IPromoSite& promoSite, IOccupantSite& occupantSite, IAvatarSite& avatarSite, IRoomApp& roomApp,
                     IPromoCompanions* promoCompanions)
    : site(promoSite), occupants(occupantSite), avatars(avatarSite), app(roomApp), companions(promoCompanions)
{
}

PromoShow::~PromoShow()
{
    // The current window may belong to another PromoShow, which must keep it.
    if (s_promo && &s_promo->GetOwner() == this)
        DestroyCurrent();
}

CPromoWnd* PromoShow::Current()
{
    return s_promo;
}

void PromoShow::Forget(const CPromoWnd* promo)
{
    // A window that goes late must not clear the pointer or timer of its successor.
    if (promo && s_promo == promo) {
        s_promo = nullptr;
        KillPromoStartTimer();
    }
}

void PromoShow::DestroyCurrent()
{
    KillPromoStartTimer();
    // The pointer is cleared before Destroy, so a Forget for the dying window finds no match.
    if (CPromoWnd* promo = std::exchange(s_promo, nullptr))
        promo->Destroy();
}

void PromoShow::ShowPromo(const ZxBroadcastData& contents, std::span<const win::BYTE> pictureBytes)
{
    if (showing)
        return;
    showing = true;
    DestroyCurrent();
    CDib decoded;
    if (contents.text.empty() || pictureBytes.size() < kMinPictureBytes ||
        !decoded.LoadFromMemory(pictureBytes)) {
        showing = false;
        return;
    }
    Start(new CPromoWnd(*this, decoded, contents));
}

void PromoShow::ShowPromoPreview(const ZxBroadcastData& contents, const std::string& picturePath)
{
    if (showing)
        return;
    showing = true;
    DestroyCurrent();
    Start(new CPromoWnd(*this, picturePath, contents));
}

void PromoShow::Start(CPromoWnd* promo)
{
    s_promo = promo;
    win::CWnd* view = occupants.GetPlaceView();
    if (view && promo->Create(view, 0, 0, 0, 0))
        s_promoStartTimer = win::SetTimer(nullptr, 0, kStartDelayMs, &PromoShow::StartTimerProc);
    // DestroyCurrent zeroed the id before Start, so zero here means that either the window or the
    // timer could not be made.
    if (!s_promoStartTimer) {
        // Nothing will show it: the next promotion is taken.
        showing = false;
        DestroyCurrent();
    }
}

void PromoShow::StartTimerProc(win::HWND, win::UINT, win::UINT_PTR id, win::DWORD)
{
    // A Windows timer repeats until killed, so this makes it fire once. A tick already queued when
    // its timer was killed can still arrive; its id no longer matches and it is ignored.
    win::KillTimer(nullptr, id);
    if (id != s_promoStartTimer)
        return;
    s_promoStartTimer = 0;
    // The promotion's window may have gone with the view it stood in.
    if (s_promo && s_promo->m_hWnd && win::IsWindow(s_promo->m_hWnd))
        s_promo->Show(true);
}

void PromoShow::RepositionPromo()
{
    if (s_promo && s_promo->m_hWnd && win::IsWindow(s_promo->m_hWnd))
        s_promo->Place();
}
