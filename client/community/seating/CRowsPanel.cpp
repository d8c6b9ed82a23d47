/*
 * Holds the rows of one section and turns points into cells and cells into rectangles and tips.
 * SetSection replaces the rows and fixes the counts that bound selection, hit testing and
 * painting. Its rows start unloaded, and HitTest finds no cell in a row until FillRow or a direct
 * Fill has loaded it. A change of selection only alters state here; the caller invalidates the
 * rows concerned.
 */
#include "client/community/seating/CRowsPanel.h"

#include "lib/zx/place/ZxElementData.h"
#include "platform/framework/CWinApp.h"
#include "widgets/RoomPictures.h"

#include <algorithm>

CRowsPanel::CRowsPanel(win::POINT origin, NameOf nameOf, SeatLookSource looks)
    : m_rect{origin.x, origin.y, origin.x + kWidth, origin.y + kHeight},
      m_cellOrigin{origin.x + 7, origin.y + 18}, m_nameOf(std::move(nameOf)), m_looks(std::move(looks)),
      m_freePicture(CreateFromResourceId(kFreeSeat)), m_ownPicture(CreateFromResourceId(kOwnSeat)),
      m_labelPicture(CreateFromResourceId(kLabelBackground))
{
    for (int k = 0; k < CRowSeats::kLooks; ++k)
        m_lookPictures[k] = CreateFromResourceId(kLooks[k]);
}

CRowsPanel::~CRowsPanel() = default;

void CRowsPanel::SetSection(int section, int count, const std::vector<CAuditoriumRow>& rows, int firstRow,
                            int seats)
{
    auto shown = std::make_unique<CSectionRows>();
    shown->section = section;
    // Guards the indexing below: with 40 layout rows, firstRow 36 and count 8, available is 4 and
    // four rows are shown. A negative firstRow gives none, and then the panel shows the section as
    // not in use.
    const int available = firstRow >= 0 ? std::max(0, static_cast<int>(rows.size()) - firstRow) : 0;
    m_rowCount = std::clamp(std::min(count, available), 0, kMaxRows);
    m_seatCount = std::clamp(seats, 0, kMaxSeats);
    for (int r = 0; r < m_rowCount; ++r)
        shown->rows.push_back(std::make_unique<CRowSeats>(rows[firstRow + r]));
    m_rows = std::move(shown);
    m_showRows = m_rowCount > 0;
    m_unusedSection = section;
    m_selection = {-1, -1};
    m_mySeat = {-1, -1};
}

void CRowsPanel::SetUnused(int section)
{
    // The old rows are kept but neither drawn nor hit; GetRows and FillRow still reach them.
    m_showRows = false;
    m_unusedSection = section;
    m_selection = {-1, -1};
}

bool CRowsPanel::SetSelection(int row, int seat)
{
    if (row < -1 || row >= m_rowCount || seat < -1 || seat >= m_seatCount)
        return false;
    m_selection = {row, seat};
    // Tells the next Paint to redraw frames only, since labels and seat pictures have not changed.
    m_selectionOnly = true;
    return true;
}

win::RECT CRowsPanel::GetRowRect(int row, bool withLabel) const
{
    const int top = m_cellOrigin.y + kRowHeight * row;
    const int right = m_cellOrigin.x + kLabelWidth + 1 + kSeatWidth * m_seatCount;
    return {withLabel ? m_cellOrigin.x : m_cellOrigin.x + kLabelWidth - 2, top, right, top + kRowHeight};
}

bool CRowsPanel::HitTest(int x, int y, int& row, int& seat) const
{
    row = seat = -1;
    const win::POINT point{x, y};
    // Points above the cells must be refused before the division: -5 / 29 truncates to 0 and would
    // count as row 0.
    if (!m_rows || !m_showRows || !win::PtInRect(&m_rect, point) || y < m_cellOrigin.y)
        return false;
    const int r = (y - m_cellOrigin.y) / kRowHeight;
    if (r >= m_rowCount || !m_rows->rows[r]->IsLoaded())
        return false;
    int s = -1;
    // Anything left of the seats counts as the label. An offset of 100 from the cell origin gives
    // (100 - 58) / 19 = 2, the third seat.
    if (x - m_cellOrigin.x >= kLabelWidth) {
        s = (x - m_cellOrigin.x - kLabelWidth) / kSeatWidth;
        // Past the row's last seat there is nothing to tell or to choose.
        if (s >= m_rows->rows[r]->GetSeatCount())
            return false;
    }
    row = r;
    seat = s;
    return true;
}

std::string CRowsPanel::GetCellTip(int row, int seat, bool& isMember) const
{
    isMember = false;
    if (!m_rows || row < 0 || row >= m_rowCount)
        return {};
    if (seat < 0)
        return win::AfxLoadString(kStringRowTip);
    const ZxElementData* member = m_rows->rows[row]->GetMember(seat);
    if (!member)
        return win::AfxLoadString(kStringFreeSeatTip);
    isMember = true;
    return m_nameOf ? m_nameOf(*member) : member->name();
}

bool CRowsPanel::FillRow(uint32_t rowId, const ZxElementData& description)
{
    if (!m_rows)
        return false;
    for (auto& row : m_rows->rows) {
        if (row->GetRow().id == rowId) {
            row->Fill(description, m_looks);
            return true;
        }
    }
    return false;
}

int CRowsPanel::SectionNumber() const
{
    // Sections count from 0 and the title from 1, so section 2 is titled 3.
    return (m_showRows && m_rows ? m_rows->section : m_unusedSection) + 1;
}
