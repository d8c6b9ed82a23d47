// The transcript's binary file with any bytes: a file read is written back to the very same
// bytes, so every length was checked against the file and nothing was read past its end.
#include "buddylist/messages/TranscriptBinaryFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto messages = ReadTranscriptBinary(std::span<const win::BYTE>(data, size));
    if (!messages || size == 0)
        return 0;
    const std::string again = TranscriptBinaryBytes(*messages);
    if (again.size() != size || again.compare(0, size, reinterpret_cast<const char*>(data), size) != 0)
        __builtin_trap();
    return 0;
}
