#pragma once
// A file that arrives from another member, written where the member chose to save it without
// ever writing through what is there: the bytes go to a temporary file beside the target (made
// exclusively, never through a link, mode 0600), which replaces the target only once it is
// complete. Until then the target is untouched; a transfer that fails leaves nothing behind.

#include <span>
#include <string>

namespace win::files {

// The mode a received file gets at path: 0600, or narrower when the file there now is narrower
// (a file the member kept private never becomes readable by others by being overwritten).
unsigned ReceivedFileMode(const std::string& path);

class ReceivingFile
{
public:
    ReceivingFile() = default;
    // A file neither committed nor discarded is discarded.
    ~ReceivingFile();
    ReceivingFile(const ReceivingFile&) = delete;
    ReceivingFile& operator=(const ReceivingFile&) = delete;

    // Makes the temporary file for target; false (errno set) when it cannot be made.
    bool Open(const std::string& target);
    bool IsOpen() const { return m_fd >= 0; }
    // Appends bytes; false (errno set) when they could not all be written.
    bool Write(std::span<const unsigned char> bytes);
    // The whole file has arrived: gives it the target's mode and renames it over the target.
    // False (errno set, the temporary file removed, the target untouched) when any step failed.
    bool Commit();
    // Removes the temporary file; the target stays as it was.
    void Discard();

private:
    int m_fd = -1;
    bool m_failed = false;
    std::string m_target;
    std::string m_temp;
};

} // namespace win::files
