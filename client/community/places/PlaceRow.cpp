/*
 * Answers each question about a row from the server's place when there is one and from the
 * favourite otherwise, so one of the two pointers must be set before a call.
 */
#include "client/community/places/PlaceRow.h"

#include "client/community/places/CPlaceEntry.h"
#include "client/community/places/PlaceValues.h"
#include "lib/zx/place/ZxElementData.h"

const std::string& PlaceRow::Address() const
{
    return place ? place->name() : favourite->address;
}

std::string PlaceRow::DisplayTitle() const
{
    return place ? PlaceValues::DisplayTitle(place->placeName(), place->name())
                 : PlaceValues::DisplayTitle(favourite->title, favourite->address);
}

uint32_t PlaceRow::PeopleCount() const
{
    return place ? PlaceValues::PeopleCount(*place) : favourite->memberCount;
}

bool PlaceRow::IsFull() const
{
    return place ? PlaceValues::IsFull(place->memberCount(), place->capacity())
                 : PlaceValues::IsFull(favourite->memberCount, favourite->capacity);
}

std::string PlaceRow::PlaceCell() const
{
    // A place titled "Lobby" with replica number 3 reads "Lobby 3"; a favourite never gets a
    // number.
    std::string cell = DisplayTitle();
    if (place && place->replicaNumber() >= 2)
        cell += " " + std::to_string(place->replicaNumber());
    return cell;
}
