/*
 * Keeps copies of the places the server sent, in a paged list and a separate other list, with the
 * paging state and totals of the paged one. Each paged answer also renews the people counts of the
 * favourites, if there are any.
 */
#include "client/community/places/CPlacesModel.h"

#include "client/community/places/CPlacesHistory.h"
#include "lib/tmbl/TmblList.h"

namespace {

void CopyPlaces(const TmblList& places, std::vector<std::unique_ptr<ZxPlaceData>>& into)
{
    // Items of another type are skipped, and the rest are copied so the answer's list need not
    // outlive the call.
    for (TmblListIter it = places.first(); !it.atEnd(); it.next())
        if (const auto* place = dynamic_cast<const ZxPlaceData*>(it.item()))
            into.push_back(std::make_unique<ZxPlaceData>(*place));
}

} // namespace

void CPlacesModel::ClearPaged()
{
    pagedPlaces.clear();
    if (favorites) {
        for (const auto& entry : favorites->Entries()) {
            entry->memberCount = 0;
            entry->audienceCount = 0;
            entry->capacity = 1;
        }
    }
    // Drops only the pointers; the entries themselves stay in the favourites.
    newFavorites.clear();
    pageStart = pageTotal = memberTotal = audienceTotal = 0;
    hasPrev = hasNext = false;
}

void CPlacesModel::SetPaged(uint32_t start, uint32_t /*unused*/, bool /*paged*/, const TmblList& places,
                            uint32_t total, uint32_t people1, uint32_t people2)
{
    // Must come before the counts are updated: it zeroes every favourite, so one missing from this
    // answer does not keep an old count.
    ClearPaged();
    pageStart = start;
    pageTotal = total;
    memberTotal = people1;
    audienceTotal = people2;
    CopyPlaces(places, pagedPlaces);
    if (favorites)
        for (const auto& place : pagedPlaces)
            favorites->UpdateCounts(*place);
    hasPrev = pageStart != 0;
    // A total of 0 offers no Next: "total - 1" would wrap and offer a page that is not there.
    hasNext = pageTotal != 0 && pageStart + kPageSize < pageTotal - 1;
}

void CPlacesModel::SetOther(uint32_t /*start*/, uint32_t /*unused*/, bool /*paged*/, const TmblList& places,
                            uint32_t /*total*/, uint32_t /*people1*/, uint32_t /*people2*/)
{
    ClearOther();
    CopyPlaces(places, otherPlaces);
}

// Returns null without favourites or when they yield no entry; otherwise the entry is also noted
// as new until the next ClearPaged.
CPlaceEntry* CPlacesModel::AddFavorite(const ZxPlaceData& place)
{
    CPlaceEntry* entry = favorites ? favorites->AddDescription(place) : nullptr;
    if (entry)
        newFavorites.push_back(entry);
    return entry;
}
