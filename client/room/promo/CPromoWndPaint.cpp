// The promotion window's painting and its timers: the flashes, the display time, and the end,
// when it flies into the tab row and the chat window files the broadcast.

#include "client/room/promo/CPromoWnd.h"

#include "client/room/promo/CRectAnimator.h"
#include "client/room/promo/IPromoCompanions.h"
#include "client/room/promo/IPromoSite.h"
#include "client/room/promo/PromoShow.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CRect.h"
#include "platform/gdi/WinGdi.h"
#include "platform/user/wm/WinUserWm.h"
#include "widgets/AppPaletteScope.h"

#include <optional>

namespace {

// The tab the promotion flies into: the broadcast page's.
constexpr int kPromoTargetTab = 1;
constexpr int kPromoFlightStep = 20;

// The colour shown instead of the picture at a flash step; none at the picture's steps.
std::optional<win::COLORREF> PromoFlashColour(int step)
{
    switch (step) {
    case 1:
        return win::RGB(255, 0, 0);
    case 3:
        return win::RGB(0, 255, 0);
    case 5:
        return win::RGB(0, 0, 255);
    default:
        return std::nullopt;
    }
}

} // namespace

void CPromoWnd::OnPaint()
{
    win::CPaintDC dc(this);
    if (ended)
        return;
    AppPaletteScope palette(dc.m_hDC);
    win::CRect client;
    GetClientRect(&client);
    if (flashing) {
        if (flashStep == 0 && !flashTimer) {
            flashTimer = SetTimer(kFlashTimer, kFlashStepMs);
            if (!flashTimer) {
                Finish();
                return;
            }
        }
        if (const std::optional<win::COLORREF> colour = PromoFlashColour(flashStep)) {
            const win::HBRUSH brush = win::CreateSolidBrush(*colour);
            win::FillRect(dc.m_hDC, &client, brush);
            win::DeleteObject(brush);
            return;
        }
    } else if (flashStep == 0 && !displayTimerRuns && !StartDisplayTimer()) {
        return;
    }
    if (shaped && !regionAsked) {
        regionAsked = true;
        if (IPromoCompanions* companions = owner.Companions())
            regionMaker = companions->MakeRegionMaker(*this);
        if (regionMaker)
            regionMaker->Apply(picture.get());
    }
    Draw(&dc, client);
    if (!nameBubbleMade)
        ShowNameBubble();
}

void CPromoWnd::ShowNameBubble()
{
    nameBubbleMade = true;
    if (IPromoCompanions* companions = owner.Companions())
        nameBubble = companions->MakeNameBubble();
    if (!nameBubble || !nameBubble->Create())
        return;
    win::CRect window;
    GetWindowRect(&window);
    nameBubble->ShowText(window.left, window.bottom, text);
    // Not above every other program: the bubble belongs with the chat window.
    if (const win::HWND bubble = nameBubble->GetSafeHwnd())
        win::SetWindowPos(bubble, win::HWND_NOTOPMOST, 0, 0, 0, 0,
                          win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOACTIVATE);
}

bool CPromoWnd::StartDisplayTimer()
{
    displayTimerRuns = SetTimer(kDisplayTimer, win::UINT(displaySeconds) * 1000) != 0;
    if (!displayTimerRuns) {
        nameBubble.reset();
        Finish();
    }
    return displayTimerRuns;
}

void CPromoWnd::OnTimer(win::UINT_PTR id)
{
    if (ended)
        return;
    if (id == kFlashTimer && flashTimer) {
        ++flashStep;
        Invalidate(FALSE);
        if (flashStep == kLastFlashStep) {
            KillTimer(flashTimer);
            flashTimer = 0;
            StartDisplayTimer();
        }
    } else if (id == kDisplayTimer && displayTimerRuns) {
        ++flashStep;
        KillTimer(kDisplayTimer);
        displayTimerRuns = false;
        nameBubble.reset();
        AnimateAway();
        Finish();
    }
}

void CPromoWnd::OnDestroy()
{
    // The window went with its view before the promotion ended: nothing would end it now, and the
    // chat window would take no promotion again.
    if (!ended) {
        ended = true;
        owner.SetPromoShowing(false);
    }
    nameBubble.reset();
    CZxWnd::OnDestroy();
}

void CPromoWnd::AnimateAway()
{
    IPromoSite& site = owner.Site();
    const std::optional<win::RECT> tab = site.GetTabScreenRect(kPromoTargetTab);
    if (!tab || !m_hWnd)
        return;
    win::CRect window;
    GetWindowRect(&window);
    // The animator deletes itself once it has flown; one that cannot start is ours to delete.
    auto* animator = new CRectAnimator(site.AnimatorSite());
    animator->SetPath(window, *tab, -1, kPromoFlightStep, 1);
    if (!animator->Start(0))
        delete animator;
}

void CPromoWnd::Finish()
{
    ended = true;
    Show(false);
    owner.Site().ShowBroadcast(pictureUrl, picture.get(), messageUrl, text, extraValue, permanentTime);
    owner.SetPromoShowing(false);
}
