// Any bytes read as a places answer's descriptions by the library's reader, handed to the places
// store as a paged and as another answer, made favourites, and listed in all four kinds: every
// row's values, its order against the others, Find Next and the strip's texts.
#include "client/community/places/CPlacesHistory.h"
#include "client/community/places/CPlacesModel.h"
#include "client/community/places/PlacesKinds.h"
#include "lib/tmbl/TmblList.h"
#include "lib/tmbl/TmblNdrStream.h"
#include "lib/zx/place/ZxElementData.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 12)
        return 0;
    // The answer's start, total and people counts come first, then the descriptions.
    TmblNdrStream stream(uint32_t(size), data);
    uint32_t start = 0, total = 0, people = 0;
    if (!stream.readU32(start) || !stream.readU32(total) || !stream.readU32(people))
        return 0;
    TmblList places(0);
    for (int i = 0; i < 300; ++i) {
        uint32_t ok = 0;
        auto* place = new ZxPlaceData(stream, ok);
        if (!ok) {
            delete place;
            break;
        }
        places.append(place);
    }
    // A folder that is not there: nothing is read or written.
    std::string setting = "/nonexistent-places-folder/rarozed.txt";
    CPlacesHistory favourites(setting, setting, {});
    CPlacesModel model(&favourites);
    model.SetOther(start, 0, false, places, total, people, people);
    model.SetPaged(start, 0, true, places, total, people, ~people);
    for (const auto& place : model.otherPlaces)
        model.AddFavorite(*place);
    model.SetPaged(start, 0, true, places, total, people, people);
    const PlacesKinds::StripStrings strings{"previous", "viewing %d", "viewing %d - %d", "next"};
    for (int kind = 0; kind < kPlacesKinds; ++kind) {
        const std::vector<PlaceRow> rows = PlacesKinds::Rows(PlacesKind(kind), model, "Auditorium Closed");
        std::vector<std::string> titles;
        for (const PlaceRow& row : rows) {
            if (row.Address().empty())
                __builtin_trap();
            titles.push_back(row.PlaceCell());
            (void)row.PeopleCount();
            (void)row.IsFull();
            for (const PlaceRow& other : rows)
                if ((PlacesKinds::Compare(PlacesKinds::kCountColumn, row, other) < 0) !=
                    (PlacesKinds::Compare(PlacesKinds::kCountColumn, other, row) > 0))
                    __builtin_trap();
        }
        const std::optional<int> found = PlacesKinds::FindNext(titles, int(start % 7) - 1, start & 1, "a");
        if (found && (*found < 0 || size_t(*found) >= titles.size()))
            __builtin_trap();
        (void)PlacesKinds::Strip(PlacesKind(kind), model, int(rows.size()), strings);
    }
    return 0;
}
