/*
 * Holds the process's table from CLSID to factory function behind one mutex, with at most one
 * entry per CLSID.
 */
#include "platform/com/BuiltInClasses.h"

#include "platform/com/ClassFactory.h"

#include <mutex>
#include <vector>

namespace win::com {

namespace {

struct BuiltInEntry
{
    CLSID clsid;
    BuiltInFactory factory;
};

struct BuiltInTable
{
    std::mutex mutex;
    std::vector<BuiltInEntry> entries;
};

// Built on first use, so calls from other files' static initialisers find it ready.
BuiltInTable& BuiltIns()
{
    static BuiltInTable table;
    return table;
}

} // namespace

void SetBuiltInClass(REFCLSID clsid, BuiltInFactory factory)
{
    BuiltInTable& table = BuiltIns();
    std::lock_guard lock(table.mutex);
    std::erase_if(table.entries, [&](const BuiltInEntry& e) { return e.clsid == clsid; });
    if (factory)
        table.entries.push_back({clsid, factory});
}

BuiltInFactory FindBuiltInClass(REFCLSID clsid)
{
    BuiltInTable& table = BuiltIns();
    // Held for the search only: the caller runs the factory after the lock is released.
    std::lock_guard lock(table.mutex);
    for (const BuiltInEntry& e : table.entries) {
        if (e.clsid == clsid)
            return e.factory;
    }
    return nullptr;
}

} // namespace win::com
