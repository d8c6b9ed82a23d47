#pragma once
// The favourite places until the places history is built: the entries live in memory only
// (nothing reads or writes the favourites file yet), kept in address order, and the Favorite
// Places popup shows them as owner-drawn items of kCmdSelectedFavourite whose item data is the entry.

#include "client/community/places/CPlaceEntry.h"
#include "client/room/chatwnd/IPlacesHistory.h"

#include <memory>
#include <string>
#include <vector>

class PlacesHistoryStandIn : public IPlacesHistory
{
public:
    // Told the address of the favourite the member points at in the popup.
    void SetSelectionSink(CPlaceEntry::SelectionSink sink) { m_onSelected = std::move(sink); }

    // Placed by address, compared without regard to case; null when the address is empty.
    CPlaceEntry* Add(const std::string& title, const std::string& address);
    const std::vector<std::unique_ptr<CPlaceEntry>>& Entries() const { return m_entries; }

    // Takes out every favourite's item (kCmdSelectedFavourite), then appends one per entry in order.
    void FillMenu(win::HMENU menu) override;

private:
    CPlaceEntry::SelectionSink m_onSelected;
    std::vector<std::unique_ptr<CPlaceEntry>> m_entries;
};
