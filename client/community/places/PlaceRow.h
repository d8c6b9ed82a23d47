#pragma once
// One row of a places list: a server's place description (Cool Places, All Places, Special
// Events) or a favourite (Places), with the values the list shows, sorts, searches and opens.

#include <cstdint>
#include <string>

class CPlaceEntry;
class ZxPlaceData;

struct PlaceRow
{
    const ZxPlaceData* place = nullptr;
    CPlaceEntry* favourite = nullptr;

    const std::string& Address() const;
    std::string DisplayTitle() const;
    // The people count; the list leaves it blank when 0.
    uint32_t PeopleCount() const;
    bool IsFull() const;
    // The title cell: the display title, and a place's replica number from 2 on.
    std::string PlaceCell() const;
};
