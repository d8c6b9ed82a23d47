// The board window's painting: background, pictures in list order, then labels, through one
// off-screen bitmap the size of the update area.
#include "games/framework/CBoardWnd.h"

#include "games/framework/CBoardLabel.h"
#include "games/framework/CGame.h"
#include "games/framework/CSpriteStage.h"
#include "games/framework/CToggleButton.h"
#include "platform/base/Trace.h"
#include "platform/framework/CDC.h"

#include <string>

void CBoardWnd::OnPaint()
{
    win::PAINTSTRUCT ps;
    win::CDC* dc = BeginPaint(&ps);
    // A closing board draws nothing; the area is still validated so paints do not repeat.
    if (Ignored() || !dc) {
        EndPaint(&ps);
        return;
    }
    const int bits = dc->GetDeviceCaps(win::BITSPIXEL);
    // A change of colour depth outdates bitmaps made for the old one, so the background and the
    // sprite cache are loaded again.
    if (bits != m_displayBits) {
        m_displayBits = bits;
        LoadBoardBitmap(m_backgroundId);
        if (m_game)
            m_game->Sprites().ReloadSpriteBitmapCache();
    } else if (!m_background.GetSafeHandle()) {
        // Same depth but no background yet: it is loaded here, and tried again at the next paint
        // if there is still no bitmap.
        LoadBoardBitmap(m_backgroundId);
    }
    win::CPalette* old = dc->SelectPalette(&m_palette, FALSE);
    dc->RealizePalette();
    win::CRect board(0, 0, BoardWidth(), BoardHeight());
    board.OffsetRect(m_view.left + m_centring.x, m_view.top + m_centring.y);
    win::CRect area;
    if (area.IntersectRect(board, ps.rcPaint)) {
        // Takes out the scroll offset but leaves the centring in, which PaintArea removes itself.
        // Scrolled by 30 (m_view.left -30), a paint at window x 0 becomes 30.
        area.OffsetRect(-m_view.left, -m_view.top);
        PaintArea(dc, area);
    }
    dc->SelectPalette(old, FALSE);
    dc->RealizePalette();
    EndPaint(&ps);
    TraceWhereShown();
}

void CBoardWnd::TraceWhereShown()
{
    win::CPoint board(m_view.left + m_centring.x, m_view.top + m_centring.y);
    ClientToScreen(&board);
    win::CRect window;
    GetWindowRect(&window);
    const std::string at = std::to_string(board.x) + "," + std::to_string(board.y) + ", window " +
                           std::to_string(window.left) + "," + std::to_string(window.top) + "," +
                           std::to_string(window.right) + "," + std::to_string(window.bottom);
    // OnPaint calls this after painting, so without the comparison every repaint would write the
    // same line.
    if (at == m_shownAt)
        return;
    m_shownAt = at;
    win::trace::Write("game board: its corner at " + at + " on the screen");
}

void CBoardWnd::PaintArea(win::CDC* dc, win::CRect area)
{
    win::CDC memory;
    memory.CreateCompatibleDC(dc);
    win::CBitmap picture;
    picture.CreateCompatibleBitmap(dc, area.Width(), area.Height());
    win::CBitmap* oldBitmap = memory.SelectObject(&picture);
    // From here area is in board coordinates, the system of the pictures and labels. With centring
    // 50, a left edge of 60 becomes 10.
    area.OffsetRect(-m_centring.x, -m_centring.y);

    // Where the background picture is smaller than the board, the class background shows.
    const win::CRect whole(0, 0, area.Width(), area.Height());
    ::win::FillRect(memory, &whole, static_cast<win::HBRUSH>(win::GetStockObject(win::LTGRAY_BRUSH)));
    if (m_background.GetSafeHandle()) {
        win::BITMAP info{};
        m_background.GetBitmap(&info);
        win::CDC source;
        source.CreateCompatibleDC(dc);
        win::CBitmap* oldSource = source.SelectObject(&m_background);
        // The negative origin puts board point (area.left, area.top) at the bitmap's corner; GDI
        // clips what falls outside.
        memory.BitBlt(-area.left, -area.top, std::min(int(info.bmWidth), BoardWidth()),
                      std::min(int(info.bmHeight), BoardHeight()), &source, 0, 0, win::SRCCOPY);
        // A bitmap can be selected into only one DC at a time, so m_background must be freed here
        // for the next paint to select it.
        source.SelectObject(oldSource);
    }
    for (auto& p : m_pictures) {
        win::CRect meet;
        if (m_game && meet.IntersectRect(p->Rect(), area))
            m_game->DrawPicture(p->Current(), p->Rect().left - area.left, p->Rect().top - area.top, memory);
    }
    for (auto& l : m_labels) {
        win::CRect meet;
        if (meet.IntersectRect(l->Rect(), area))
            l->Draw(memory, area.left, area.top);
    }
    // Adds back the centring and scroll offset taken out above, giving window coordinates again.
    dc->BitBlt(area.left + m_centring.x + m_view.left, area.top + m_centring.y + m_view.top, area.Width(),
               area.Height(), &memory, 0, 0, win::SRCCOPY);
    // picture is destroyed before memory, and GDI will not delete a bitmap that is still selected.
    memory.SelectObject(oldBitmap);
}
