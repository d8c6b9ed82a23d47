#pragma once
// The server's last places answers, shared by the four places lists of one places manager, with
// the member's favourites (not owned). A paged answer (All Places) resets the favourites' counts
// and applies its own; the other answer (Cool Places, Special Events) leaves them alone.

#include "lib/zx/place/ZxElementData.h"

#include <cstdint>
#include <memory>
#include <vector>

class CPlaceEntry;
class CPlacesHistory;
class TmblList;

class CPlacesModel
{
public:
    static constexpr uint32_t kPageSize = 100;

    // favorites may be null (no favourites file); it outlives the model.
    explicit CPlacesModel(CPlacesHistory* favorites) : favorites(favorites) {}
    CPlacesModel(const CPlacesModel&) = delete;
    CPlacesModel& operator=(const CPlacesModel&) = delete;

    // A places answer: its start index, a value nobody reads, the paged flag, the descriptions
    // (items are ZxPlaceData; copied), the total and the two people counts.
    void SetPaged(uint32_t start, uint32_t unused, bool paged, const TmblList& places, uint32_t total,
                  uint32_t people1, uint32_t people2);
    void SetOther(uint32_t start, uint32_t unused, bool paged, const TmblList& places, uint32_t total,
                  uint32_t people1, uint32_t people2);
    void ClearPaged();
    void ClearOther() { otherPlaces.clear(); }
    // Make: the description becomes a favourite, shown in the favourites tab when it is next
    // selected. The new entry, or null when refused.
    CPlaceEntry* AddFavorite(const ZxPlaceData& place);

    std::vector<std::unique_ptr<ZxPlaceData>> pagedPlaces;
    std::vector<std::unique_ptr<ZxPlaceData>> otherPlaces;
    CPlacesHistory* favorites;
    std::vector<CPlaceEntry*> newFavorites;
    uint32_t pageStart = 0;
    uint32_t pageTotal = 0;
    uint32_t memberTotal = 0;
    uint32_t audienceTotal = 0;
    bool hasPrev = false;
    bool hasNext = false;
};
