#pragma once
// The broadcast page's text: a white child window over the page template's placeholder with two
// static lines, the time stamp and below it the message, which is blue while it is a link.
// Clicks go to the page.

#include "platform/framework/CBrush.h"
#include "platform/framework/CWnd.h"

#include <string>

class CBroadcastTextWnd : public win::CWnd
{
public:
    static constexpr win::COLORREF kLinkColor = win::RGB(0, 0, 255);

    // Takes the placeholder control's place and font in the page (destroying it) and makes the
    // two statics.
    bool CreateOver(win::CWnd& page, int placeholderId);
    void SetTexts(const std::string& stamp, const std::string& message, bool link);
    // The message line's font (the page's normal or link font; not owned).
    void SetMessageFont(win::CFont* font);
    void ShowStamp(bool show);
    bool IsLink() const { return link; }
    win::CWnd& StampLine() { return stampLine; }
    win::CWnd& MessageLine() { return messageLine; }
    // Places the two lines inside the client area.
    void LayoutLines();

protected:
    win::HBRUSH OnCtlColor(win::CDC* dc, win::CWnd* wnd, win::UINT ctlColor) override;
    win::BOOL OnEraseBkgnd(win::CDC* dc) override;
    void OnSize(win::UINT type, int cx, int cy) override;
    void OnLButtonDown(win::UINT flags, win::CPoint point) override;
    void OnLButtonUp(win::UINT flags, win::CPoint point) override;

private:
    win::CWnd stampLine;
    win::CWnd messageLine;
    win::CBrush background{win::RGB(255, 255, 255)};
    win::HFONT placeholderFont = nullptr; // not owned
    bool link = false;
    bool stampShown = true;
};
