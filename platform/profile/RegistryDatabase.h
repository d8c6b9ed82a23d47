#pragma once
// A registry store kept in a file: read at first use, re-read whenever the file changed on disk
// (another program wrote it), rewritten whole after each change under the folder lock. Several
// databases (in one process or in several) may share one file and see each other's writes.
// Not thread-safe: the caller serialises access.

#include "platform/base/WinTypes.h"
#include "platform/profile/ProfileFiles.h"
#include "platform/profile/RegistryStore.h"

#include <functional>
#include <string>

namespace win::profile {

class RegistryDatabase
{
public:
    explicit RegistryDatabase(std::string path);

    const std::string& path() const { return m_path; }

    // The store as the file holds it now. A missing file gives a new store; a damaged or
    // unreadable one gives a new store and a trace line (the next change replaces the file).
    RegistryStore& current();

    struct Change
    {
        DWORD error = ERROR_SUCCESS;
        bool changed = false; // false: nothing to write
    };

    // Runs change on the up-to-date store under the folder lock and rewrites the file when it
    // changed something. A change that fails, or a write that fails, leaves the store as it was.
    DWORD modify(const std::function<Change(RegistryStore&)>& change);

    // Syncs the file to disk.
    DWORD flush();

private:
    void load();

    std::string m_path;
    RegistryStore m_store;
    FileStamp m_stamp;
    bool m_loaded = false;
};

} // namespace win::profile
