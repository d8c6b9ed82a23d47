#pragma once
// The seat map's rows panel: the rows of one section with their seats (up to 8 rows of 16), each
// row a label cell and its seat cells, free seats drawn as one stretched run and occupied ones
// in their looks; the member's own seat, the member's choice framed in blue; or, for a section
// without rows, the words that it is not in use.
//
//     CRowsPanel panel({193, 11}, nameOf, looks);
//     panel.SetSection(2, count, layoutRows, firstRow, seats);
//     panel.GetRows()->rows[0]->Fill(description, looks);   // as the row's occupants arrive
//     int row, seat;
//     if (panel.HitTest(x, y, row, seat)) ...               // seat -1: the row's label

#include "client/community/seating/CRowSeats.h"
#include "platform/gdi/WinGdi.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CDib;

class CRowsPanel
{
public:
    static constexpr int kWidth = 376, kHeight = 260;
    static constexpr int kSeatWidth = 19, kRowHeight = 29, kLabelWidth = 58;
    static constexpr int kMaxRows = 8, kMaxSeats = CRowSeats::kMaxSeats;
    static constexpr int kTitleWidth = 200, kTitleHeight = 16;
    static constexpr win::WORD kFreeSeat = 347, kOwnSeat = 351, kLabelBackground = 350;
    static constexpr win::WORD kLooks[CRowSeats::kLooks] = {408, 404, 405, 406, 407};
    static constexpr unsigned kStringFreeSeatTip = 1302, kStringRowTip = 1303;
    static constexpr int kTitleColourIndex = 2;

    using NameOf = std::function<std::string(const ZxElementData&)>;

    CRowsPanel(win::POINT origin, NameOf nameOf, SeatLookSource looks);
    ~CRowsPanel();

    // Shows count rows of the layout's rows from firstRow, with their seats (both capped); none
    // is loaded yet.
    void SetSection(int section, int count, const std::vector<CAuditoriumRow>& rows, int firstRow, int seats);
    // Shows "not in use" for the section.
    void SetUnused(int section);
    CSectionRows* GetRows() const { return m_rows.get(); }
    // The shown rows' section, -1 without rows.
    int GetSection() const { return m_rows ? m_rows->section : -1; }
    bool ShowsRows() const { return m_showRows; }
    win::RECT GetRect() const { return m_rect; }
    void SetMySeat(int row, int seat) { m_mySeat = {row, seat}; }
    win::POINT GetMySeat() const { return m_mySeat; }
    // Accepted only for -1 <= row < rowCount and -1 <= seat < seatCount.
    bool SetSelection(int row, int seat);
    win::POINT GetSelection() const { return m_selection; }
    win::RECT GetRowRect(int row, bool withLabel) const;
    // The cell under the point (dialog coordinates) of a loaded row: seat -1 is its label, a
    // point past the row's last seat is no cell.
    bool HitTest(int x, int y, int& row, int& seat) const;
    std::string GetCellTip(int row, int seat, bool& isMember) const;
    // Fills the row of that id when the panel shows it; false otherwise.
    bool FillRow(uint32_t rowId, const ZxElementData& description);
    const SeatLookSource& Looks() const { return m_looks; }
    void Paint(win::HDC dc);

private:
    void PaintBackground(win::HDC dc);
    void PaintTitle(win::HDC dc);
    void PaintRow(win::HDC dc, int row);
    void PaintFreeRun(win::HDC dc, int firstSeat, int endSeat, int y);
    void FrameCell(win::HDC dc, int x, int y, win::COLORREF colour) const;
    void PaintNotInUse(win::HDC dc);
    int SectionNumber() const;

    win::RECT m_rect;
    win::POINT m_cellOrigin;
    NameOf m_nameOf;
    SeatLookSource m_looks;
    std::unique_ptr<CSectionRows> m_rows;
    int m_rowCount = 0, m_seatCount = 0;
    bool m_showRows = false;
    int m_unusedSection = 0;
    win::POINT m_mySeat{-1, -1};
    win::POINT m_selection{-1, -1};
    bool m_firstPaint = true;
    bool m_selectionOnly = false;
    std::unique_ptr<CDib> m_freePicture, m_ownPicture, m_labelPicture;
    std::unique_ptr<CDib> m_lookPictures[CRowSeats::kLooks];
};
