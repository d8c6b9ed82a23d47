/*
 * Reads and writes icon and cursor groups and checks the images they name. The same code serves
 * both kinds, with a cursor flag choosing the type numbers and the handling of the hot spot.
 * ReadIconFile splits an .ico or .cur file into images, EncodeIconGroup and DecodeIconGroup
 * convert the directory resource, and LoadGroup joins a module's directory with its separate image
 * resources. File images and module images both pass through ReadIconImageInfo, which accepts PNG
 * or a packed DIB with mask.
 */
#include "platform/resources/IconResource.h"

#include "platform/base/ByteReader.h"
#include "platform/resources/BitmapResource.h"
#include "platform/resources/ByteWriter.h"
#include "platform/resources/ModuleRegistry.h"

#include <cstring>

namespace win {

namespace res {

namespace {

constexpr BYTE kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
// Four 16-bit fields and the 32-bit size.
constexpr size_t kGroupEntrySize = 12;

bool IsPng(std::span<const BYTE> image)
{
    return image.size() >= 8 && std::memcmp(image.data(), kPngSignature, 8) == 0;
}

bool FailIcon(std::string* error, const char* text)
{
    if (error)
        *error = text;
    return false;
}

// All or nothing: one missing or damaged image fails the whole group, so a caller doesn't get a
// partial list.
std::optional<IconGroup> LoadGroup(HMODULE module, ResourceId name, bool cursor)
{
    auto group = FindBytes(module, name, cursor ? RT_GROUP_CURSOR : RT_GROUP_ICON);
    if (!group)
        return std::nullopt;
    auto entries = DecodeIconGroup(*group, cursor);
    if (!entries) {
        SetLastError(ERROR_INVALID_DATA);
        return std::nullopt;
    }
    IconGroup out;
    out.cursor = cursor;
    for (const IconGroupEntry& e : *entries) {
        auto found = FindBytes(module, unsigned(e.imageId), cursor ? RT_CURSOR : RT_ICON);
        if (!found) {
            // The group itself was found, so an image it names but the module lacks counts as
            // damaged data.
            SetLastError(ERROR_INVALID_DATA);
            return std::nullopt;
        }
        std::span<const BYTE> bytes = *found;
        IconImage image;
        if (cursor) {
            // A cursor resource starts with its hot spot, two words; they are cut off so that the
            // rest is a plain image.
            ByteReader in(bytes);
            image.hotX = in.u16();
            image.hotY = in.u16();
            if (!in.ok()) {
                SetLastError(ERROR_INVALID_DATA);
                return std::nullopt;
            }
            bytes = bytes.subspan(4);
        }
        WORD w, h, bits;
        // The entry's size leaves out the hot spot, as the four bytes are already gone here. The
        // measured values serve the check alone; the image reports the group entry's own.
        if (bytes.size() != e.size || !ReadIconImageInfo(bytes, w, h, bits)) {
            SetLastError(ERROR_INVALID_DATA);
            return std::nullopt;
        }
        image.width = e.width;
        image.height = e.height;
        image.bitCount = e.bitCount;
        image.bits = bytes;
        out.images.push_back(image);
    }
    return out;
}

} // namespace

std::vector<BYTE> EncodeIconGroup(bool cursor, const std::vector<IconGroupEntry>& entries)
{
    ByteWriter out;
    out.u16(cursor ? 2 : 1);
    out.u16(WORD(entries.size()));
    for (const IconGroupEntry& e : entries) {
        out.u16(e.width);
        out.u16(e.height);
        out.u16(e.bitCount);
        out.u16(e.imageId);
        out.u32(e.size);
    }
    return out.take();
}

std::optional<std::vector<IconGroupEntry>> DecodeIconGroup(std::span<const BYTE> bytes, bool cursor)
{
    ByteReader in(bytes);
    WORD kind = in.u16();
    size_t count = in.u16();
    // The length must match exactly: a group of two images has 4 + 2 * 12 = 28 bytes.
    if (!in.ok() || kind != (cursor ? 2 : 1) || in.remaining() != count * kGroupEntrySize)
        return std::nullopt;
    std::vector<IconGroupEntry> entries(count);
    for (IconGroupEntry& e : entries) {
        e.width = in.u16();
        e.height = in.u16();
        e.bitCount = in.u16();
        e.imageId = in.u16();
        e.size = in.u32();
        // Image id 0 is refused, which fails the whole group.
        if (e.imageId == 0)
            return std::nullopt;
    }
    return entries;
}

bool ReadIconImageInfo(std::span<const BYTE> image, WORD& width, WORD& height, WORD& bitCount,
                       std::string* error)
{
    if (IsPng(image)) {
        // The IHDR chunk comes first: length, "IHDR", width, height, bit depth, colour type.
        if (image.size() < 33 || std::memcmp(image.data() + 12, "IHDR", 4) != 0)
            return FailIcon(error, "PNG image has no header chunk");
        // PNG stores numbers high byte first, so the little-endian reader won't do.
        auto be32 = [&](size_t at) {
            return DWORD(image[at]) << 24 | DWORD(image[at + 1]) << 16 | DWORD(image[at + 2]) << 8 |
                   image[at + 3];
        };
        DWORD w = be32(16), h = be32(20);
        if (w == 0 || h == 0 || w > 1024 || h > 1024)
            return FailIcon(error, "PNG image size is out of range");
        width = WORD(w);
        height = WORD(h);
        // Set to 32 whatever depth and colour type the PNG header gives.
        bitCount = 32;
        return true;
    }
    std::string why;
    auto l = ReadDibLayout(image, true, &why);
    if (!l) {
        if (error)
            *error = why;
        return false;
    }
    // ReadDibLayout judged the header alone; this makes sure that colour table, picture and mask
    // are really there.
    size_t before = l->headerSize + l->colorTableSize;
    if (before > image.size() || l->bitsSize > image.size() - before)
        return FailIcon(error, "icon image is cut short");
    width = WORD(l->width);
    // The stored height covers picture and mask, so 64 becomes 32. ReadDibLayout has already made
    // sure it is positive and even.
    height = WORD(l->height / 2);
    bitCount = l->bitCount;
    return true;
}

std::optional<std::vector<IconFileImage>> ReadIconFile(std::span<const BYTE> file, bool cursor,
                                                       std::string& error)
{
    ByteReader in(file);
    WORD reserved = in.u16();
    WORD type = in.u16();
    size_t count = in.u16();
    // Type 1 is an icon file and 2 a cursor file; asking for the wrong kind is an error.
    if (!in.ok() || reserved != 0 || type != (cursor ? 2 : 1)) {
        error = cursor ? "not a cursor file" : "not an icon file";
        return std::nullopt;
    }
    // Directory entries take 16 bytes each, so the count is bounded by the data before the vector
    // is sized by it.
    if (count == 0 || count > in.remaining() / 16) {
        error = "image directory is empty or cut short";
        return std::nullopt;
    }
    std::vector<IconFileImage> images(count);
    for (IconFileImage& image : images) {
        in.skip(4); // width, height, colour count, reserved: taken from the image itself
        // These two words depend on the file type: planes and bit count in an icon, hot spot in a
        // cursor. For an icon they go unused, as the image itself gives the bit count.
        WORD planesOrHotX = in.u16();
        WORD bitCountOrHotY = in.u16();
        size_t size = in.u32();
        size_t offset = in.u32();
        // Offsets count from the start of the file. Testing the offset first keeps the subtraction
        // from wrapping.
        if (offset > file.size() || size > file.size() - offset || size == 0) {
            error = "image lies outside the file";
            return std::nullopt;
        }
        auto bytes = file.subspan(offset, size);
        if (!ReadIconImageInfo(bytes, image.width, image.height, image.bitCount, &error))
            return std::nullopt;
        if (cursor) {
            image.hotX = planesOrHotX;
            image.hotY = bitCountOrHotY;
            // Coordinates start at 0, so a picture 32 wide allows 0 to 31. The size comes from
            // ReadIconImageInfo, which must therefore run first.
            if (image.hotX >= image.width || image.hotY >= image.height) {
                error = "cursor hot spot lies outside the picture";
                return std::nullopt;
            }
        }
        // Copied, so the result stays valid after the file's buffer is gone.
        image.bits.assign(bytes.begin(), bytes.end());
    }
    return images;
}

} // namespace res

std::optional<IconGroup> LoadIconGroup(HMODULE module, ResourceId name)
{
    return res::LoadGroup(module, name, false);
}

std::optional<IconGroup> LoadCursorGroup(HMODULE module, ResourceId name)
{
    return res::LoadGroup(module, name, true);
}

} // namespace win
