// The transcript's painting: rows, link underlines, emoticon pictures and the inverted
// selection, drawn into one off-screen bitmap per paint.

#include "widgets/CTranscriptView.h"

#include "platform/base/Trace.h"
#include "widgets/IWidgetHost.h"
#include "widgets/TranscriptLinks.h"
#include "widgets/TranscriptText.h"

#include <algorithm>
#include <string>

void CTranscriptView::OnPaint()
{
    win::PAINTSTRUCT ps;
    win::HDC screen = win::BeginPaint(m_hWnd, &ps);
    const TranscriptRows& rows = m_model.Shown();
    // The line height is checked before it is used as a divisor below. This early way out must
    // call EndPaint too, or the area stays invalid and paint messages keep coming.
    if (m_tooSmall || rows.empty() || m_lineHeight <= 0) {
        if (!m_tooSmall)
            win::FillRect(screen, &ps.rcPaint, win::HBRUSH(win::GetStockObject(win::WHITE_BRUSH)));
        win::EndPaint(m_hWnd, &ps);
        return;
    }
    win::CRect client;
    GetClientRect(&client);
    win::HDC dc = win::CreateCompatibleDC(screen);
    win::HBITMAP bitmap = win::CreateCompatibleBitmap(screen, client.Width(), client.Height());
    win::HGDIOBJ oldBitmap = win::SelectObject(dc, bitmap);
    win::FillRect(dc, &client, win::HBRUSH(win::GetStockObject(win::WHITE_BRUSH)));
    win::SetBkMode(dc, win::TRANSPARENT);
    SelectCurrentFont();
    // The large font also stands in when there is no normal one.
    win::HGDIOBJ oldFont =
        win::SelectObject(dc, m_host.GetLargeText() || !m_normalFont ? m_largeFont : m_normalFont);
    win::TEXTMETRIC tm{};
    win::GetTextMetrics(dc, &tm);

    const int visible = m_model.VisibleRows();
    const int top = m_model.TopRow();
    // Only rows touched by the update rectangle are drawn. With margin 4, line height 16 and top
    // row 10, an update from y 40 to 60 gives first = 10 + 36 / 16 = 12 and last = 10 + 71 / 16 =
    // 14. Rounding up may take in one row too many but does not miss one that is partly covered.
    const int first = top + std::max(0, (int(ps.rcPaint.top) - m_margin) / m_lineHeight);
    const int last = std::min({int(rows.size()) - 1, top + visible - 1,
                               top + (int(ps.rcPaint.bottom) - m_margin + m_lineHeight - 1) / m_lineHeight});
    for (int i = first; i <= last; ++i) {
        const CTranscriptRow& row = rows[size_t(i)];
        const int y = (i - top) * m_lineHeight + m_margin;
        win::SetTextColor(dc, row.colour);
        win::ExtTextOut(dc, m_textOrigin, y, win::ETO_CLIPPED, &client, row.text.data(), win::UINT(row.text.size()),
                        nullptr);
        const std::vector<TranscriptLink> links = FindLinks(m_metrics, row);
        if (!links.empty()) {
            win::HPEN pen = win::CreatePen(win::PS_SOLID, 1, row.colour);
            win::HGDIOBJ oldPen = win::SelectObject(dc, pen);
            for (const TranscriptLink& link : links) {
                // The underline lies directly below the character cell, in the row's own colour.
                win::MoveToEx(dc, m_textOrigin + link.x, y + tm.tmHeight, nullptr);
                win::LineTo(dc, m_textOrigin + link.x + link.width, y + tm.tmHeight);
            }
            // The old pen goes back first, because a pen must not be deleted while it is selected.
            win::SelectObject(dc, oldPen);
            win::DeleteObject(pen);
        }
        if (m_displayEmoticons)
            for (const CTranscriptEmoticon& e : row.emoticons)
                DrawEmoticon(dc, m_textOrigin + e.x, y, e.pictureNumber);
        // The selection comes last, so the inversion covers the text, underlines and pictures
        // alike. As the bitmap starts out white in each paint, a band is not inverted twice.
        if (row.selected) {
            auto [left, right] = TranscriptSelectionExtent(m_metrics, row);
            // Selected to the row's end: the band runs on to the text width.
            if (right > left && size_t(row.selEnd) + Utf8CharBytes(row.text, size_t(row.selEnd)) >= row.text.size())
                right = std::max(right, m_textWidth);
            win::RECT band{m_textOrigin + left, y, m_textOrigin + right, y + m_lineHeight};
            win::RECT clipped;
            if (right > left && win::IntersectRect(&clipped, &band, &ps.rcPaint))
                win::PatBlt(dc, clipped.left, clipped.top, clipped.right - clipped.left, clipped.bottom - clipped.top,
                            win::DSTINVERT);
        }
    }
    // The whole bitmap is copied, including rows left blank because they needed no drawing. The
    // screen context from BeginPaint clips to the update region, so those blanks do not overwrite
    // what is already shown.
    win::BitBlt(screen, 0, 0, client.Width(), client.Height(), dc, 0, 0, win::SRCCOPY);
    // Where rows were drawn on the screen, for whoever checks what a display shows.
    if (last >= first) {
        win::POINT at{client.left, client.top};
        ClientToScreen(&at);
        win::trace::Write("transcript: drew rows at " + std::to_string(at.x) + "," + std::to_string(at.y) + " " +
                          std::to_string(client.Width()) + "x" + std::to_string(client.Height()));
    }
    // The old font and bitmap are selected back before the bitmap and its context are deleted.
    win::SelectObject(dc, oldFont);
    win::SelectObject(dc, oldBitmap);
    win::DeleteObject(bitmap);
    win::DeleteDC(dc);
    win::EndPaint(m_hWnd, &ps);
}

void CTranscriptView::DrawEmoticon(win::HDC dc, int x, int y, int pictureNumber)
{
    const int size = m_emoticons.iconSize;
    // Without a usable strip the picture is simply left out.
    if (!m_displayEmoticons || size <= 0 || !m_stripBitmap || !m_emoticons.strip)
        return;
    const win::POINT cell = EmoticonCell(pictureNumber, size, m_emoticons.strip->GetWidth());
    win::HDC strip = win::CreateCompatibleDC(dc);
    win::HGDIOBJ oldStrip = win::SelectObject(strip, m_stripBitmap);
    if (!m_emoticons.transparent) {
        win::BitBlt(dc, x, y, size, size, strip, cell.x, cell.y, win::SRCCOPY);
    } else {
        // Mask drawing: the mask is white where the strip has the transparent colour.
        win::HDC maskDc = win::CreateCompatibleDC(dc);
        win::HBITMAP mask = win::CreateBitmap(size, size, 1, 1, nullptr);
        win::HGDIOBJ oldMask = win::SelectObject(maskDc, mask);
        // Copying from colour to a one-bit bitmap turns pixels of the source's background colour
        // white and all others black, which makes the mask.
        win::SetBkColor(strip, m_emoticons.transparentColor);
        win::BitBlt(maskDc, 0, 0, size, size, strip, cell.x, cell.y, win::SRCCOPY);
        // Copying the one-bit mask back to colour paints its white bits in the background colour
        // and its black bits in the text colour, so these must be pure white and black. OnPaint
        // sets the text colour anew for each row, so the change does not reach the next row's
        // text.
        win::SetBkColor(dc, win::RGB(255, 255, 255));
        win::SetTextColor(dc, win::RGB(0, 0, 0));
        // Exclusive-or, and, exclusive-or: where the mask is white the strip's pixel cancels
        // itself out and the destination returns (0x0F ^ 0x33 = 0x3C, then 0x3C ^ 0x33 = 0x0F).
        // Where it is black the middle step clears the pixel and the last one writes the strip's.
        win::BitBlt(dc, x, y, size, size, strip, cell.x, cell.y, win::SRCINVERT);
        win::BitBlt(dc, x, y, size, size, maskDc, 0, 0, win::SRCAND);
        win::BitBlt(dc, x, y, size, size, strip, cell.x, cell.y, win::SRCINVERT);
        win::SelectObject(maskDc, oldMask);
        win::DeleteObject(mask);
        win::DeleteDC(maskDc);
    }
    win::SelectObject(strip, oldStrip);
    win::DeleteDC(strip);
}
