/*
 * Shows a time stamp above a message with two static controls on a white window. The controls are
 * created empty and without size; LayoutLines places them whenever the window is resized or the
 * stamp is shown or hidden. The link flag set with the texts is read later, when the message asks
 * for its colours. Clicks are passed to the page, which decides what they open.
 */
#include "client/room/tabs/CBroadcastTextWnd.h"

#include "client/room/drawing/PassClickToParent.h"
#include "platform/controls/Controls.h"
#include "platform/framework/CDC.h"
#include "platform/framework/CFont.h"

bool CBroadcastTextWnd::CreateOver(win::CWnd& page, int placeholderId)
{
    win::CRect place(0, 0, 0, 0);
    if (win::CWnd* placeholder = page.GetDlgItem(placeholderId)) {
        placeholder->GetWindowRect(&place);
        page.ScreenToClient(&place);
        // The font handle is taken before the placeholder goes. A control does not own the font it
        // was given, so destroying the placeholder leaves the handle usable.
        if (win::CFont* font = placeholder->GetFont())
            placeholderFont = static_cast<win::HFONT>(font->GetSafeHandle());
        placeholder->DestroyWindow();
    }
    if (!CreateEx(0, nullptr, "Broadcast Text", win::WS_CHILD | win::WS_VISIBLE, place.left, place.top,
                  place.Width(), place.Height(), page.m_hWnd, nullptr))
        return false;
    // SS_NOPREFIX shows an ampersand as it is; without it "A&B" would lose the sign and underline
    // the B. As SS_NOTIFY is not set, the controls let mouse clicks through to this window.
    const win::DWORD style = win::WS_CHILD | win::WS_VISIBLE | win::SS_NOPREFIX;
    if (!stampLine.CreateEx(0, "Static", "", style, 0, 0, 0, 0, m_hWnd, nullptr) ||
        !messageLine.CreateEx(0, "Static", "", style, 0, 0, 0, 0, m_hWnd, nullptr))
        return false;
    if (placeholderFont) {
        stampLine.SendMessage(win::WM_SETFONT, reinterpret_cast<win::WPARAM>(placeholderFont), 0);
        messageLine.SendMessage(win::WM_SETFONT, reinterpret_cast<win::WPARAM>(placeholderFont), 0);
    }
    LayoutLines();
    return true;
}

void CBroadcastTextWnd::SetTexts(const std::string& stamp, const std::string& message, bool isLink)
{
    link = isLink;
    stampLine.SetWindowText(stamp.c_str());
    messageLine.SetWindowText(message.c_str());
    // The link flag may change while the text stays the same, so the line is redrawn in any case
    // to pick up its colour.
    messageLine.InvalidateRect(nullptr, TRUE);
}

void CBroadcastTextWnd::SetMessageFont(win::CFont* font)
{
    // Without a usable font the message keeps the one it has.
    if (font && font->GetSafeHandle())
        messageLine.SetFont(font);
}

void CBroadcastTextWnd::ShowStamp(bool show)
{
    if (show == stampShown)
        return;
    stampShown = show;
    LayoutLines();
}

void CBroadcastTextWnd::LayoutLines()
{
    // The window gets its first size message during its own creation, before the lines exist.
    if (!m_hWnd || !stampLine.m_hWnd)
        return;
    win::CRect client;
    GetClientRect(&client);
    // Inset by the average character width; the stamp takes one text line.
    win::CDC* dc = stampLine.GetDC();
    win::TEXTMETRIC metrics{};
    win::HGDIOBJ old = nullptr;
    // A fresh device context holds the system font, so the stamp's font must be selected for the
    // metrics to fit it; the old one goes back before the context is released.
    if (win::CFont* font = stampLine.GetFont())
        old = win::SelectObject(dc->GetSafeHdc(), font->GetSafeHandle());
    win::GetTextMetrics(dc->GetSafeHdc(), &metrics);
    if (old)
        win::SelectObject(dc->GetSafeHdc(), old);
    stampLine.ReleaseDC(dc);
    const int inset = metrics.tmAveCharWidth;
    const int lineHeight = metrics.tmHeight;
    // With characters 6 wide and 15 high, a 200 x 100 window leaves 188 x 88 at (6, 6); the stamp
    // takes 15 rows and the message starts at 21 with a height of 73.
    client.DeflateRect(inset, inset);
    int top = client.top;
    if (stampShown) {
        stampLine.SetWindowPos(nullptr, client.left, top, client.Width(), lineHeight,
                               win::SWP_NOZORDER | win::SWP_NOACTIVATE | win::SWP_SHOWWINDOW);
        top += lineHeight;
    } else {
        stampLine.ShowWindow(win::SW_HIDE);
    }
    // A window too low for the stamp gives the message height 0, not a negative one.
    messageLine.SetWindowPos(nullptr, client.left, top, client.Width(),
                             client.bottom > top ? client.bottom - top : 0,
                             win::SWP_NOZORDER | win::SWP_NOACTIVATE);
}

// Asked by each static control before it paints. The returned brush fills the control's
// background; it is a member because it must outlive this call.
win::HBRUSH CBroadcastTextWnd::OnCtlColor(win::CDC* dc, win::CWnd* wnd, win::UINT /*ctlColor*/)
{
    const bool message = wnd && wnd->m_hWnd == messageLine.m_hWnd;
    dc->SetTextColor(message && link ? kLinkColor : win::RGB(0, 0, 0));
    dc->SetBkColor(win::RGB(255, 255, 255));
    return static_cast<win::HBRUSH>(background.GetSafeHandle());
}

win::BOOL CBroadcastTextWnd::OnEraseBkgnd(win::CDC* dc)
{
    win::CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, win::RGB(255, 255, 255));
    return TRUE;
}

void CBroadcastTextWnd::OnSize(win::UINT type, int cx, int cy)
{
    win::CWnd::OnSize(type, cx, cy);
    LayoutLines();
}

void CBroadcastTextWnd::OnLButtonDown(win::UINT flags, win::CPoint point)
{
    PassClickToParent(*this, win::WM_LBUTTONDOWN, flags, point);
}

void CBroadcastTextWnd::OnLButtonUp(win::UINT flags, win::CPoint point)
{
    PassClickToParent(*this, win::WM_LBUTTONUP, flags, point);
}
