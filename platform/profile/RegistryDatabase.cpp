/*
 * Keeps an in-memory store in step with its file by comparing file stamps. current() calls load()
 * when the stamp differs from the one taken at the last load or write. modify() does the same
 * under the folder lock, lets the callback edit the store in place, then replaces the file and
 * stamps it anew. Pointers to keys inside the store hold only until a call that reloads it or
 * rolls it back.
 */
#include "platform/profile/RegistryDatabase.h"

#include "platform/base/AtomicFile.h"
#include "platform/base/Trace.h"

#include <cerrno>
#include <cstring>

namespace win::profile {

namespace {

constexpr unsigned kFileMode = 0644;

} // namespace

RegistryDatabase::RegistryDatabase(std::string path) : m_path(std::move(path)) {}

void RegistryDatabase::load()
{
    // The stamp is taken before reading, so a write that lands in between is read next time.
    FileStamp stamp = StampOf(m_path);
    RegistryStore fresh;
    std::string bytes;
    if (files::ReadFile(m_path, bytes)) {
        RegistryStore::ReadResult result = RegistryStore::Read(bytes);
        if (result.store) {
            fresh = std::move(*result.store);
        } else {
            trace::Write("registry: " + m_path + ": damaged store file (" +
                         RegistryStore::ErrorName(result.error) + ", line " + std::to_string(result.line) +
                         "); starting with an empty store");
        }
    } else if (errno != ENOENT) {
        trace::Write("registry: " + m_path + ": cannot read (" + std::strerror(errno) +
                     "); starting with an empty store");
    }
    // Must come before the move below, while m_store still holds the ids that open handles know.
    if (m_loaded)
        fresh.adoptIds(m_store);
    m_store = std::move(fresh);
    m_stamp = stamp;
    m_loaded = true;
}

RegistryStore& RegistryDatabase::current()
{
    if (!m_loaded || !(StampOf(m_path) == m_stamp))
        load();
    return m_store;
}

DWORD RegistryDatabase::modify(const std::function<Change(RegistryStore&)>& change)
{
    // Taken before the re-read, so that another holder of this lock cannot write between it and
    // the replacement and lose that write.
    files::FolderLock lock(m_path);
    current();
    RegistryStore before = m_store;
    Change result = change(m_store);
    if (result.error != ERROR_SUCCESS) {
        m_store = std::move(before);
        return result.error;
    }
    if (!result.changed)
        return ERROR_SUCCESS;
    std::string bytes = m_store.Write();
    // A store the reader would refuse is never written: it would read back empty.
    if (bytes.size() > RegistryStore::kMaxFileSize ||
        !files::ReplaceFile(m_path, bytes, ModeOr(m_path, kFileMode), false)) {
        m_store = std::move(before);
        return ERROR_CANTWRITE;
    }
    // Without the new stamp our own write would look like a foreign one and cause a reload.
    m_stamp = StampOf(m_path);
    return ERROR_SUCCESS;
}

DWORD RegistryDatabase::flush()
{
    if (!StampOf(m_path).exists)
        return ERROR_SUCCESS;
    return files::SyncFile(m_path) ? ERROR_SUCCESS : ERROR_CANTWRITE;
}

} // namespace win::profile
