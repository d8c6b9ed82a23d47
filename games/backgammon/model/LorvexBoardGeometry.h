#pragma once
// Where the board window shows a location's pieces and which location lies under the pointer, in
// the side-0 view (seat 1 and viewers) and the side-1 view (seat 2, the board turned around).
//
//     LorvexBoardGeometry geometry(/*sideOneView=*/false);
//     LorvexPoint at = geometry.PiecePosition(kLorvexBar0, 0);
//     int location = geometry.LocationAt(x, y); // kLorvexNoLocation off the locations

#include <cstdint>

struct LorvexPoint
{
    int x = 0;
    int y = 0;
    bool operator==(const LorvexPoint&) const = default;
};

// The layout constants of one view; "own" is the side the view belongs to.
struct LorvexLayout
{
    int q1;  // left quarter x
    int q2;  // right quarter x
    int bar; // bar x
    int ownBorneOffX;
    int opposingBorneOffX;
    int startTraysX;
    int turnLightsX;
    int avatarX;
    LorvexPoint pictureOffset; // of the board picture
};

class LorvexBoardGeometry
{
public:
    explicit LorvexBoardGeometry(bool sideOneView);

    const LorvexLayout& Layout() const { return m_layout; }
    int ViewSide() const { return m_sideOneView ? 1 : 0; }

    // CTrelvGame::PiecePosition: the top-left of the piece in stack slot index + 1 (index 0 to 14).
    LorvexPoint PiecePosition(int location, int index) const;
    // CTrelvGame::LocationAt: the point, the own bar, the own borne-off tray or the own start tray
    // under (x, y); kLorvexNoLocation elsewhere.
    int LocationAt(int x, int y) const;

private:
    bool m_sideOneView;
    LorvexLayout m_layout;
};
