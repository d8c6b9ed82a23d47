// The emoticon palette's painting: off-screen, then copied, so the grid does not flicker.

#include "client/room/gestures/CEmoticonPalette.h"

#include "picture/CPaletteDib.h"
#include "platform/framework/CPaintDC.h"

// Draws the whole client area each time: pictures, separator line, then the hovered entry's code.
// The cells use the columns and icon size that EntryAt also uses, so the two must change together.
void CEmoticonPalette::OnPaint()
{
    win::CPaintDC dc(this);
    CPaletteDib& palette = CPaletteDib::Application();
    palette.SelectBackground(dc);
    win::RECT client;
    GetClientRect(&client);
    const int w = client.right, h = client.bottom;
    win::HDC memory = win::CreateCompatibleDC(dc);
    win::HBITMAP bitmap = win::CreateCompatibleBitmap(dc, w, h);
    // If the off-screen surface cannot be made or the client area is empty, drawing is skipped but
    // the clean-up below still runs.
    if (memory && bitmap && w > 0 && h > 0) {
        win::HGDIOBJ oldBitmap = win::SelectObject(memory, bitmap);
        win::FillRect(memory, &client, static_cast<win::HBRUSH>(win::GetStockObject(win::WHITE_BRUSH)));
        for (size_t i = 0; m_columns > 0 && i < m_entries.size(); ++i) {
            // Cells run row by row behind a 5-pixel margin: with 3 columns of 20-pixel icons,
            // entry 7 lands at (25, 45).
            const int x = 5 + int(i) % m_columns * m_iconSize, y = 5 + int(i) / m_columns * m_iconSize;
            if (m_entries[i].picture)
                m_entries[i].picture->Draw(memory, win::RECT{x, y, x + m_iconSize, y + m_iconSize});
        }
        win::HGDIOBJ oldPen = win::SelectObject(memory, win::GetStockObject(win::BLACK_PEN));
        win::MoveToEx(memory, 0, h - 20, nullptr);
        win::LineTo(memory, w, h - 20);
        win::SelectObject(memory, oldPen);
        if (m_hovered >= 0) {
            const std::string& code = m_entries[size_t(m_hovered)].code;
            // Starts below the line at h - 20 and inside the bottom 19 rows that OnMouseMove
            // invalidates.
            win::RECT strip{0, h - 18, w, h};
            win::HGDIOBJ oldFont = win::SelectObject(memory, m_font);
            win::SetTextColor(memory, win::RGB(0, 0, 0));
            win::SetBkMode(memory, win::TRANSPARENT);
            win::DrawText(memory, code.c_str(), int(code.size()), &strip, win::DT_CENTER | win::DT_NOPREFIX);
            win::SelectObject(memory, oldFont);
        }
        win::BitBlt(dc, 0, 0, w, h, memory, 0, 0, win::SRCCOPY);
        // A bitmap still selected into a device context cannot be deleted, so the old one goes
        // back first.
        win::SelectObject(memory, oldBitmap);
    }
    if (bitmap)
        win::DeleteObject(bitmap);
    if (memory)
        win::DeleteDC(memory);
    palette.RestorePalette(dc);
}
