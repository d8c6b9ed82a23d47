#pragma once
// The animated picture at the right end of the chat window's top bar: it runs through its strip
// while the browser loads a page and holds the first frame once the page is there. A click opens
// the community's web site in the web browser (not while the application is modal); with an
// animation link in the settings the pointer becomes a hand over it.

#include "client/room/bars/CImageWnd.h"

class CBannerWnd : public CImageWnd
{
public:
    static constexpr win::UINT_PTR kAnimationTimer = 1;
    static constexpr win::UINT kAnimationTick = 100;
    static constexpr win::UINT kHandCursorId = 258;

    // The application outlives the banner.
    explicit CBannerWnd(IRoomApp& app) : CImageWnd(app) {}

    // Restarts the animation at frame 0; held, it shows frame 0 at the first tick and the timer
    // stops there. Without a window, holding only shows frame 0.
    virtual void Animate(int ignored, win::BOOL hold);
    using CImageWnd::Create;
    // A hidden child of one frame's size at (0, 0); 1, or -1 when the strip does not load or the
    // window cannot be made.
    virtual int Create(win::CWnd* parent, win::UINT bitmap, int frameCount, int ignored);
    // Kept within the strip (the last frame at most); drawn at the next paint.
    void SetFrame(int newFrame) override;

    win::UINT bitmapId = 0;
    int frameWidth = 0;
    int frameHeight = 0;
    win::UINT_PTR timerId = 0;
    int nextFrame = 0;
    win::BOOL held = FALSE;

protected:
    void OnTimer(win::UINT_PTR id) override;
    void OnLButtonDown(win::UINT flags, win::CPoint point) override;
};
