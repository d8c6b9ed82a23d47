/*
 * Paints a subclassed tab control entirely by itself and reports selection changes to the page
 * switch it was constructed with. Colours and the picture id are stored first; attaching to the
 * window then loads the picture, and each paint reads items, rectangles and selection back from
 * the native control. The font and the picture belong to the object and live until its destructor.
 */
#include "buddylist/panel/CImageTabCtrl.h"

#include "platform/base/MulDiv.h"
#include "platform/controls/CommonControls.h"
#include "platform/framework/CPaintDC.h"
#include "platform/resources/Resources.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kCaptionPoints = 8;
constexpr int kCaptionLeft = 5, kCaptionTop = 3;
constexpr int kCaptionLimit = 256;

// A negative height asks for character height rather than cell height. At 96 dpi, 8 points give
// MulDiv(8, 96, 72) = 11 after rounding, so -11 is passed. The caller owns the font.
win::HFONT CaptionFont()
{
    win::HDC screen = win::GetDC(nullptr);
    const int height = -win::MulDiv(kCaptionPoints, win::GetDeviceCaps(screen, win::LOGPIXELSY), 72);
    win::ReleaseDC(nullptr, screen);
    return win::CreateFont(height, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, win::VARIABLE_PITCH | win::FF_SWISS,
                           "Arial");
}

void FillWith(win::HDC dc, const win::RECT& r, win::COLORREF color)
{
    win::HBRUSH brush = win::CreateSolidBrush(color);
    win::FillRect(dc, &r, brush);
    win::DeleteObject(brush);
}

} // namespace

CImageTabCtrl::CImageTabCtrl(ITabPageSwitch& pages) : m_pages(pages), m_font(CaptionFont()) {}

CImageTabCtrl::~CImageTabCtrl()
{
    if (m_font)
        win::DeleteObject(m_font);
    if (m_bitmap)
        win::DeleteObject(m_bitmap);
}

int CImageTabCtrl::LoadColor(win::COLORREF& color, win::UINT bitmapId, int x, int y)
{
    // Loaded just to read one pixel and freed again below; a missing bitmap returns 0 before the
    // colour is touched.
    win::HBITMAP bitmap = win::LoadBitmap(win::GetCurrentResourceModule(), win::MAKEINTRESOURCE(bitmapId));
    if (!bitmap)
        return 0;
    win::HDC memory = win::CreateCompatibleDC(nullptr);
    win::HGDIOBJ old = win::SelectObject(memory, bitmap);
    color = win::GetPixel(memory, x, y);
    // A bitmap still selected into a DC cannot be deleted, so the old one goes back first.
    win::SelectObject(memory, old);
    win::DeleteDC(memory);
    win::DeleteObject(bitmap);
    return 1;
}

void CImageTabCtrl::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    // An id set after this point loads nothing, and a picture already held is kept, so a second
    // attach does not leak it.
    if (m_bitmapId != 0 && !m_bitmap)
        m_bitmap = win::LoadBitmap(win::GetCurrentResourceModule(), win::MAKEINTRESOURCE(m_bitmapId));
}

win::BOOL CImageTabCtrl::OnEraseBkgnd(win::CDC*)
{
    // Claims the erase as done, which avoids flicker because OnPaint covers the client area
    // itself.
    return TRUE;
}

win::LRESULT CImageTabCtrl::OnSelChange()
{
    // TCN_SELCHANGE arrives after the selection has moved, so this reads the new index.
    m_pages.SwitchPage(int(SendMessage(win::TCM_GETCURSEL)));
    Invalidate();
    return 0;
}

void CImageTabCtrl::PaintBackground(win::HDC dc, const win::RECT& client)
{
    win::BITMAP info{};
    if (!m_bitmap || !win::GetObject(m_bitmap, int(sizeof info), &info) || info.bmWidth <= 0 ||
        info.bmHeight <= 0) {
        // Without a usable picture the plain colour is used; a zero width or height would also
        // keep the tiling loops from advancing.
        FillWith(dc, client, m_backColor);
        return;
    }
    win::HDC memory = win::CreateCompatibleDC(dc);
    win::HGDIOBJ old = win::SelectObject(memory, m_bitmap);
    // Tiles start at the client's corner and the last ones are clipped: a 100-pixel picture in a
    // 250-pixel width is drawn at 0, 100 and 200.
    for (int x = client.left; x < client.right; x += info.bmWidth)
        for (int y = client.top; y < client.bottom; y += info.bmHeight)
            win::BitBlt(dc, x, y, info.bmWidth, info.bmHeight, memory, 0, 0, win::SRCCOPY);
    win::SelectObject(memory, old);
    win::DeleteDC(memory);
}

void CImageTabCtrl::OnPaint()
{
    // Constructed before the early return, so the update region is validated even with no tabs;
    // otherwise WM_PAINT would keep coming.
    win::CPaintDC dc(this);
    const int count = int(SendMessage(win::TCM_GETITEMCOUNT));
    if (count <= 0)
        return;
    win::CRect client;
    GetClientRect(&client);
    PaintBackground(dc, client);

    win::RECT first{};
    SendMessage(win::TCM_GETITEMRECT, 0, reinterpret_cast<win::LPARAM>(&first));
    // The page begins at the bottom edge of the first tab.
    win::RECT page{client.left, first.bottom, client.right, client.bottom};
    FillWith(dc, page, m_pageColor);
    win::DrawEdge(dc, &page, win::BDR_RAISEDOUTER, win::BF_RECT);

    const int selected = int(SendMessage(win::TCM_GETCURSEL));
    win::HGDIOBJ oldFont = win::SelectObject(dc, m_font);
    win::SetBkMode(dc, win::TRANSPARENT);
    for (int i = 0; i < count; ++i) {
        win::RECT r{};
        SendMessage(win::TCM_GETITEMRECT, win::WPARAM(i), reinterpret_cast<win::LPARAM>(&r));
        // Keeps the original rectangle for the caption, since r is altered for the selected tab.
        const win::RECT item = r;
        if (i == selected) {
            dc.Draw3dRect(&r, kOutlineLight, kOutlineDark);
            win::DrawEdge(dc, &r, win::BDR_RAISEDOUTER, win::BF_LEFT | win::BF_TOP);
            // One pixel into the page and inside the outline: the tab and the page are one.
            r.bottom += 1;
            r.top += 1;
            r.left += 1;
            r.right -= 1;
            FillWith(dc, r, m_pageColor);
        } else {
            FillWith(dc, r, m_tabColor);
            dc.Draw3dRect(&r, kOutlineLight, kOutlineDark);
        }
        char text[kCaptionLimit] = {};
        win::TCITEM tab;
        tab.mask = win::TCIF_TEXT;
        tab.pszText = text;
        tab.cchTextMax = kCaptionLimit;
        SendMessage(win::TCM_GETITEM, win::WPARAM(i), reinterpret_cast<win::LPARAM>(&tab));
        win::SetTextColor(dc, m_textColor);
        win::TextOut(dc, item.left + kCaptionLeft, item.top + kCaptionTop, text, int(std::strlen(text)));
    }
    // Releases m_font from the DC, which the destructor needs to delete it.
    win::SelectObject(dc, oldFont);
}
