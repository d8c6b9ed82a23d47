/*
 * Shows the sign-on state as a single bitmap that also acts as a button and a tip area for the
 * main frame. A click reconnects while the service is down and otherwise opens the visibility
 * menu, whose choice returns through OnCommand and is passed to the frame. Hovering over the left
 * part shows a bubble and captures the mouse until EndTip undoes both. A picture number of 0 means
 * that no bitmap is loaded, which turns off painting and clicks.
 */
#include "buddylist/frame/CStatusStrip.h"

#include "buddylist/core/CSettings.h"
#include "buddylist/core/KestoStrings.h"
#include "buddylist/core/LoadResString.h"
#include "buddylist/frame/CMainFrame.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CWinApp.h"
#include "widgets/CNameBubble.h"

namespace {
// Bitmaps by state: active, away, hidden, signed off.
constexpr win::UINT kPictures[] = {144, 200, 145, 143};
constexpr int kSignedOff = 3;
} // namespace

CStatusStrip::~CStatusStrip()
{
    if (m_captured)
        win::ReleaseCapture();
}

bool CStatusStrip::Create()
{
    // Loaded before the window exists, so the first paint already shows the signed-off picture.
    Load(kPictures[kSignedOff]);
    return CreateEx(0, nullptr, "", win::WS_CHILD | win::WS_VISIBLE, win::CRect(0, 0, 0, 0), &m_frame, 0) != FALSE;
}

bool CStatusStrip::Load(win::UINT picture)
{
    if (!m_dib.LoadDibResource(win::AfxGetResourceHandle(), win::ResourceId(unsigned(picture)))) {
        m_picture = 0;
        return false;
    }
    m_picture = picture;
    return true;
}

void CStatusStrip::SetState(int state)
{
    // States 0 to 3 load 144, 200, 145 and 143; any other keeps the present picture.
    if (state >= 0 && state <= kSignedOff)
        Load(kPictures[state]);
    if (m_hWnd)
        Invalidate(FALSE);
}

void CStatusStrip::OnPaint()
{
    win::CPaintDC dc(this);
    if (m_picture)
        m_dib.Draw(dc.GetSafeHdc(), {0, 0, m_dib.GetWidth(), m_dib.GetHeight()});
}

void CStatusStrip::EndTip()
{
    if (m_captured) {
        // Cleared before the release, which notifies the window at once: a handler run meanwhile
        // finds the capture already ended.
        m_captured = false;
        win::ReleaseCapture();
    }
    if (m_tipShown) {
        m_tipShown = false;
        if (CNameBubble* bubble = m_frame.GetNameBubble())
            bubble->Hide();
    }
}

void CStatusStrip::OnLButtonDown(win::UINT, win::CPoint point)
{
    // Gives the capture back before a menu needs the mouse.
    EndTip();
    if (!m_picture)
        return;
    if (!m_frame.IsServiceUp()) {
        m_frame.Reconnect(0);
        return;
    }
    const win::HMENU menu = win::LoadMenu(win::AfxGetResourceHandle(), win::MAKEINTRESOURCE(kVisibilityMenu));
    if (!menu)
        return;
    const win::HMENU popup = win::GetSubMenu(menu, 0);
    const win::UINT marks[] = {kActive, kAway, kHidden};
    const int mode = m_frame.GetSettings().GetInvisible();
    if (popup) {
        for (win::UINT id : marks)
            win::EnableMenuItem(popup, id, win::MF_BYCOMMAND | win::MF_ENABLED);
        // Mode 1 marks kAway; a mode outside 0 to 2 marks nothing and must not index the array.
        if (mode >= 0 && mode <= 2)
            win::CheckMenuRadioItem(popup, kActive, kHidden, marks[mode], win::MF_BYCOMMAND);
        win::POINT at = point;
        ClientToScreen(&at);
        TrackMenu(popup, at);
    }
    // Destroys the popup too, as it belongs to this menu.
    win::DestroyMenu(menu);
}

void CStatusStrip::TrackMenu(win::HMENU popup, win::POINT screen)
{
    win::TrackPopupMenu(popup, win::TPM_LEFTALIGN, screen.x, screen.y, 0, m_hWnd, nullptr);
}

win::BOOL CStatusStrip::OnCommand(win::WPARAM wParam, win::LPARAM lParam)
{
    switch (win::LOWORD(wParam)) {
    case kActive: m_frame.SetActive(); return TRUE;
    case kAway: m_frame.SetAway(); return TRUE;
    case kHidden: m_frame.SetHidden(); return TRUE;
    case kReconnect: m_frame.Reconnect(0); return TRUE;
    case kSignIn: m_frame.StartSignIn(true); return TRUE;
    default: return win::CWnd::OnCommand(wParam, lParam);
    }
}

void CStatusStrip::OnMouseMove(win::UINT, win::CPoint point)
{
    win::POINT screen = point;
    ClientToScreen(&screen);
    // The capture delivers moves from outside the strip as well, which is how it learns that the
    // pointer has left.
    if (m_captured) {
        if (win::WindowFromPoint(screen) != m_hWnd || point.x >= kTipZone)
            EndTip();
        return;
    }
    if (m_tipShown || point.x >= kTipZone)
        return;
    CNameBubble* bubble = m_frame.GetNameBubble();
    if (!bubble)
        return;
    win::RECT r;
    GetWindowRect(&r);
    const std::string text = std::string(m_frame.IsServiceUp() ? "Connected to " : "Disconnected from ") +
                             ResString(kesto::IDS_STRIP_SERVICE);
    bubble->ShowFor(r.left, r.bottom, text, 0);
    m_tipShown = true;
    // Without the capture no move would arrive after the pointer left, and the bubble would stay.
    SetCapture();
    m_captured = true;
}
