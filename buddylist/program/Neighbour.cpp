/*
 * Turns neighbour values into names and back through one table, and writes a trace line the first
 * time an operation of a missing neighbour is called. NotBuiltYet takes its name from
 * NeighbourName and remembers what it has told for the life of the process.
 */
#include "buddylist/program/Neighbour.h"

#include "platform/base/Trace.h"

#include <mutex>
#include <set>
#include <string>
#include <utility>

namespace {

// Sized by its entries, so that an enumerator's removal leaves no empty entry behind.
constexpr std::pair<Neighbour, const char*> kNeighbourNames[]{
    {Neighbour::MemberCommands, "MemberCommands"},
};

} // namespace

const char* NeighbourName(Neighbour neighbour)
{
    for (const auto& [value, name] : kNeighbourNames)
        if (value == neighbour)
            return name;
    // A value without a table entry still gives a printable name, so callers can append the result
    // unchecked.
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
    static std::mutex lock;
    // Holds its own copy of the operation text, so equal texts at different addresses count as one
    // pair.
    static std::set<std::pair<Neighbour, std::string>> told;
    {
        std::lock_guard<std::mutex> guard(lock);
        // insert reports false for a pair already held. The guard's block ends before the trace is
        // written, so the lock is not held during output.
        if (!told.insert({neighbour, operation}).second)
            return;
    }
    win::trace::Write(std::string("kesto: ") + NeighbourName(neighbour) + " not built yet (" + operation + ")");
}
