/*
 * Plays a strip of pictures frame by frame from a window timer. Creation loads the strip and takes
 * the window's size from it; Animate then arms the timer, and the ticks step through the frames
 * or, when held, settle on the first one. nextFrame is what the coming tick will show, while the
 * inherited frame is what a paint draws now.
 */
#include "client/room/bars/CBannerWnd.h"

#include "client/room/roomapp/IRoomApp.h"
#include "picture/CDib.h"
#include "platform/framework/CWinApp.h"

#include <algorithm>

int CBannerWnd::Create(win::CWnd* parent, win::UINT bitmap, int frameCount, int)
{
    bitmapId = bitmap;
    // Set before FrameWidth is called, which divides the strip's width by it; the minimum of 1
    // rules out a division by zero.
    frames = std::max(frameCount, 1);
    if (!LoadStrip(bitmapId))
        return -1;
    frameWidth = FrameWidth();
    frameHeight = strip->GetHeight();
    win::LPCSTR windowClass = nullptr; // the framework's plain child class
    if (!app.GetAnimationUrl().empty())
        windowClass = win::AfxRegisterWndClass(
            0, win::LoadCursor(win::AfxGetResourceHandle(), win::MAKEINTRESOURCE(kHandCursorId)),
            static_cast<win::HBRUSH>(win::GetStockObject(win::LTGRAY_BRUSH)));
    if (!CreateEx(0, windowClass, win::AfxLoadString(kWindowTextId).c_str(), win::WS_CHILD, 0, 0, frameWidth,
                  frameHeight, parent ? parent->m_hWnd : nullptr, nullptr))
        return -1;
    app.AddWindow(this);
    return 1;
}

void CBannerWnd::Animate(int, win::BOOL hold)
{
    if (!m_hWnd) {
        if (hold)
            SetFrame(0);
        return;
    }
    KillTimer(kAnimationTimer);
    nextFrame = 0;
    held = hold;
    timerId = SetTimer(kAnimationTimer, kAnimationTick);
}

void CBannerWnd::SetFrame(int newFrame)
{
    frame = ClampFrame(newFrame);
    // Only marks the window for painting, where the base class redraws at once; without erasing,
    // the background does not flash between frames.
    if (m_hWnd)
        InvalidateRect(nullptr, FALSE);
}

void CBannerWnd::OnTimer(win::UINT_PTR id)
{
    if (id != kAnimationTimer) {
        CImageWnd::OnTimer(id);
        return;
    }
    // Wrapping before the frame is shown gives 0, 1, 2, 3, 0 for four frames.
    if (nextFrame >= frames)
        nextFrame = 0;
    if (held) {
        // Frame 0 stays until the next animation: ticking on would repaint the same picture ten
        // times a second for as long as the page shows.
        SetFrame(0);
        KillTimer(kAnimationTimer);
        timerId = 0;
        return;
    }
    SetFrame(nextFrame);
    ++nextFrame;
}

void CBannerWnd::OnLButtonDown(win::UINT, win::CPoint)
{
    if (!app.IsModal())
        app.OpenUrlExternal("http://" + app.GetServerHost());
}
