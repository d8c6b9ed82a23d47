#pragma once
// kesto's picture button: the shared skinned button whose pictures' grey (192, 192, 192) is the
// transparent colour and whose click goes to its parent alone, as a push button's BN_CLICKED.

#include "widgets/CSkinButtonWnd.h"

class CHoverButton : public CSkinButtonWnd
{
public:
    static constexpr win::COLORREF kTransparentGrey = win::RGB(192, 192, 192);

    using CSkinButtonWnd::Create;
    win::BOOL Create(win::CWnd* parent, const win::RECT& rect, win::UINT id, win::BOOL transparentWindow,
                     win::BOOL transparentPictures)
    {
        return Create(parent, rect.left, rect.top, rect.right, rect.bottom, id, transparentWindow,
                      transparentPictures);
    }
    int SetImageIds(win::WORD normal, win::WORD pressed, win::WORD spare, win::WORD disabled)
    {
        return SetBitmapIds(normal, pressed, spare, disabled);
    }

    // The parent alone: the panel's buttons are its own commands, not the frame's.
    void OnClicked() override;

protected:
    win::COLORREF PictureTransparentColor() const override { return kTransparentGrey; }
};
