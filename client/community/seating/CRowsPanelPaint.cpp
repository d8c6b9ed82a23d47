// The rows panel's painting: background and border, the title box, the rows with their label
// and seat cells, the member's choice, or the words that the section is not in use.

#include "client/community/seating/CRowsPanel.h"

#include "client/community/seating/SeatMapText.h"
#include "client/room/drawing/StretchThroughMemory.h"
#include "picture/CDib.h"
#include "platform/framework/CWinApp.h"
#include "resources/ZxRes.h"
#include "widgets/AppPaletteScope.h"

#include <string>

namespace {

// A COLORREF holds its bytes as 0x00BBGGRR, so 0x00FF0000 is blue, not red.
constexpr win::COLORREF kPanelWhite = 0x00FFFFFF, kPanelBlack = 0, kPanelGreen = 0x00008000,
                         kPanelBlue = 0x00FF0000;
constexpr const char* kNotInUse = "This section is not in use.\nPlease select another section.";

void FillPanelRect(win::HDC dc, const win::RECT& rect, win::COLORREF colour)
{
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    win::HBRUSH brush = win::CreateSolidBrush(colour);
    win::FillRect(dc, &rect, brush);
    win::DeleteObject(brush);
}

// A frame of two one-pixel rings: the rectangle and the rectangle grown by one.
void FrameTwice(win::HDC dc, win::RECT rect, win::COLORREF colour)
{
    win::HBRUSH brush = win::CreateSolidBrush(colour);
    win::FrameRect(dc, &rect, brush);
    win::InflateRect(&rect, 1, 1);
    win::FrameRect(dc, &rect, brush);
    win::DeleteObject(brush);
}

} // namespace

// Draws from back to front: background, title, rows, then the choice's frame, which must come last
// because PaintRow frames the cells in white. The selection's x is the row and its y the seat.
void CRowsPanel::Paint(win::HDC dc)
{
    if (!m_rows)
        return;
    PaintBackground(dc);
    PaintTitle(dc);
    if (m_showRows) {
        for (int r = 0; r < m_rowCount; ++r) {
            const win::RECT rowRect = GetRowRect(r, true);
            if (win::RectVisible(dc, &rowRect))
                PaintRow(dc, r);
        }
        if (m_selection.x != -1) {
            const int y = m_cellOrigin.y + kRowHeight * m_selection.x;
            // Seat 3 gives left = origin + 58 + 57 = 115 and right = 134. Seat -1 stands for the
            // whole row, so the frame runs from the first seat to the last.
            const int left = m_cellOrigin.x + kLabelWidth + kSeatWidth * std::max<int>(m_selection.y, 0);
            const int right = m_selection.y == -1 ? m_cellOrigin.x + kLabelWidth + kSeatWidth * m_seatCount
                                                  : left + kSeatWidth;
            FrameTwice(dc, {left - 1, y + 1, right - 1, y + 28}, kPanelBlue);
        }
    } else {
        PaintNotInUse(dc);
    }
    // Frames-only painting holds for a single Paint; later ones draw the labels and pictures
    // again.
    m_selectionOnly = false;
}

void CRowsPanel::PaintBackground(win::HDC dc)
{
    // After the first paint only the strips round the cells are filled. Blanking the cells as well
    // would lose them in a frames-only paint, where PaintRow does not redraw the pictures.
    if (m_firstPaint || !m_showRows) {
        // Without rows nothing of a section shown before may stay under the words.
        FillPanelRect(dc, m_rect, kPanelWhite);
        m_firstPaint = false;
    } else {
        // The cell area stops one pixel short on the right and at the bottom. That pixel belongs
        // to the outer white ring of the last cells, so the strips may cover it.
        const win::RECT cells{m_cellOrigin.x, m_cellOrigin.y, m_cellOrigin.x + 57 + kSeatWidth * m_seatCount,
                              m_cellOrigin.y + kRowHeight * m_rowCount - 1};
        FillPanelRect(dc, {m_rect.left, m_rect.top, m_rect.right, cells.top}, kPanelWhite);
        FillPanelRect(dc, {m_rect.left, cells.bottom, m_rect.right, m_rect.bottom}, kPanelWhite);
        FillPanelRect(dc, {m_rect.left, cells.top, cells.left, cells.bottom}, kPanelWhite);
        FillPanelRect(dc, {cells.right, cells.top, m_rect.right, cells.bottom}, kPanelWhite);
        win::HPEN pen = win::CreatePen(win::PS_SOLID, 1, kPanelWhite);
        win::HGDIOBJ old = win::SelectObject(dc, pen);
        // These two columns lie under the left edge of the first seat's frame, at offsets 56 and
        // 57, inside the label's 58 pixels.
        for (int column : {m_cellOrigin.x + 56, m_cellOrigin.x + 57}) {
            win::MoveToEx(dc, column, cells.top, nullptr);
            win::LineTo(dc, column, cells.bottom);
        }
        win::SelectObject(dc, old);
        win::DeleteObject(pen);
    }
    win::RECT border = m_rect;
    win::HBRUSH green = win::CreateSolidBrush(kPanelGreen);
    win::FrameRect(dc, &border, green);
    win::InflateRect(&border, -1, -1);
    win::FrameRect(dc, &border, green);
    win::DeleteObject(green);
}

// Must follow PaintBackground: the box reaches 8 pixels above the panel's top edge and 8 below it,
// so the fill and the green border would otherwise cover its lower half.
void CRowsPanel::PaintTitle(win::HDC dc)
{
    const int left = m_rect.left + (kWidth - kTitleWidth) / 2 - 1;
    win::RECT box{left, m_rect.top - 8, left + kTitleWidth, m_rect.top - 8 + kTitleHeight};
    const win::COLORREF boxColour = ::GetColor(kTitleColourIndex);
    {
        AppPaletteScope palette(dc);
        FillPanelRect(dc, box, boxColour);
    }
    win::RECT edge = box;
    win::InflateRect(&edge, 1, 1);
    FrameTwice(dc, edge, kPanelGreen);

    const std::string title =
        win::AfxLoadString(CAuditoriumLayout::kStringSection) + " " + std::to_string(SectionNumber());
    // The inner block ends the text scope before the font is deleted, because GDI objects should
    // not be deleted while still selected into a DC.
    win::HFONT font = MakeTitleFont(21, 800);
    {
        SeatMapTextScope text(dc, font, kPanelWhite, boxColour);
        win::DrawText(dc, title.c_str(), static_cast<int>(title.size()), &box,
                      win::DT_CENTER | win::DT_VCENTER | win::DT_SINGLELINE);
    }
    if (font)
        win::DeleteObject(font);
}

// Draws the label and then the seats from left to right, gathering neighbouring free seats into
// one run. When only the selection changed it draws just the white cell frames, which wipe out the
// former blue one.
void CRowsPanel::PaintRow(win::HDC dc, int r)
{
    const int y = m_cellOrigin.y + kRowHeight * r;
    const CRowSeats& row = *m_rows->rows[r];
    if (!m_selectionOnly) {
        if (m_labelPicture && !m_labelPicture->IsEmpty())
            m_labelPicture->Draw(dc, {m_cellOrigin.x, y, m_cellOrigin.x + kLabelWidth, y + kRowHeight});
        win::HFONT font = MakeSeatMapFont("Arial", 13, win::FW_NORMAL);
        DrawSeatMapText(dc, font, m_cellOrigin.x + 4, y + 8, row.GetRow().label, kPanelBlack, win::CLR_INVALID);
        if (font)
            win::DeleteObject(font);
    }
    // runStart is the first seat of the open free run, or -1 when none is open. With 16 seats and
    // only 3 and 4 occupied, seat 3 closes the run 0 to 2, seat 4 has none to close, and the run 5
    // to 15 is drawn after the loop.
    int runStart = -1;
    for (int s = 0; s < m_seatCount; ++s) {
        const int x = m_cellOrigin.x + kLabelWidth + kSeatWidth * s;
        if (!m_selectionOnly) {
            // A row that is not loaded, and seats past the row's own count, are drawn as free. The
            // panel's seat count can be larger than the row's, and IsOccupied answers false there.
            if (row.IsLoaded() && row.IsOccupied(s)) {
                if (runStart != -1)
                    PaintFreeRun(dc, runStart, s, y);
                runStart = -1;
                // Both parts of m_mySeat must match; its initial -1, -1 matches no cell.
                CDib* picture = m_mySeat.x == r && m_mySeat.y == s ? m_ownPicture.get()
                                                                  : m_lookPictures[row.GetLook(s)].get();
                if (picture && !picture->IsEmpty())
                    picture->Draw(dc, {x, y, x + kSeatWidth, y + kRowHeight});
            } else if (runStart == -1) {
                runStart = s;
            }
        }
        FrameCell(dc, x, y, kPanelWhite);
    }
    if (!m_selectionOnly && runStart != -1)
        PaintFreeRun(dc, runStart, m_seatCount, y);
}

// endSeat is exclusive: seats 5 to 16 make a strip 11 * 19 = 209 pixels wide, stretched from the
// one picture.
void CRowsPanel::PaintFreeRun(win::HDC dc, int firstSeat, int endSeat, int y)
{
    if (!m_freePicture || m_freePicture->IsEmpty())
        return;
    const int left = m_cellOrigin.x + kLabelWidth + kSeatWidth * firstSeat;
    DrawStretchedThroughMemory(*m_freePicture, dc,
                               {left, y, left + kSeatWidth * (endSeat - firstSeat), y + kRowHeight});
}

void CRowsPanel::FrameCell(win::HDC dc, int x, int y, win::COLORREF colour) const
{
    // With its outer ring the frame covers x - 2 to x + 18, so its left two columns fall on the
    // right two of the cell before. The rows covered are y to y + 28, the full row height, which
    // matches what GetRowRect invalidates.
    FrameTwice(dc, {x - 1, y + 1, x + 18, y + 28}, colour);
}

void CRowsPanel::PaintNotInUse(win::HDC dc)
{
    win::HFONT font = MakeTitleFont(30, 800);
    {
        SeatMapTextScope scope(dc, font, kPanelBlack, kPanelWhite);
        win::RECT measured{0, 0, kWidth, kHeight};
        // DT_CALCRECT only measures the two lines and draws nothing. The size then centres the
        // words in the panel: a width of 300 would give a left margin of (376 - 300) / 2 = 38.
        win::DrawText(dc, kNotInUse, -1, &measured, win::DT_CENTER | win::DT_CALCRECT);
        const int width = measured.right - measured.left, height = measured.bottom - measured.top;
        win::RECT text{m_rect.left + (kWidth - width) / 2, m_rect.top + (kHeight - height) / 2, 0, 0};
        text.right = text.left + width;
        text.bottom = text.top + height;
        win::DrawText(dc, kNotInUse, -1, &text, win::DT_CENTER);
    }
    if (font)
        win::DeleteObject(font);
}
