#pragma once
// A picture button made from a plain child window: one picture for each of its four states
// (0 normal, 1 pressed, 2 highlighted, 3 disabled), drawn stretched over the window, and its own
// mouse tracking. A click posts the command to the application's main window and to the parent.
// State 2 is only set by the owner (or by blinking); state 3 ignores the mouse.

#include "platform/framework/CWnd.h"
#include "platform/resources/Resources.h"

#include <array>
#include <memory>

class IWidgetHost;

class CDib;

class CSkinButtonWnd : public win::CWnd
{
public:
    static constexpr int kNormal = 0, kPressed = 1, kHighlighted = 2, kDisabled = 3;

    // The host, which outlives the control, serves it; without one, the host the process-wide
    // link answers with.
    explicit CSkinButtonWnd(IWidgetHost& host);
    CSkinButtonWnd();
    using win::CWnd::Create;
    ~CSkinButtonWnd() override;

    // 0 when the state is that already; else stores it and repaints at once (1).
    virtual int SetState(int newState);
    virtual int GetState();
    // Non-zero enables a disabled button (to 0); 0 disables any other. 0 when nothing changes.
    virtual int Enable(int enable);
    virtual void OnClicked();
    // A visible child at the rectangle; transparentWindow gives WS_EX_TRANSPARENT,
    // transparentPictures draws the pictures without the resource library's colour 0.
    virtual win::BOOL Create(win::CWnd* parent, int left, int top, int right, int bottom, win::UINT id,
                             win::BOOL transparentWindow, win::BOOL transparentPictures);
    // The four states' pictures by resource name or number; an empty one frees that state's
    // picture. 0 (all four dropped) when one does not load, 0 without a window or names.
    virtual int SetBitmaps(win::ResourceId normal, win::ResourceId pressed, win::ResourceId highlighted,
                           win::ResourceId disabled);
    virtual int SetBitmapIds(win::WORD normal, win::WORD pressed, win::WORD highlighted, win::WORD disabled);
    // As SetBitmaps, but an empty name keeps that state's picture, and the window is shown.
    virtual int SetBitmapsAndShow(win::ResourceId normal, win::ResourceId pressed, win::ResourceId highlighted,
                                  win::ResourceId disabled);
    virtual int SetBitmapIdsAndShow(win::WORD normal, win::WORD pressed, win::WORD highlighted,
                                    win::WORD disabled);

    void OnPaint() override;
    void OnLButtonDown(win::UINT nFlags, win::CPoint point) override;
    void OnMouseMove(win::UINT nFlags, win::CPoint point) override;
    void OnLButtonUp(win::UINT nFlags, win::CPoint point) override;

    win::UINT commandId = 0;
    std::array<std::unique_ptr<CDib>, 4> pictures;
    int state = 0;
    int buttonDown = 0;
    int captured = 0;
    int transparentPictures = 0;

protected:
    // The colour of the pictures that lets the window behind show through: the host's.
    virtual win::COLORREF PictureTransparentColor() const;

private:
    IWidgetHost& m_host;

    // Loads the given pictures; an empty name frees (freeEmpty) or keeps that state's picture.
    int LoadPictures(const std::array<win::ResourceId, 4>& names, bool freeEmpty);
    // Whether the pointer (client coordinates) lies inside the window's screen rectangle.
    bool PointerInside(win::CPoint client) const;
};
