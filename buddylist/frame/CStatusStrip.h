#pragma once
// The frame's connection-state strip: one picture per state (signed on active, away, hidden;
// signed off). A click while signed off reconnects; while signed on it opens the visibility menu
// with the current mode marked. Resting the pointer at its left end shows the connection in the
// frame's name bubble.

#include "picture/CDib.h"
#include "platform/framework/CWnd.h"

class CMainFrame;

class CStatusStrip : public win::CWnd
{
public:
    static constexpr win::UINT kVisibilityMenu = 202;
    static constexpr win::UINT kActive = 32779, kAway = 32807, kHidden = 32808;
    static constexpr win::UINT kReconnect = 32812, kSignIn = 32781;
    // The tip shows while the pointer is nearer the left edge than this.
    static constexpr int kTipZone = 20;

    explicit CStatusStrip(CMainFrame& frame) : m_frame(frame) {}
    ~CStatusStrip() override;
    using win::CWnd::Create;
    // A visible child with an empty rectangle and the signed-off picture; the frame's layout
    // gives it the picture's size.
    bool Create();
    // 0 active, 1 away, 2 hidden, 3 signed off; other values only repaint.
    void SetState(int state);
    // The bitmap shown (0 when none loaded).
    win::UINT Picture() const { return m_picture; }
    int Width() const { return m_dib.GetWidth(); }
    int Height() const { return m_dib.GetHeight(); }

    void OnPaint() override;
    void OnLButtonDown(win::UINT nFlags, win::CPoint point) override;
    void OnMouseMove(win::UINT nFlags, win::CPoint point) override;
    win::BOOL OnCommand(win::WPARAM wParam, win::LPARAM lParam) override;

protected:
    // Tracks the visibility menu at the screen point, the strip as owner.
    virtual void TrackMenu(win::HMENU popup, win::POINT screen);

private:
    bool Load(win::UINT picture);
    void EndTip();

    CMainFrame& m_frame;
    CDib m_dib;
    win::UINT m_picture = 0;
    bool m_tipShown = false;
    bool m_captured = false;
};
