// Registry store file reader: any bytes either read or fail cleanly, and a store that was read
// writes a file that reads back to the same bytes.

#include "platform/profile/RegistryStore.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using win::profile::RegistryStore;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    RegistryStore::ReadResult result = RegistryStore::Read(bytes);
    if (!result.store) {
        if (result.error == RegistryStore::ReadError::None)
            __builtin_trap();
        return 0;
    }
    const std::string written = result.store->Write();
    RegistryStore::ReadResult again = RegistryStore::Read(written);
    if (!again.store || again.store->Write() != written)
        __builtin_trap();
    return 0;
}
