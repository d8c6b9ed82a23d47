#pragma once
// The broadcast page's picture: a child window over the page template's placeholder that owns
// the picture it shows, draws it fitted into its client area and hands clicks to the page.

#include "picture/CDib.h"
#include "platform/framework/CWnd.h"

class CBroadcastImageWnd : public win::CWnd
{
public:
    // The picture the page shows while no broadcast is on display.
    static constexpr win::UINT kIdlePicture = 268;

    // Takes the placeholder control's place in the page (destroying it), loads the idle picture
    // and sizes itself to it.
    bool CreateOver(win::CWnd& page, int placeholderId);
    // Loads the idle picture; an empty picture when the resource library has none.
    void ShowIdlePicture();
    // A copy of the given picture; an empty one shows nothing.
    void SetPicture(const CDib& source);
    const CDib& GetPicture() const { return picture; }
    // Where the picture is drawn in the client area.
    win::CRect DrawingRect() const;
    // The size the page gives the window: the idle picture's, else the placeholder's.
    win::SIZE HomeSize() const { return homeSize; }

protected:
    void OnPaint() override;
    win::BOOL OnEraseBkgnd(win::CDC* dc) override;
    void OnLButtonDown(win::UINT flags, win::CPoint point) override;
    void OnLButtonUp(win::UINT flags, win::CPoint point) override;

private:
    CDib picture;
    win::SIZE homeSize{0, 0};
};
