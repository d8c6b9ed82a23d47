#pragma once
// The four kinds of places list: which rows each lists from the model, in what order rows sort,
// how Find Next moves through them and what the strip under the list says.

#include "client/community/places/PlaceRow.h"

#include <optional>
#include <string>
#include <vector>

class CPlacesModel;

enum class PlacesKind
{
    Cool = 0,     // "Cool Places ": the other answer's places with both cool bits
    All = 1,      // " All Places ": the paged answer's places with people in them
    Events = 2,   // " Special Events ": the other answer's auditoria
    Favourites = 3, // "Places": the member's favourites
};

constexpr int kPlacesKinds = 4;

namespace PlacesKinds {

// The rows of the kind in the source's order: empty addresses and titles holding "Auditorium
// Closed" (closedMark) are left out in every kind.
std::vector<PlaceRow> Rows(PlacesKind kind, const CPlacesModel& model, const std::string& closedMark);
bool Lists(PlacesKind kind, const PlaceRow& row, const std::string& closedMark);

// Column ids of the list.
constexpr int kCountColumn = 0;
constexpr int kPlaceColumn = 2;
// Negative, 0 or positive as a sorts before, with or after b on the column: the count column
// puts most people first and then sorts by title, the place column by title (case aside).
int Compare(int column, const PlaceRow& a, const PlaceRow& b);

// The row Find Next selects: the rows' titles visited circularly from the one after the selected
// row (row 0 when none), the selected row last; none without a match.
std::optional<int> FindNext(const std::vector<std::string>& titles, int selected, bool matchCase, std::string text);

// The strip's texts: "previous" and "next" only when they exist (All Places), and the centred
// "viewing" text from the row count.
struct StripTexts
{
    std::string previous;
    std::string viewing;
    std::string next;
};
struct StripStrings
{
    std::string previous;   // 479
    std::string viewingOne; // 480, "%d"
    std::string viewingRange; // 481, "%d - %d"
    std::string next;       // 482
};
StripTexts Strip(PlacesKind kind, const CPlacesModel& model, int rows, const StripStrings& strings);

} // namespace PlacesKinds
