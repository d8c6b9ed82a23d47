/*
 * Loads the strip's bitmap at the first drawing, keeps it until destruction and copies one square
 * frame to the caller's device context per call.
 */
#include "client/community/gallery/IconStrip.h"

#include "platform/resources/Resources.h"
#include "platform/user/wm/WinUserWm.h"

IconStrip::~IconStrip()
{
    if (m_bitmap)
        win::DeleteObject(m_bitmap);
}

void IconStrip::Draw(win::HDC dc, int frame, int x, int y) const
{
    if (!m_bitmap)
        m_bitmap = win::LoadBitmap(win::GetCurrentResourceModule(), win::MAKEINTRESOURCE(m_bitmapId));
    if (!m_bitmap)
        return;
    win::HDC source = win::CreateCompatibleDC(dc);
    win::HGDIOBJ old = win::SelectObject(source, m_bitmap);
    // Frame 1 copies the strip's columns 16 to 31.
    win::BitBlt(dc, x, y, kSide, kSide, source, frame * kSide, 0, win::SRCCOPY);
    win::SelectObject(source, old);
    win::DeleteDC(source);
}
