#pragma once
// The stand-ins of the program say what is missing: the first call of each operation of a
// neighbour that is not built yet goes to the trace (ZX_TRACE), so a run shows what it passed
// through without repeating itself. A neighbour is named by its enumerator, and the enumeration
// lists only neighbours not built yet: the work that builds one deletes its enumerator, and the
// compiler then lists every stand-in call left for it.

#include <optional>
#include <string_view>

enum class Neighbour
{
    InPlaceTransfer,      // the in-place transfer and its dialogs
};

// The enumerator's name as the trace writes it ("InPlaceTransfer").
const char* NeighbourName(Neighbour neighbour);
// The enumerator of that name; none for a name the enumeration does not hold.
std::optional<Neighbour> NeighbourNamed(std::string_view name);

// Traces "kivrooms: <neighbour> not built yet (<operation>)" the first time of each pair.
void NotBuiltYet(Neighbour neighbour, const char* operation);
