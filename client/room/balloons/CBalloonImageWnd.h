#pragma once
// A small picture window that carries balloons as an avatar does (the in-place file transfer's
// preview): its picture stretched over it, then its balloons' tails. Moving it, a press of any
// button on it, or its end takes its balloons away.

#include "picture/CDib.h"
#include "platform/framework/CWnd.h"

class CBalloonManager;

class CBalloonImageWnd : public win::CWnd
{
public:
    // The picture it starts with, and its window title ("Preview Logo").
    static constexpr win::WORD kPictureId = 481;
    static constexpr win::UINT kTitleId = 531;

    // With the manager the window is in the application's window list; null carries no balloons.
    explicit CBalloonImageWnd(CBalloonManager* manager);
    ~CBalloonImageWnd() override;

    using win::CWnd::Create;
    // A hidden bordered child of the parent over the rectangle (parent coordinates); the
    // application's window list holds it while it exists.
    win::BOOL Create(const win::RECT& rect, win::CWnd* parent);
    // Shows a copy of the picture.
    void SetPicture(const CDib& newPicture);

    CDib picture;

protected:
    void OnPaint() override;
    void OnMove(int x, int y) override;
    void OnLButtonDown(win::UINT flags, win::CPoint point) override;
    void OnRButtonDown(win::UINT flags, win::CPoint point) override;
    void OnMButtonDown(win::UINT flags, win::CPoint point) override;
    void OnDestroy() override;

private:
    CBalloonManager* m_manager;
};
