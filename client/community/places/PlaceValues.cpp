/*
 * Turns the raw fields of a place into display values, so that server places and favourites follow
 * the same rules.
 */
#include "client/community/places/PlaceValues.h"

#include "lib/zx/place/ZxElementData.h"
#include "lib/zx/place/ZxTypeWords.h"
#include "platform/base/StrCase.h"

namespace PlaceValues {

namespace {
constexpr std::string_view kHttpPrefix = "http://";
}

std::string DisplayTitle(std::string_view title, std::string_view address)
{
    std::string_view shown = title.empty() ? address : title;
    // The prefix is taken off a title as well as an address, and only once.
    if (shown.size() >= kHttpPrefix.size() && win::EqualsNoCase(shown.substr(0, kHttpPrefix.size()), kHttpPrefix))
        shown.remove_prefix(kHttpPrefix.size());
    return std::string(shown);
}

bool IsAuditorium(const ZxPlaceData& place)
{
    // The type word also carries flag bits, so its base type is compared.
    return basePlaceType(place.type()) == kZxAuditoriumType;
}

uint32_t PeopleCount(const ZxPlaceData& place)
{
    return place.memberCount() + (IsAuditorium(place) ? place.audienceCount() : 0);
}

} // namespace PlaceValues
