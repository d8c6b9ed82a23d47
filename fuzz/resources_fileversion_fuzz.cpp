// Arbitrary bytes as a program file on disk: the version block reader finds the resource section
// through the section headers and reads only inside the file, whatever the offsets and sizes say.
// What it answers is the same on a second reading.

#include "platform/resources/FileVersion.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // One file in memory for the whole run, named through /proc as a path.
    static const int fd = [] {
        int made = memfd_create("fileversion", MFD_CLOEXEC);
        if (made < 0)
            std::abort();
        return made;
    }();
    static const std::string path = "/proc/self/fd/" + std::to_string(fd);
    if (ftruncate(fd, 0) != 0 || (size && pwrite(fd, data, size, 0) != ssize_t(size)))
        std::abort();
    win::res::FileVersionError first, second;
    auto info = win::res::ReadFileVersion(path, &first);
    auto again = win::res::ReadFileVersion(path, &second);
    if (first != second || info.has_value() != (first == win::res::FileVersionError::None) || info != again)
        __builtin_trap();
    return 0;
}
