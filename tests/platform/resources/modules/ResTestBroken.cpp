// A library whose resource blob is damaged (its size field is wrong): loading it must fail.

#include <cstddef>

namespace {
const unsigned char kBlob[16] = {'Z', 'X', 'R', 'S', 1, 0, 0, 0, 0, 0, 0, 0, 99, 0, 0, 0};
}

extern "C" __attribute__((visibility("default"))) const unsigned char* ZxResourceBlob(size_t* size)
{
    *size = sizeof kBlob;
    return kBlob;
}
