/*
 * Checks device-independent bitmaps and works out how many bytes their header, colour table and
 * pixels take. ReadDibLayout judges the header fields alone; its callers then compare the computed
 * sizes with the bytes they really have. IsPackedDib does so for pixels right behind the colour
 * table, PackedDibFromBmpFile for pixels at the offset a BMP file names. LoadBitmapBits applies
 * the first check to a module's RT_BITMAP resource before handing out its bytes.
 */
#include "platform/resources/BitmapResource.h"

#include "platform/base/ByteReader.h"
#include "platform/base/DibRow.h"
#include "platform/resources/ModuleRegistry.h"

namespace win {

namespace res {

namespace {

constexpr DWORD kBiRgb = 0, kBiRle8 = 1, kBiRle4 = 2, kBiBitfields = 3;
// Larger pictures are not ours; the bound also keeps every size computation far from overflow.
constexpr LONG kMaxSide = 16384;

std::optional<DibLayout> Fail(std::string* error, const char* text)
{
    if (error)
        *error = text;
    return std::nullopt;
}

} // namespace

std::optional<DibLayout> ReadDibLayout(std::span<const BYTE> dib, bool withMask, std::string* error)
{
    ByteReader in(dib);
    DibLayout l;
    l.headerSize = in.u32();
    l.width = LONG(in.u32());
    l.height = LONG(in.u32());
    WORD planes = in.u16();
    l.bitCount = in.u16();
    l.compression = in.u32();
    DWORD sizeImage = in.u32();
    in.skip(8); // horizontal and vertical resolution
    DWORD clrUsed = in.u32();
    if (!in.ok())
        return Fail(error, "bitmap header is cut short");
    if (l.headerSize < 40 || l.headerSize > dib.size())
        return Fail(error, "bitmap header is not a 40-byte (or longer) info header");
    if (planes != 1)
        return Fail(error, "bitmap has more than one plane");
    if (!IsDibBitCount(l.bitCount))
        return Fail(error, "bitmap has an unsupported bit count");
    if (l.width <= 0 || l.width > kMaxSide || l.height == 0 || l.height < -kMaxSide || l.height > kMaxSide)
        return Fail(error, "bitmap size is out of range");
    // The range check above must come first: it bounds the height at -16384, so the negation can't
    // overflow.
    LONG rows = l.height < 0 ? -l.height : l.height;
    // A masked image stores picture and mask as one bottom-up height, so a 32-row icon says 64; an
    // odd or negative height can't be split that way.
    if (withMask && (l.height < 0 || rows % 2 != 0))
        return Fail(error, "icon image height is not twice the picture's");

    size_t colors = 0;
    // Up to 8 bits per pixel, a zero count means a full table: 8 bits give 256 entries, 1024
    // bytes. Above that the table is optional and zero means none.
    if (l.bitCount <= 8) {
        size_t most = size_t(1) << l.bitCount;
        if (clrUsed > most)
            return Fail(error, "bitmap colour table is larger than its bit count allows");
        colors = clrUsed ? clrUsed : most;
    } else if (clrUsed > 256) {
        return Fail(error, "bitmap colour table is too large");
    } else {
        colors = clrUsed;
    }
    l.colorTableSize = colors * 4;

    switch (l.compression) {
    case kBiRgb:
        break;
    case kBiRle8:
    case kBiRle4:
        // Run-length data must be bottom-up, and its length can't be computed from width and
        // height, so the header has to state it.
        if (withMask || l.height < 0 || l.bitCount != (l.compression == kBiRle8 ? 8 : 4))
            return Fail(error, "bitmap compression does not fit its bit count");
        if (sizeImage == 0)
            return Fail(error, "compressed bitmap does not give its size");
        l.bitsSize = sizeImage;
        break;
    case kBiBitfields:
        if (withMask || (l.bitCount != 16 && l.bitCount != 32))
            return Fail(error, "bitmap bit fields do not fit its bit count");
        // Behind a 40-byte header the three colour masks follow as separate DWORDs, 12 bytes in
        // all; longer headers have the masks inside, already counted in headerSize.
        if (l.headerSize == 40)
            l.colorTableSize += 12;
        break;
    default:
        return Fail(error, "bitmap compression is not supported");
    }
    if (l.compression == kBiRgb || l.compression == kBiBitfields) {
        // Colour rows and 1-bit mask rows are padded separately, so their strides are added. With
        // DWORD-aligned rows, a 32 by 32 icon of 4 bits takes (16 + 4) * 32 = 640 bytes.
        if (withMask)
            l.bitsSize = (DibStride(l.width, l.bitCount) + DibStride(l.width, 1)) * size_t(rows / 2);
        else
            l.bitsSize = DibStride(l.width, l.bitCount) * size_t(rows);
    }
    return l;
}

bool IsPackedDib(std::span<const BYTE> dib, bool withMask)
{
    auto l = ReadDibLayout(dib, withMask);
    if (!l)
        return false;
    size_t before = l->headerSize + l->colorTableSize;
    // The first comparison keeps the subtraction from wrapping below zero. Bytes left over after
    // the pixels are accepted.
    return before <= dib.size() && l->bitsSize <= dib.size() - before;
}

std::optional<std::vector<BYTE>> PackedDibFromBmpFile(std::span<const BYTE> file, std::string& error)
{
    if (file.size() < 14 || file[0] != 'B' || file[1] != 'M') {
        error = "not a BMP file";
        return std::nullopt;
    }
    ByteReader in(file.subspan(10, 4));
    size_t offBits = in.u32();
    auto info = file.subspan(14);
    auto l = ReadDibLayout(info, false, &error);
    if (!l)
        return std::nullopt;
    size_t before = l->headerSize + l->colorTableSize;
    if (before > info.size()) {
        error = "bitmap colour table is cut short";
        return std::nullopt;
    }
    // The pixels may start later than the colour table ends, but not earlier. For a 24-bit picture
    // of 2 by 2 without a table, offBits must be at least 14 + 40 = 54, and 16 bytes must follow
    // it.
    if (offBits < 14 + before || offBits > file.size() || l->bitsSize > file.size() - offBits) {
        error = "bitmap bits lie outside the file";
        return std::nullopt;
    }
    // Header and table are copied first and the pixels joined on, which drops the file header and
    // any gap between them.
    std::vector<BYTE> out(info.begin(), info.begin() + before);
    out.insert(out.end(), file.begin() + offBits, file.begin() + offBits + l->bitsSize);
    return out;
}

} // namespace res

std::span<const BYTE> LoadBitmapBits(HMODULE module, ResourceId name)
{
    auto bytes = res::FindBytes(module, name, RT_BITMAP);
    if (!bytes)
        return {};
    if (!res::IsPackedDib(*bytes)) {
        SetLastError(ERROR_INVALID_DATA);
        return {};
    }
    return *bytes;
}

} // namespace win
