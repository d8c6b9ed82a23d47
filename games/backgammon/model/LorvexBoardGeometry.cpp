/*
 * Converts between board locations and pixels on the board window, for the view of either side.
 * PiecePosition gives the place of a piece from its location and its index in the stack, counted
 * from 0, and LocationAt finds the location under a pixel. For points both go through a view
 * number from 0 to 23, which equals the location in side 0's view and is turned by 12 in side 1's.
 * The layout chosen in the constructor supplies the horizontal places.
 */
#include "games/backgammon/model/LorvexBoardGeometry.h"

#include "games/backgammon/model/LorvexCodes.h"

namespace {

constexpr LorvexLayout kSideZeroLayout{41, 237, 209, 4, 6, 470, 0, 5, {0, 0}};
constexpr LorvexLayout kSideOneLayout{8, 204, 176, 380, 382, 470, 374, 380, {1, 1}};

constexpr int kPointWidth = 28;
constexpr int kQuarterWidth = 6 * kPointWidth;
constexpr int kPieceStep = 26; // a layer's offset: one piece
constexpr int kEdgeOnStep = 7;

// The layer offset times 26: the pyramid of 5, 4, 3, 2 and 1 pieces, each layer half a piece up.
// Kept in halves so that no fraction arises (26 halves evenly).
int LayerOffset(int index)
{
    // Starts with the value for the single top piece, index 14. Index 4 gives 8 halves or 104
    // pixels, index 5 gives 1 half or 13, and index 14 gives 4 halves or 52.
    int halves = 4;
    if (index <= 4)
        halves = 2 * index;
    else if (index <= 8)
        halves = 2 * index - 9;
    else if (index <= 11)
        halves = 2 * index - 16;
    else if (index <= 13)
        halves = 2 * index - 21;
    return halves * kPieceStep / 2;
}

// Top and bottom bands of the quarters: the rows' pixel rows, the strip between them excluded.
bool InTopBand(int y)
{
    // Five pieces of 26 pixels stacked from row 9 end at row 138, the last row accepted here.
    return y > 8 && y < 139;
}
bool InBottomBand(int y)
{
    return y > 181 && y <= 311;
}

} // namespace

LorvexBoardGeometry::LorvexBoardGeometry(bool sideOneView)
    : m_sideOneView(sideOneView), m_layout(sideOneView ? kSideOneLayout : kSideZeroLayout)
{
}

LorvexPoint LorvexBoardGeometry::PiecePosition(int location, int index) const
{
    const int c = LayerOffset(index);
    const int own = ViewSide();
    if (IsLorvexPoint(location)) {
        // In side 1's view, location 20 becomes 8 and is drawn in the third column of the q2
        // quarter, at the top.
        const int v = m_sideOneView ? (location + 12) % kLorvexPoints : location;
        if (v < 6)
            return {m_layout.q1 + kPointWidth * v, 9 + c};
        if (v < 12)
            return {m_layout.q2 + kPointWidth * (v - 6), 9 + c};
        // The numbering turns back along the bottom, so views 11 and 12 share a column, as do 0
        // and 23. Bottom stacks grow upward, hence the minus.
        if (v < 18)
            return {m_layout.q2 + kPointWidth * (17 - v), 285 - c};
        return {m_layout.q1 + kPointWidth * (23 - v), 285 - c};
    }
    // The two bars share one column: the viewing side's stack grows down from 164, the other's up
    // from 131.
    if (location == kLorvexBar0 || location == kLorvexBar1)
        return {m_layout.bar, location == LorvexBarOf(own) ? 164 + c : 131 - c};
    if (location == kLorvexStartTray0 || location == kLorvexStartTray1)
        return {m_layout.startTraysX, location == LorvexStartTrayOf(own) ? 20 + c : 280 - c};
    // Every second edge-on piece is set 2 pixels aside, to the right in the own tray and to the
    // left in the opposing one.
    const int shift = 2 * (index % 2);
    if (location == LorvexBorneOffOf(own))
        return {m_layout.ownBorneOffX + shift, 305 - kEdgeOnStep * index};
    return {m_layout.opposingBorneOffX - shift, 148 - kEdgeOnStep * index};
}

int LorvexBoardGeometry::LocationAt(int x, int y) const
{
    int v = kLorvexNoLocation;
    if (x >= m_layout.q1 && x < m_layout.q1 + kQuarterWidth) {
        // With x 60 pixels into the quarter the column is 2, which is view 2 in the top band and
        // 21 in the bottom one; between the bands there is no location.
        const int column = (x - m_layout.q1) / kPointWidth;
        v = InTopBand(y) ? column : InBottomBand(y) ? 23 - column : kLorvexNoLocation;
    } else if (x >= m_layout.q2 && x < m_layout.q2 + kQuarterWidth) {
        const int column = (x - m_layout.q2) / kPointWidth;
        v = InTopBand(y) ? column + 6 : InBottomBand(y) ? 17 - column : kLorvexNoLocation;
    } else {
        // Outside the quarters only the viewing side's bar and trays are reported; the bar and
        // start tray strips answer for their whole height, whichever side's pieces are drawn
        // there.
        const int own = ViewSide();
        if (x >= m_layout.bar && x <= m_layout.bar + 25 && y >= 10 && y <= 310)
            return LorvexBarOf(own);
        if (x >= m_layout.ownBorneOffX && x <= m_layout.ownBorneOffX + 21 && y >= 200 && y <= 302)
            return LorvexBorneOffOf(own);
        if (x >= m_layout.startTraysX && x <= m_layout.startTraysX + 25 && y >= 10 && y <= 310)
            return LorvexStartTrayOf(own);
        return kLorvexNoLocation;
    }
    if (v == kLorvexNoLocation || !m_sideOneView)
        return v;
    // Undoes the half turn of PiecePosition: view 8 is location 20 again, and view 20 is location
    // 8.
    return v < 12 ? v + 12 : v - 12;
}
