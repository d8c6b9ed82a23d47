/*
 * Writes a trace line the first time a given neighbour and operation are reported, and converts
 * neighbours to and from their names through one table. The set of lines already written is shared
 * by the whole process and guarded by a mutex.
 */
#include "client/app/standins/NotBuiltYet.h"

#include "platform/base/Trace.h"

#include <mutex>
#include <set>
#include <string>
#include <utility>

namespace {

// Sized by its entries, so that an enumerator's removal leaves no empty entry behind.
constexpr std::pair<Neighbour, const char*> kNeighbourNames[]{
    {Neighbour::InPlaceTransfer, "InPlaceTransfer"},
};

} // namespace

const char* NeighbourName(Neighbour neighbour)
{
    for (const auto& [value, name] : kNeighbourNames)
        if (value == neighbour)
            return name;
    // Reached for a value without a table entry, so the result is never null and can be joined
    // into a string.
    return "?";
}

std::optional<Neighbour> NeighbourNamed(std::string_view name)
{
    for (const auto& [value, known] : kNeighbourNames)
        if (name == known)
            return value;
    return std::nullopt;
}

void NotBuiltYet(Neighbour neighbour, const char* operation)
{
    static std::mutex mutex;
    // The finished line is the key: "kivrooms: InPlaceTransfer not built yet (OnOffer)" is written
    // once, while the same neighbour with "OnWhisperData" is a new entry.
    static std::set<std::string> told;
    const std::string line =
        std::string("kivrooms: ") + NeighbourName(neighbour) + " not built yet (" + operation + ")";
    {
        // The lock covers only the lookup and insertion; it is released before the trace is
        // written.
        std::lock_guard lock(mutex);
        if (!told.insert(line).second)
            return;
    }
    win::trace::Write(line);
}
