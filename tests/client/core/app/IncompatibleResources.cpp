// A resource library of another version: its compatibility check refuses every client.

#include <cstdint>

extern "C" __attribute__((visibility("default"))) int32_t CheckVersion(int32_t, int32_t, int32_t)
{
    return 0;
}
