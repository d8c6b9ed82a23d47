#pragma once
// Helpers for the resource tests: a private temporary folder, little-endian byte building, and
// the smallest BMP, DIB, icon and cursor files the compiler accepts.

#include "platform/resources/ResourceScript.h"
#include "platform/resources/Resources.h"
#include "testing/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace restest {

using Bytes = std::vector<uint8_t>;

struct LE
{
    Bytes b;
    LE& u8(uint8_t v)
    {
        b.push_back(v);
        return *this;
    }
    LE& u16(uint16_t v) { return u8(uint8_t(v)).u8(uint8_t(v >> 8)); }
    LE& u32(uint32_t v) { return u16(uint16_t(v)).u16(uint16_t(v >> 16)); }
    LE& str(std::string_view s)
    {
        u16(uint16_t(s.size()));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    LE& raw(const Bytes& more)
    {
        b.insert(b.end(), more.begin(), more.end());
        return *this;
    }
    LE& zeros(size_t n)
    {
        b.insert(b.end(), n, 0);
        return *this;
    }
};

using win::test::TempFolder;

inline size_t Stride(int width, int bits)
{
    return ((size_t(width) * bits + 31) / 32) * 4;
}

// A packed DIB: 40-byte header, colour table, bits filled with a pattern. withMask makes an
// icon image (twice the height: colour rows, then 1-bit mask rows).
inline Bytes Dib(int width, int height, int bits, uint32_t clrUsed = 0, bool withMask = false)
{
    int rows = height < 0 ? -height : height;
    LE d;
    d.u32(40).u32(uint32_t(width)).u32(uint32_t(withMask ? 2 * height : height)).u16(1).u16(uint16_t(bits));
    d.u32(0).u32(0).u32(2835).u32(2835).u32(clrUsed).u32(0);
    size_t colors = bits <= 8 ? (clrUsed ? clrUsed : size_t(1) << bits) : clrUsed;
    for (size_t i = 0; i < colors; ++i)
        d.u32(uint32_t(0x00102030 + i));
    size_t size = Stride(width, bits) * size_t(rows) + (withMask ? Stride(width, 1) * size_t(rows) : 0);
    for (size_t i = 0; i < size; ++i)
        d.u8(uint8_t(i * 7 + 1));
    return d.b;
}

// A BMP file around a DIB whose colour table takes tableBytes; gap bytes of filler lie between
// the table and the bits, as some writers leave them.
inline Bytes BmpFile(const Bytes& dib, size_t tableBytes, size_t gap = 0)
{
    size_t before = 40 + tableBytes;
    LE f;
    f.u8('B').u8('M').u32(uint32_t(14 + dib.size() + gap)).u16(0).u16(0).u32(uint32_t(14 + before + gap));
    f.b.insert(f.b.end(), dib.begin(), dib.begin() + long(before));
    f.b.insert(f.b.end(), gap, 0xEE);
    f.b.insert(f.b.end(), dib.begin() + long(before), dib.end());
    return f.b;
}

struct FileImage
{
    Bytes bits;
    uint16_t hotX = 0, hotY = 0;
};

// An .ico (cursor false) or .cur file holding the images.
inline Bytes IconFile(const std::vector<FileImage>& images, bool cursor)
{
    LE f;
    f.u16(0).u16(cursor ? 2 : 1).u16(uint16_t(images.size()));
    uint32_t offset = uint32_t(6 + 16 * images.size());
    for (const FileImage& i : images) {
        f.u8(0).u8(0).u8(0).u8(0).u16(cursor ? i.hotX : 1).u16(cursor ? i.hotY : 0);
        f.u32(uint32_t(i.bits.size())).u32(offset);
        offset += uint32_t(i.bits.size());
    }
    for (const FileImage& i : images)
        f.raw(i.bits);
    return f.b;
}

// The smallest PNG-looking image: signature and header chunk, enough for the compiler.
inline Bytes PngStub(uint32_t width, uint32_t height)
{
    Bytes p = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (uint32_t v : {width, height})
        for (int s = 24; s >= 0; s -= 8)
            p.push_back(uint8_t(v >> s));
    for (uint8_t v : {8, 6, 0, 0, 0, 0, 0, 0, 0})
        p.push_back(v);
    return p;
}

// Compiles a script written into the folder as "main.zxr" and loads the blob as a module.
struct Compiled
{
    win::res::CompileResult result;
    win::HMODULE module = nullptr;

    Compiled() = default;
    Compiled(const Compiled&) = delete;
    Compiled& operator=(const Compiled&) = delete;
    ~Compiled()
    {
        if (module)
            win::FreeLibrary(module);
    }
};

inline void CompileAndLoad(const TempFolder& folder, std::string_view script, Compiled& out)
{
    out.result = win::res::CompileScript(folder.write("main.zxr", script));
    for (const std::string& e : out.result.errors)
        ADD_FAILURE() << e;
    if (out.result.ok())
        out.module = win::detail::LoadModuleFromBlob(out.result.blob);
    ASSERT_NE(out.module, nullptr);
}

inline std::span<const uint8_t> Span(const Bytes& b)
{
    return std::span<const uint8_t>(b.data(), b.size());
}

} // namespace restest
