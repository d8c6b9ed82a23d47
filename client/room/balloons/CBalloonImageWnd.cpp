/*
 * Paints a stretched picture with balloon tails over it, and tells the balloon manager when the
 * balloons must go. The constructor loads a starting picture, Create makes the window and enters
 * it in the application's list, and OnDestroy or the destructor takes it out again. With a null
 * manager the window still paints and handles input but skips balloons and list alike.
 */
#include "client/room/balloons/CBalloonImageWnd.h"

#include "client/room/balloons/CBalloonManager.h"
#include "client/room/roomapp/IRoomApp.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CWinApp.h"
#include "widgets/AppPaletteScope.h"
#include "widgets/RoomPictures.h"

CBalloonImageWnd::CBalloonImageWnd(CBalloonManager* manager) : m_manager(manager)
{
    if (const auto start = CreateFromResourceId(kPictureId))
        picture.CopyFrom(*start);
}

CBalloonImageWnd::~CBalloonImageWnd()
{
    // A window destroyed with its object never reaches OnDestroy above.
    if (m_manager) {
        // No repaint, since the owner itself is going. After an OnDestroy the manager finds no
        // entry for this owner and leaves its list alone.
        m_manager->RemoveBalloons(this, true);
        m_manager->App().RemoveWindow(this);
    }
}

win::BOOL CBalloonImageWnd::Create(const win::RECT& rect, win::CWnd* parent)
{
    static const win::LPCSTR windowClass = win::AfxRegisterWndClass(0, nullptr, nullptr);
    if (!CreateEx(0, windowClass, win::AfxLoadString(kTitleId).c_str(),
                  win::WS_CHILD | win::WS_CLIPSIBLINGS | win::WS_BORDER, rect, parent, 0))
        return FALSE;
    if (m_manager)
        m_manager->App().AddWindow(this);
    return TRUE;
}

void CBalloonImageWnd::SetPicture(const CDib& newPicture)
{
    // A failed copy leaves an empty picture rather than the previous one.
    if (!picture.CopyFrom(newPicture))
        picture.Clear();
    if (m_hWnd)
        Invalidate();
}

void CBalloonImageWnd::OnPaint()
{
    win::CPaintDC dc(this);
    AppPaletteScope palette(dc);
    win::CRect client;
    GetClientRect(&client);
    // The picture comes first because it fills the client area and would cover the tails.
    picture.Draw(dc, client);
    if (m_manager)
        m_manager->DrawTails(this, dc);
}

void CBalloonImageWnd::OnMove(int x, int y)
{
    CWnd::OnMove(x, y);
    if (m_manager)
        m_manager->RemoveBalloons(this, false);
}

void CBalloonImageWnd::OnLButtonDown(win::UINT flags, win::CPoint point)
{
    if (m_manager)
        m_manager->RemoveBalloons(this, false);
    CWnd::OnLButtonDown(flags, point);
}

void CBalloonImageWnd::OnRButtonDown(win::UINT flags, win::CPoint point)
{
    if (m_manager)
        m_manager->RemoveBalloons(this, false);
    CWnd::OnRButtonDown(flags, point);
}

void CBalloonImageWnd::OnMButtonDown(win::UINT flags, win::CPoint point)
{
    if (m_manager)
        m_manager->RemoveBalloons(this, false);
    CWnd::OnMButtonDown(flags, point);
}

void CBalloonImageWnd::OnDestroy()
{
    if (m_manager) {
        m_manager->RemoveBalloons(this, true);
        m_manager->App().RemoveWindow(this);
    }
    CWnd::OnDestroy();
}
