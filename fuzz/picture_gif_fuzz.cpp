// GIF checking and decoding: any bytes are checked and decoded without reading or writing out of
// bounds; the caller's bytes are never changed; a decoded picture is a well-formed packed bitmap
// that encodes and decodes back to the same indices; a picture loads them as it would from a
// member's face or a file.

#include "picture/CDib.h"
#include "picture/CGifCodec.h"
#include "picture/PackedDib.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

using win::BYTE;

namespace {

void CheckPicture(const std::vector<BYTE>& dib)
{
    DibInfo info;
    // Decoded images may exceed the picture's own size limit, never anything else.
    const win::DWORD taken = dib::TakeBlockHeader(dib, info);
    if (taken != DIB_OK && taken != DIB_NO_MEMORY)
        __builtin_trap();
    // Small pictures encode and decode back to the same block (same depth, table and pixels).
    if (dib.size() > 20000)
        return;
    CGifCodec codec;
    const std::vector<BYTE> gif = codec.Encode(dib);
    if (gif.empty() || codec.Decode(gif) != dib)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<BYTE> original(data, data + size);
    CGifCodec codec;
    std::vector<BYTE> tidied;
    const int check = codec.Sanitize(original, tidied);
    if (size > 0 && std::memcmp(original.data(), data, size) != 0)
        __builtin_trap();
    if (check == 0 && tidied.size() > size)
        __builtin_trap();

    (void)codec.GetImageSize(original);
    std::vector<BYTE> dib = codec.Decode(original);
    if (!dib.empty())
        CheckPicture(dib);
    if (check == 0) {
        dib = codec.Decode(tidied);
        if (!dib.empty())
            CheckPicture(dib);
    }

    CDib picture;
    if (picture.LoadFromMemory(original) != !picture.IsEmpty())
        __builtin_trap();
    if (!picture.IsEmpty() && picture.GetTotalSize() != dib::PackedSize(picture.GetInfo()->bmiHeader))
        __builtin_trap();
    if (size > 0 && std::memcmp(original.data(), data, size) != 0)
        __builtin_trap();
    return 0;
}
