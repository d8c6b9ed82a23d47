#pragma once
// The places manager (CPlacesManager) as the place hands it the server's places answers and the
// application asks whether it is open.

#include <cstdint>

class TmblList;

class IPlacesUi
{
public:
    virtual ~IPlacesUi() = default;

    virtual bool PlacesManagerExists() = 0;
    virtual void ShowPlacesList(uint32_t start, uint32_t unused, bool paged, const TmblList& places,
                                uint32_t total, uint32_t people1, uint32_t people2) = 0;
};
