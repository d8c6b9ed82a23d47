#pragma once
// The values a places list shows for a place, the same for a server's description and a favourite:
// the title shown, the people count and whether the place is full.

#include <cstdint>
#include <string>
#include <string_view>

class ZxPlaceData;

namespace PlaceValues {

// The title, or the address when the title is empty, without a leading "http://" (case aside).
std::string DisplayTitle(std::string_view title, std::string_view address);
// The member count, plus the audience in an auditorium.
uint32_t PeopleCount(const ZxPlaceData& place);
// Full by equality only: a count above the capacity is not full.
inline bool IsFull(uint32_t memberCount, uint32_t capacity)
{
    return memberCount == capacity;
}
bool IsAuditorium(const ZxPlaceData& place);

} // namespace PlaceValues
