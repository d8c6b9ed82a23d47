#pragma once
// Files the user keeps are rewritten whole: a temporary file in the same folder (created
// exclusively, mode 0600 until it is complete), then renamed over the old one, so a crash never
// leaves half a file. FolderLock serialises read-modify-write cycles between programs.

#include <functional>
#include <string>
#include <string_view>

namespace win::files {

// Exclusive advisory lock (flock) on the folder that holds path, for the object's lifetime.
class FolderLock
{
public:
    explicit FolderLock(const std::string& path);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int m_fd = -1;
};

// Reads the whole file; false (errno set) when it cannot be read.
bool ReadFile(const std::string& path, std::string& out);

// Replaces path with bytes (mode applied before the rename; fsync'd when sync is set). On
// failure the old file is left untouched, the temporary file is removed, errno is set and false
// returned. The caller holds the FolderLock when it read the old contents first.
bool ReplaceFile(const std::string& path, std::string_view bytes, unsigned mode = 0644, bool sync = false);

// Flushes a file's data to disk.
bool SyncFile(const std::string& path);

// Test hook: when set and it answers true for a path, ReplaceFile fails after writing the
// temporary file and before the rename (errno EIO), as a full disk would.
void SetReplaceFailureHook(std::function<bool(const std::string& path)> hook);

} // namespace win::files
