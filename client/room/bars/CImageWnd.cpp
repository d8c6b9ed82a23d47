/*
 * Shows one frame of a strip by painting the whole strip at an offset. LoadStrip supplies the
 * picture, frames divides it and frame selects the slice that OnPaint brings into view. The object
 * is in the application's window list from construction to destruction, whether or not it has a
 * window.
 */
#include "client/room/bars/CImageWnd.h"

#include "client/room/roomapp/IRoomApp.h"
#include "picture/CDib.h"
#include "picture/PictureResources.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CWinApp.h"
#include "widgets/AppPaletteScope.h"

#include <algorithm>

CImageWnd::CImageWnd(IRoomApp& roomApp) : app(roomApp)
{
    app.AddWindow(this);
}

CImageWnd::~CImageWnd()
{
    app.RemoveWindow(this);
}

int CImageWnd::GetFrame() const
{
    return frame;
}

int CImageWnd::ClampFrame(int wanted) const
{
    // With four frames a wanted 7 becomes 3 and -2 becomes 0. The inner maximum keeps the upper
    // bound from falling below the lower one, which std::clamp requires.
    return std::clamp(wanted, 0, std::max(frames - 1, 0));
}

void CImageWnd::SetFrame(int newFrame)
{
    // The request is compared before it is clamped, so an out-of-range number still leads to a
    // redraw.
    if (newFrame == frame)
        return;
    frame = ClampFrame(newFrame);
    if (m_hWnd)
        RedrawWindow(nullptr, nullptr, win::RDW_INVALIDATE | win::RDW_UPDATENOW);
}

void CImageWnd::Show(win::BOOL show)
{
    ShowWindow(show ? win::SW_SHOW : win::SW_HIDE);
}

bool CImageWnd::LoadStrip(win::UINT bitmapId)
{
    auto picture = std::make_unique<CDib>();
    // The new picture is loaded apart from the old one, which goes in either case: after a failure
    // there is no strip, and OnPaint draws nothing.
    if (!picture->LoadDibResource(PictureResources().CurrentModule(), win::ResourceId(bitmapId))) {
        strip.reset();
        return false;
    }
    strip = std::move(picture);
    return true;
}

int CImageWnd::FrameWidth() const
{
    // A strip 400 pixels wide with 4 frames gives 100.
    return strip ? strip->GetWidth() / frames : 0;
}

win::BOOL CImageWnd::Create(win::CWnd* parent, int x, int y, win::UINT bitmapId, int frameCount,
                            win::UINT childId)
{
    LoadStrip(bitmapId);
    // Must come before FrameWidth below, which divides by it. When the strip did not load, the
    // window is still created, at 0 x 0.
    frames = std::max(frameCount, 1);
    // Registered at the first call and shared by later windows created here.
    static const win::LPCSTR windowClass =
        win::AfxRegisterWndClass(win::CS_HREDRAW | win::CS_VREDRAW, nullptr,
                                 static_cast<win::HBRUSH>(win::GetStockObject(win::GRAY_BRUSH)));
    return CreateEx(0, windowClass, win::AfxLoadString(kWindowTextId).c_str(),
                    win::WS_CHILD | win::WS_VISIBLE, x, y, FrameWidth(), strip ? strip->GetHeight() : 0,
                    parent ? parent->m_hWnd : nullptr, reinterpret_cast<win::HMENU>(uintptr_t(childId)));
}

win::CSize CImageWnd::GetPictureSize() const
{
    return strip ? win::CSize(strip->GetWidth(), strip->GetHeight()) : win::CSize(0, 0);
}

void CImageWnd::OnPaint()
{
    win::CPaintDC dc(this);
    if (!strip)
        return;
    AppPaletteScope palette(dc);
    // The whole strip is drawn shifted left so that the current frame's slice lands at the
    // window's corner; the window clips the rest.
    const int x = frame * FrameWidth();
    strip->Draw(dc, win::RECT{-x, 0, -x + strip->GetWidth(), strip->GetHeight()});
}
