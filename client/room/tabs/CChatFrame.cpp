/*
 * Keeps the pane in the application's window list from constructor to destructor, paints the
 * background picture over the client area, and on each size change has the content, once set, lay
 * itself out.
 */
#include "client/room/tabs/CChatFrame.h"

#include "client/room/roomapp/IRoomApp.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CRect.h"
#include "widgets/AppPaletteScope.h"
#include "widgets/RoomPictures.h"

using win::CFrameWnd;

IMPLEMENT_DYNAMIC(CChatFrame, CFrameWnd)

CChatFrame::CChatFrame(IRoomApp& app) : m_app(app)
{
    m_app.AddWindow(this);
}

CChatFrame::~CChatFrame()
{
    m_app.RemoveWindow(this);
}

win::BOOL CChatFrame::PreCreateWindow(win::CREATESTRUCT& cs)
{
    cs.style |= win::WS_CLIPCHILDREN;
    return CFrameWnd::PreCreateWindow(cs);
}

void CChatFrame::OnSize(win::UINT nType, int cx, int cy)
{
    win::CFrameWnd::OnSize(nType, cx, cy);
    if (m_content)
        m_content->Layout();
}

void CChatFrame::OnPaint()
{
    win::CPaintDC dc(this);
    // Declared after dc, so it is destroyed before the paint DC it was made for.
    AppPaletteScope palette(dc);
    win::CRect client;
    GetClientRect(&client);
    if (CDib* background = m_app.GetBackgroundPicture())
        DrawBuffered(*background, dc, client);
}
