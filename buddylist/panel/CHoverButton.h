#pragma once
// kesto's picture button: one picture per state (0 normal, 1 pressed, 2 spare, 3 disabled) drawn
// stretched over the window, the grey (192, 192, 192) of the pictures transparent when asked; it
// follows the mouse while the left button is held and reports a click to its parent alone, as a
// push button's BN_CLICKED.

#include "platform/framework/CWnd.h"
#include "platform/resources/Resources.h"

#include <array>
#include <memory>

class CDib;

class CHoverButton : public win::CWnd
{
public:
    static constexpr int kNormal = 0, kPressed = 1, kSpare = 2, kDisabled = 3;
    static constexpr win::COLORREF kTransparentGrey = win::RGB(192, 192, 192);

    CHoverButton();
    ~CHoverButton() override;
    using win::CWnd::Create;

    // 0 when the state is that already; else stores it and repaints at once (1).
    virtual int SetState(int newState);
    virtual int GetState() { return m_state; }
    // Non-zero enables a disabled button; 0 disables any other. 0 when nothing changes.
    virtual int Enable(int enable);
    virtual void OnClicked();
    virtual win::BOOL Create(win::CWnd* parent, const win::RECT& rect, win::UINT id, win::BOOL transparentWindow,
                             win::BOOL transparentPictures);
    // An empty name frees that state's picture; 0 (all freed) when one does not load.
    virtual int SetImages(win::ResourceId normal, win::ResourceId pressed, win::ResourceId spare,
                          win::ResourceId disabled);
    virtual int SetImageIds(win::WORD normal, win::WORD pressed, win::WORD spare, win::WORD disabled);
    // As SetImages, but an empty name keeps that state's picture, and the window is shown.
    virtual int SetImagesAndShow(win::ResourceId normal, win::ResourceId pressed, win::ResourceId spare,
                                 win::ResourceId disabled);
    virtual int SetImageIdsAndShow(win::WORD normal, win::WORD pressed, win::WORD spare, win::WORD disabled);

    void OnPaint() override;
    void OnLButtonDown(win::UINT nFlags, win::CPoint point) override;
    void OnMouseMove(win::UINT nFlags, win::CPoint point) override;
    void OnLButtonUp(win::UINT nFlags, win::CPoint point) override;

private:
    int LoadPictures(const std::array<win::ResourceId, 4>& names, bool freeEmpty);
    bool PointerInside(win::CPoint client) const;

    win::UINT m_id = 0;
    std::array<std::unique_ptr<CDib>, 4> m_pictures;
    bool m_captured = false;
    bool m_transparentPictures = false;
    int m_state = kNormal;
    bool m_pressed = false;
};
