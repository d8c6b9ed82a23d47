#pragma once
// The favourite places until they are built: the Favorite Places popup keeps the items it has,
// and the stand-in records each popup it was asked to fill.

#include "client/room/IPlacesHistory.h"

#include <vector>

class PlacesHistoryStandIn : public IPlacesHistory
{
public:
    void FillMenu(win::HMENU menu) override;

    const std::vector<win::HMENU>& GetFilledMenus() const { return m_filled; }

private:
    std::vector<win::HMENU> m_filled;
};
