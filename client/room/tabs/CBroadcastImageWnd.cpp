/*
 * Keeps its own copy of a picture and paints it on white, working out the drawing rectangle afresh
 * from the current client size at each paint. Creation loads the idle picture and takes the home
 * size from it; later pictures replace the copy but leave that size alone, so they are fitted into
 * the window and do not resize it.
 */
#include "client/room/tabs/CBroadcastImageWnd.h"

#include "client/room/drawing/PassClickToParent.h"
#include "client/room/tabs/BroadcastImageFit.h"
#include "picture/PictureResources.h"
#include "platform/framework/CDC.h"
#include "platform/framework/CPaintDC.h"

bool CBroadcastImageWnd::CreateOver(win::CWnd& page, int placeholderId)
{
    win::CRect place(0, 0, 0, 0);
    if (win::CWnd* placeholder = page.GetDlgItem(placeholderId)) {
        // The rectangle has to be read and converted before the placeholder is destroyed.
        placeholder->GetWindowRect(&place);
        page.ScreenToClient(&place);
        placeholder->DestroyWindow();
    }
    if (!CreateEx(0, nullptr, "Broadcast Image", win::WS_CHILD | win::WS_VISIBLE, place.left, place.top,
                  place.Width(), place.Height(), page.m_hWnd, nullptr))
        return false;
    ShowIdlePicture();
    // Stands when the idle picture could not be loaded.
    homeSize = {place.Width(), place.Height()};
    if (!picture.IsEmpty()) {
        homeSize = {picture.GetWidth(), picture.GetHeight()};
        SetWindowPos(nullptr, 0, 0, homeSize.cx, homeSize.cy,
                     win::SWP_NOMOVE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    }
    return true;
}

void CBroadcastImageWnd::ShowIdlePicture()
{
    CDib idle;
    if (!idle.LoadDibResource(PictureResources().CurrentModule(), win::ResourceId(kIdlePicture)))
        idle.Clear();
    SetPicture(idle);
}

void CBroadcastImageWnd::SetPicture(const CDib& source)
{
    if (source.IsEmpty())
        picture.Clear();
    else
        picture.CopyFrom(source);
    // The erase flag matters: without it a smaller picture would leave the edges of a larger one
    // around it. Before creation there is no window to invalidate.
    if (m_hWnd)
        InvalidateRect(nullptr, TRUE);
}

win::CRect CBroadcastImageWnd::DrawingRect() const
{
    win::CRect client;
    GetClientRect(&client);
    return FitBroadcastPicture(picture.GetWidth(), picture.GetHeight(), client);
}

win::BOOL CBroadcastImageWnd::OnEraseBkgnd(win::CDC* dc)
{
    win::CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, win::RGB(255, 255, 255));
    return TRUE;
}

void CBroadcastImageWnd::OnPaint()
{
    win::CPaintDC dc(this);
    if (!picture.IsEmpty())
        picture.Draw(dc.GetSafeHdc(), DrawingRect());
}

void CBroadcastImageWnd::OnLButtonDown(win::UINT flags, win::CPoint point)
{
    PassClickToParent(*this, win::WM_LBUTTONDOWN, flags, point);
}

void CBroadcastImageWnd::OnLButtonUp(win::UINT flags, win::CPoint point)
{
    PassClickToParent(*this, win::WM_LBUTTONUP, flags, point);
}
