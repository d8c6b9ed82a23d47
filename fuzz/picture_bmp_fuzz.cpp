// BMP reading: any bytes as a BMP file and as a bitmap resource are read without reading out of
// bounds; a picture read is a well-formed packed bitmap within the limits, and its BMP file
// reads back to the same block.

#include "picture/CDib.h"
#include "picture/PackedDib.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

using win::BYTE;

namespace {

void CheckBlock(const DibInfo& info, const std::vector<BYTE>& block)
{
    if (block.size() != dib::PackedSize(info.header) || block.size() > dib::kMaxPackedSize)
        __builtin_trap();
    if (std::memcmp(block.data(), &info.header, 40) != 0 || info.header.biHeight <= 0)
        __builtin_trap();
    DibInfo again;
    if (dib::TakeBlockHeader(block, again) != 0)
        __builtin_trap();
    std::vector<BYTE> reread;
    if (dib::ReadBmpFile(dib::BmpFileBytes(block), again, reread) != 0 || reread != block)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<BYTE> bytes(data, data + size);
    DibInfo info;
    std::vector<BYTE> block;
    if (dib::ReadBmpFile(bytes, info, block) == 0)
        CheckBlock(info, block);
    block.clear();
    if (dib::ReadPackedDib(bytes, info, block) == 0)
        CheckBlock(info, block);

    CDib picture;
    if (picture.LoadFromMemory(bytes) != !picture.IsEmpty())
        __builtin_trap();
    if (!picture.IsEmpty() && (picture.GetWidth() <= 0 || picture.GetHeight() <= 0))
        __builtin_trap();
    return 0;
}
