#pragma once
// kesto's stand-ins say what is missing: the first call of each operation of a neighbour that is
// not built yet goes to the trace (ZX_TRACE). The enumeration lists only kesto's neighbours not
// built yet: the work that builds one deletes its enumerator, and the compiler then lists every
// stand-in call left for it.

#include <optional>
#include <string_view>

enum class Neighbour
{
    MemberCommands,   // the frame's commands on one member: conference, profile, room, information
};

// The enumerator's name as the trace writes it ("Messenger").
const char* NeighbourName(Neighbour neighbour);
std::optional<Neighbour> NeighbourNamed(std::string_view name);

// Traces "kesto: <neighbour> not built yet (<operation>)" the first time of each pair.
void NotBuiltYet(Neighbour neighbour, const char* operation);
