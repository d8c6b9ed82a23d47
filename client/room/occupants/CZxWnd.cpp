/*
 * Gives the occupant window its default answers, painting, blinking, context menu and end of life.
 * OnPaint and OnTimer lead to the virtual Draw and DrawHighlight, which draw nothing here. Menu
 * and deletion are tied together: while a menu is tracked, openMenu holds its handle, and a
 * Destroy that arrives then closes the menu and leaves the deletion to ShowContextMenu.
 */
#include "client/room/occupants/CZxWnd.h"

#include "client/room/occupants/IOccupantSite.h"
#include "client/room/occupants/ResourcePopup.h"
#include "client/room/roomapp/IRoomApp.h"
#include "platform/framework/CClientDC.h"
#include "platform/framework/CMenu.h"
#include "platform/framework/CPaintDC.h"
#include "platform/resources/Resources.h"
#include "resources/ZxRes.h"
#include "widgets/AppPaletteScope.h"
#include "widgets/CNameBubble.h"

using win::CWnd;

IMPLEMENT_DYNAMIC(CZxWnd, CWnd)

CZxWnd::CZxWnd(IOccupantSite& occupantSite, IRoomApp& roomApp)
    : occupants(occupantSite), app(roomApp), tracker(std::make_unique<CDragTracker>(this))
{
    app.AddWindow(this);
}

CZxWnd::~CZxWnd()
{
    if (m_hWnd && win::IsWindow(m_hWnd) && win::GetCapture() == m_hWnd)
        win::ReleaseCapture();
    // The tracker ends a running drag through its owner, so it goes while the window is still
    // whole.
    tracker.reset();
    // A bubble left showing the name of a window that is gone would stay until the next rest.
    if (bubbleShown)
        if (CNameBubble* bubble = app.GetNameBubble())
            bubble->Cancel();
    app.RemoveWindow(this);
}

// ---- What the subclasses fill in ----------------------------------------------------------------

CDib* CZxWnd::GetPicture()
{
    return nullptr;
}

void CZxWnd::Draw(win::CDC*, const win::RECT&) {}

void CZxWnd::DrawHighlight(win::CDC*, const win::RECT&, bool, win::COLORREF) {}

void CZxWnd::SetFrameColour(win::COLORREF colour)
{
    frameColour = colour;
}

void CZxWnd::SetFrameWidth(win::WORD width)
{
    frameWidth = width;
}

void CZxWnd::ApplyCursor()
{
    win::SetCursor(cursor);
}

bool CZxWnd::PerformDrop(int, int)
{
    return true;
}

bool CZxWnd::IsDropPoint(int, int, int&)
{
    // The kind is left as the caller set it, which is 0 in CDragTracker.
    return true;
}

std::string CZxWnd::GetName()
{
    return " ";
}

void CZxWnd::PrepareMenu(win::CMenu*, int, int) {}

bool CZxWnd::IsMemberWnd()
{
    return false;
}

bool CZxWnd::IsPresenceWnd()
{
    return false;
}

bool CZxWnd::IsMyselfWnd()
{
    return false;
}

bool CZxWnd::IsGroupWnd()
{
    return false;
}

bool CZxWnd::IsTourWnd()
{
    return false;
}

// ---- Painting and blinking ----------------------------------------------------------------------

void CZxWnd::OnPaint()
{
    win::CPaintDC dc(this);
    AppPaletteScope palette(dc);
    win::CRect client;
    GetClientRect(&client);
    Draw(&dc, client);
}

void CZxWnd::StartBlink(int count, win::UINT period)
{
    // A blink still running is replaced and starts again from its first step.
    if (blinkTimer)
        KillTimer(blinkTimer);
    blinkStep = 0;
    blinkCount = count;
    blinkTimer = SetTimer(kBlinkTimer, period);
}

void CZxWnd::OnTimer(win::UINT_PTR id)
{
    // A tick already queued when the timer was killed still arrives; blinkTimer is 0 by then.
    if (id != kBlinkTimer || !blinkTimer) {
        win::CWnd::OnTimer(id);
        return;
    }
    // With a count of 3, steps 0 to 4 draw on, off, on, off, on, and step 5 stops the timer and
    // repaints the window without the highlight.
    if (blinkStep >= 2 * blinkCount - 1) {
        KillTimer(blinkTimer);
        blinkTimer = 0;
        RedrawWindow(nullptr, nullptr, win::RDW_INVALIDATE | win::RDW_ERASE | win::RDW_UPDATENOW);
    } else {
        win::CClientDC dc(this);
        win::CRect client;
        GetClientRect(&client);
        DrawHighlight(&dc, client, blinkStep % 2 == 0, ::GetColor(2));
    }
    ++blinkStep;
}

// ---- Context menu and destruction ---------------------------------------------------------------

void CZxWnd::ShowContextMenu(int x, int y, win::UINT flags)
{
    if (menuId == 0)
        return;
    const auto [menu, popup] = LoadResourcePopup(menuId);
    if (!menu)
        return;
    // Set before tracking starts, so that Destroy can find the menu.
    openMenu = menu;
    win::CRect window;
    GetWindowRect(&window);
    const int screenX = window.left + x, screenY = window.top + y;
    PrepareMenu(win::CMenu::FromHandle(popup), screenX, screenY);
    // Returns only when the menu closes and dispatches messages meanwhile, so Destroy can run
    // inside this call.
    win::TrackPopupMenu(popup, flags, screenX, screenY, 0, m_hWnd, nullptr);
    // Destroy may have closed the menu already: then it is gone and the window goes now.
    if (openMenu == menu)
        win::DestroyMenu(menu);
    openMenu = nullptr;
    // This must stay the last step, and a caller must not touch the window afterwards, as it may
    // be gone.
    if (destroyPending)
        delete this;
}

void CZxWnd::MoveToChatWindow()
{
    win::CWnd* chat = occupants.GetChatWindow();
    if (chat && chat != this && win::IsWindow(chat->m_hWnd) && m_hWnd)
        SetParent(chat);
}

void CZxWnd::Destroy()
{
    // A handle whose window no longer exists is dropped, so nothing below uses it.
    if (m_hWnd && !win::IsWindow(m_hWnd))
        m_hWnd = nullptr;
    if (openMenu) {
        destroyPending = true;
        MoveToChatWindow();
        const win::HMENU menu = openMenu;
        // Cleared first, so that ShowContextMenu does not destroy the same menu again.
        openMenu = nullptr;
        win::DestroyMenu(menu); // ends the tracking; ShowContextMenu deletes the window
        return;
    }
    delete this;
}

void CZxWnd::DetachWhileMenuOpen()
{
    // Destroying a parent destroys its child windows too, which would take this one away in the
    // middle of its menu.
    if (openMenu)
        MoveToChatWindow();
}
