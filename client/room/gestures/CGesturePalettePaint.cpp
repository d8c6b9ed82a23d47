// The gesture palette's picture: the grid of icons built once per scan, and the painting of the
// window from it, the chosen cell and the name strip.

#include "client/room/gestures/CGesturePalette.h"

#include "client/room/drawing/Draw3DFrame.h"
#include "client/room/gestures/CGesture.h"
#include "picture/CPaletteDib.h"
#include "platform/framework/CPaintDC.h"
#include "resources/ZxRes.h"

namespace {

constexpr int kIconSide = 20;

// A device context selecting a bitmap for as long as it lives.
class BitmapContext
{
public:
    // m_old stays null when the context or the bitmap is missing, and the destructor then has
    // nothing to select back.
    BitmapContext(win::HDC like, win::HBITMAP bitmap) : m_dc(win::CreateCompatibleDC(like))
    {
        if (m_dc && bitmap)
            m_old = win::SelectObject(m_dc, bitmap);
    }
    ~BitmapContext()
    {
        // The old bitmap goes back before the context is deleted, so the caller's bitmap is free
        // again once this object is gone.
        if (m_dc && m_old)
            win::SelectObject(m_dc, m_old);
        if (m_dc)
            win::DeleteDC(m_dc);
    }
    // A copy would delete the same context a second time.
    BitmapContext(const BitmapContext&) = delete;
    BitmapContext& operator=(const BitmapContext&) = delete;
    win::HDC dc() const { return m_dc; }

private:
    win::HDC m_dc;
    win::HGDIOBJ m_old = nullptr;
};

} // namespace

void CGesturePalette::FreePreview()
{
    if (m_preview)
        win::DeleteObject(m_preview);
    m_preview = nullptr;
}

// One pass over the cells does two jobs: it loads each listed file for its gesture name and draws
// its icon into the bitmap. The layout, the cells and the entries must be in place before. A file
// that does not load empties its cell, so GestureCellAt gives -1 there and a click cannot choose
// it.
void CGesturePalette::BuildPreview()
{
    FreePreview();
    const int w = kGestureCellSide * m_layout.columns, h = kGestureCellSide * m_layout.rows;
    win::HDC windowDC = win::GetDC(m_hWnd);
    // Kept for OnPaint, which compares it with the current face colour to find out that the
    // picture is stale.
    m_faceColor = win::GetSysColor(win::COLOR_3DFACE);
    // With no gestures the grid has no rows, h is 0 and m_preview stays null.
    if (w > 0 && h > 0)
        m_preview = win::CreateCompatibleBitmap(windowDC, w, h);
    {
        // The inner block ends this context before windowDC is released and leaves m_preview
        // unselected, ready for OnPaint to select it.
        BitmapContext memory(windowDC, m_preview);
        if (m_preview) {
            const win::RECT all{0, 0, w, h};
            win::FillRect(memory.dc(), &all, win::GetSysColorBrush(win::COLOR_3DFACE));
        }
        for (size_t i = 0; i < m_cells.size(); ++i) {
            if (m_cells[i] < 0)
                continue;
            CGestureEntry& entry = *m_entries[size_t(m_cells[i])];
            CGesture gesture;
            if (!gesture.LoadPath(PathOf(entry), "", CGesture::kIconBlock)) {
                m_cells[i] = -1;
                continue;
            }
            entry.gestureName = gesture.name;
            entry.loaded = true;
            // Tested only after the load, because the names are needed even when the bitmap could
            // not be made.
            if (!m_preview)
                continue;
            // In a grid of 4 columns, i = 6 is row 1, column 2: the cell starts at (46, 23), its
            // icon fills (47, 24) to (67, 44) and the frame runs from (46, 23) to (68, 45).
            const int r = int(i) / m_layout.columns, c = int(i) % m_layout.columns;
            const int x = kGestureCellSide * c, y = kGestureCellSide * r;
            CDib icon;
            if (icon.LoadFromMemory(gesture.icon)) {
                icon.SetTransparentColor(true, GetColor(0));
                icon.Draw(memory.dc(), win::RECT{x + 1, y + 1, x + 1 + kIconSide, y + 1 + kIconSide});
            }
            Draw3DFrame(memory.dc(), x, y, x + kGestureCellSide - 1, y + kGestureCellSide - 1,
                        /*raised=*/true,
                        /*fill=*/false);
        }
    }
    win::ReleaseDC(m_hWnd, windowDC);
}

void CGesturePalette::OnPaint()
{
    win::CPaintDC dc(this);
    CPaletteDib& palette = CPaletteDib::Application();
    palette.SelectBackground(dc);
    if (win::GetSysColor(win::COLOR_3DFACE) != m_faceColor) {
        // The colour scheme changed: the grid's picture is built again in the new face colour,
        // and the repaint that follows shows it.
        SetFolder(m_folder, 1);
        Reposition();
        // The early way out has to put the palette back as well, since it was selected before the
        // colour test.
        palette.RestorePalette(dc);
        return;
    }
    win::RECT client;
    GetClientRect(&client);
    win::FillRect(dc, &client, win::GetSysColorBrush(win::COLOR_3DFACE));
    if (m_preview) {
        BitmapContext memory(dc, m_preview);
        // The picture starts at its own (0, 0), while the layout puts the grid at (4, 4) in the
        // window.
        win::BitBlt(dc, 4, 4, kGestureCellSide * m_layout.columns, kGestureCellSide * m_layout.rows,
                    memory.dc(), 0, 0, win::SRCCOPY);
    }
    PaintSelectedCell(dc);
    PaintNameStrip(dc);
    palette.RestorePalette(dc);
}

// Works on pixels already in the window: it copies the icon out, draws the sunken frame over the
// cell and puts the icon back shifted. OnPaint must therefore have copied the grid first.
void CGesturePalette::PaintSelectedCell(win::HDC hdc)
{
    if (m_selection < 0 || m_layout.columns <= 0)
        return;
    // The index is taken as a position in the grid: 6 in 4 columns gives x = 46 and y = 23, still
    // without the grid's offset of 4.
    const int x = kGestureCellSide * (m_selection % m_layout.columns);
    const int y = kGestureCellSide * (m_selection / m_layout.columns);
    // The icon moves two pixels in under a sunken frame: it looks pressed.
    win::HBITMAP taken = win::CreateCompatibleBitmap(hdc, kIconSide, kIconSide);
    BitmapContext icon(hdc, taken);
    // The offset of 5 is the grid's 4 plus the 1 by which BuildPreview sets the icon inside its
    // cell.
    win::BitBlt(icon.dc(), 0, 0, kIconSide, kIconSide, hdc, x + 5, y + 5, win::SRCCOPY);
    Draw3DFrame(hdc, x + 4, y + 4, x + 26, y + 26, /*raised=*/false, /*fill=*/true);
    // One row and one column of the icon are dropped: from x + 7, 19 pixels end at x + 25, short
    // of the frame's x + 26.
    win::BitBlt(hdc, x + 7, y + 7, kIconSide - 1, kIconSide - 1, icon.dc(), 0, 0, win::SRCCOPY);
    win::DeleteObject(taken);
}

void CGesturePalette::PaintNameStrip(win::HDC hdc)
{
    const win::RECT& strip = m_layout.nameRect;
    Draw3DFrame(hdc, strip.left, strip.top, strip.right, strip.bottom, /*raised=*/false, /*fill=*/true);
    const int shown = m_hover >= 0 ? m_hover : m_selection;
    if (shown < 0)
        return;
    win::RECT text{strip.left + 3, strip.top + 3, strip.right - 3, strip.bottom - 3};
    // The marker shows only while the strip names the chosen gesture, not another one under the
    // pointer. The text then starts 15 pixels into the strip instead of 3.
    if (shown == m_selection && m_showMarker && m_marker && !m_marker->IsEmpty()) {
        m_marker->Draw(hdc, win::RECT{strip.left + 2, strip.top + 4, strip.left + 2 + m_marker->GetWidth(),
                                      strip.top + 4 + m_marker->GetHeight()});
        text.left += 12;
    }
    win::HGDIOBJ oldFont = win::SelectObject(hdc, m_font);
    win::SetTextColor(hdc, win::RGB(0, 0, 0));
    win::SetBkMode(hdc, win::TRANSPARENT);
    const std::string& name = m_entries[size_t(shown)]->gestureName;
    // DT_NOPREFIX keeps an ampersand in a name visible instead of underlining the next letter.
    win::DrawText(hdc, name.c_str(), int(name.size()), &text, win::DT_LEFT | win::DT_NOPREFIX);
    win::SelectObject(hdc, oldFont);
}
