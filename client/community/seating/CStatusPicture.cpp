/*
 * Shows one frame of a picture strip for the member's state and turns clicks into room commands.
 * The inherited frame number is the state itself: SetState adjusts the wanted state, reports it to
 * the site, stores it and repaints, while GetState and IsActive read it back. States can be set
 * before Create has made a window; they are then kept without painting.
 */
#include "client/community/seating/CStatusPicture.h"

#include "client/community/seating/IStatusPictureSite.h"
#include "client/core/place/ChatWindowMessages.h"
#include "client/core/services/IModalState.h"
#include "picture/CDib.h"
#include "platform/framework/CWinApp.h"

#include <algorithm>

CStatusPicture::CStatusPicture(IStatusPictureSite& site, IRoomApp& app, IModalState& modal, win::UINT menuId)
    : CImageWnd(app), menuNumber(menuId), m_site(site), m_modal(modal)
{
    // The state is kept from the start, before the window and its strip exist.
    frames = kFrames;
}

int CStatusPicture::Create(win::CWnd* parent, win::UINT bitmapId, int frameCount, int)
{
    bitmapNumber = bitmapId;
    frames = std::max(frameCount, 1);
    // The strip comes first because the window takes its size from one frame.
    if (!LoadStrip(bitmapNumber))
        return -1;
    frameWidth = FrameWidth();
    frameHeight = strip->GetHeight();
    static const win::LPCSTR windowClass =
        win::AfxRegisterWndClass(win::CS_VREDRAW | win::CS_HREDRAW | win::CS_DBLCLKS, nullptr,
                                 static_cast<win::HBRUSH>(win::GetStockObject(win::GRAY_BRUSH)));
    if (!CreateEx(0, windowClass, win::AfxLoadString(kWindowTextId).c_str(),
                  win::WS_CHILD | win::WS_VISIBLE | win::WS_CLIPSIBLINGS, 0, 0, frameWidth, frameHeight,
                  parent ? parent->m_hWnd : nullptr, nullptr))
        return -1;
    parentWindow = parent;
    if (menuNumber == 0)
        return 0;
    return popup.LoadMenu(menuNumber) ? 1 : -1;
}

int CStatusPicture::FrameOf(uint32_t state) const
{
    // With four frames, state 7 becomes 3. A negative number cast to unsigned is huge and also
    // lands on the last frame, and a frame count of zero gives frame 0.
    return int(std::min(state, uint32_t(std::max(frames - 1, 0))));
}

void CStatusPicture::RepaintNow()
{
    // RDW_UPDATENOW paints before the call returns; ShowState relies on this when it puts the old
    // frame back straight afterwards.
    if (m_hWnd)
        RedrawWindow(nullptr, nullptr, win::RDW_INVALIDATE | win::RDW_ERASE | win::RDW_UPDATENOW);
}

void CStatusPicture::SetState(uint32_t state)
{
    // Returns before the frame is touched, so the state shown stays as it was.
    if (state == kStandingText) {
        m_site.SetStatusTextById(kStandingText, TRUE);
        return;
    }
    // The old state is read before it is replaced, so repeating kParticipating while it is already
    // shown posts nothing. The message is posted, not sent, so its handler does not run inside
    // this call.
    if (state == kParticipating) {
        // Also when the member turns out to stand outside: the requests that waited for the
        // avatar to be placed can run either way.
        if (GetState() != kParticipating)
            if (win::CWnd* chat = m_site.GetChatWindow())
                chat->PostMessage(kWmDrainAutomationQueue, 0, 0);
        if (!m_site.IsMyselfInRoom())
            state = kObserving;
    }
    // The site gets the state after the change to kObserving but before it is limited to the
    // strip's frames.
    m_site.ShowConnectionState(state);
    frame = FrameOf(state);
    RepaintNow();
}

void CStatusPicture::ShowState(int shown)
{
    const int kept = frame;
    frame = FrameOf(uint32_t(shown));
    RepaintNow();
    frame = kept;
}

void CStatusPicture::Reposition()
{
    if (!m_hWnd)
        return;
    const win::CPoint origin = m_site.GetViewOrigin();
    // The origin is the lower-left corner, so the top is one frame height above it: y 300 with a
    // 25 pixel frame gives 275.
    SetWindowPos(nullptr, origin.x, origin.y - frameHeight, frameWidth, frameHeight,
                 win::SWP_NOZORDER | win::SWP_NOACTIVATE | win::SWP_SHOWWINDOW);
}

void CStatusPicture::OnLButtonDown(win::UINT, win::CPoint)
{
    if (m_modal.IsModal())
        return;
    if (IsActive() && m_site.GetPlaceId() != 0 && !m_site.IsAnimating())
        m_site.OnEnterChatRoom();
}

void CStatusPicture::OnRButtonDown(win::UINT, win::CPoint)
{
    if (m_modal.IsModal())
        return;
    // Without a loaded menu the handle is null and the click does nothing.
    win::CMenu* items = popup.m_hMenu ? popup.GetSubMenu(0) : nullptr;
    win::CWnd* chat = m_site.GetChatWindow();
    if (!items || !chat)
        return;
    win::CRect window;
    GetWindowRect(&window);
    // The menu opens at the picture's lower-left corner in screen coordinates, wherever the click
    // fell.
    items->TrackPopupMenu(win::TPM_LEFTALIGN | win::TPM_RIGHTBUTTON, window.left, window.bottom, chat);
}
