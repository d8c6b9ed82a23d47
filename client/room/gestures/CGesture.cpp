/*
 * Reads a gesture file into memory, keeping only the blocks the caller's mask asks for. Load
 * checks the name and finds the path, LoadPath reads a bounded head of the file, and
 * LoadFromMemory parses it in file order: header, icon, animation, sound. Each parse starts from
 * Clear, so nothing of an earlier gesture remains. A refused block drops the blocks already kept,
 * while the header fields read so far stay.
 */
#include "client/room/gestures/CGesture.h"

#include "lib/tmbl/TmblNdrStream.h"
#include "widgets/FileHead.h"
#include "widgets/RoomPaths.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

constexpr char kGestureMagic[4] = {'Z', 'X', 'A', 'G'};
constexpr char kNewestGestureVersion[4] = {'0', '1', '0', '1'};
// Magic, version, name length, the longest name, and the fixed fields behind it.
constexpr size_t kLongestGestureHeader = 49 + 255;
constexpr size_t kGestureReservedTail = 28;

// The bytes a load with this mask can use: a file is never read further.
size_t GestureBytesNeeded(int mask)
{
    // Blocks lie in a fixed order, so wanting a later one means reading those before it. Mask 0
    // needs 304 bytes and the icon alone 64308; animation or sound also counts both clips at their
    // largest.
    size_t n = kLongestGestureHeader;
    if (mask & (CGesture::kIconBlock | CGesture::kAnimationBlock | CGesture::kSoundBlock))
        n += 4 + CGesture::kMaxIconBytes;
    if (mask & (CGesture::kAnimationBlock | CGesture::kSoundBlock))
        n += 2 * (4 + size_t(CGesture::kClipLimit) - 1);
    return n;
}

// A length and that many bytes, the length within limit and what is left.
bool ReadGestureBlock(TmblNdrStream& in, uint32_t limit, std::vector<uint8_t>& out)
{
    uint32_t length;
    // The length is checked against the limit and the bytes left before the buffer grows, so a
    // false length cannot cause a huge allocation.
    if (!in.readU32(length, /*network=*/true) || length > limit || length > in.remaining())
        return false;
    out.resize(length);
    return in.readBytes(length, out.data());
}

} // namespace

CGesture::CGesture()
{
    Clear();
}

CGesture::~CGesture()
{
    Clear();
}

void CGesture::Clear()
{
    name.clear();
    std::fill(std::begin(reserved), std::end(reserved), uint8_t(0));
    flags = 0;
    frameWidth = 0;
    transparentColor = 0;
    // Swapping with an empty vector releases the memory; clear() would keep the capacity.
    std::vector<uint8_t>().swap(animation);
    std::vector<uint8_t>().swap(sound);
    std::vector<uint8_t>().swap(icon);
    loopStartFrame = 0;
    soundFrame = 0;
    soundKind = 0;
}

bool CGesture::IsSafeFileName(const std::string& fileName)
{
    // The explicit length 3 keeps the NUL in the search set; a plain literal would end before it.
    return !fileName.empty() && fileName.find_first_of(std::string("/\\\0", 3)) == std::string::npos &&
           fileName.find("..") == std::string::npos;
}

int CGesture::Load(const std::string& folder, const std::string& fileName, const std::string& fallbackName,
                   int mask)
{
    if (!IsSafeFileName(fileName)) {
        Clear();
        name = fallbackName;
        return 0;
    }
    return LoadPath(FindInFolderNoCase(folder, fileName + ".zxa"), fallbackName, mask);
}

int CGesture::LoadPath(const std::string& path, const std::string& fallbackName, int mask)
{
    const std::optional<FileHead> file = ReadFileHead(path, GestureBytesNeeded(mask));
    if (!file) {
        Clear();
        name = fallbackName;
        return 0;
    }
    return LoadFromMemory(file->bytes, fallbackName, mask);
}

int CGesture::LoadFromMemory(std::span<const uint8_t> file, const std::string& fallbackName, int mask)
{
    Clear();
    name = fallbackName;
    // The stream counts in 32 bits, so a longer span is cut rather than wrapped.
    const size_t readable = std::min<size_t>(file.size(), std::numeric_limits<uint32_t>::max());
    TmblNdrStream in(uint32_t(readable), file.data());
    in.setLimits({512, 512, kClipLimit});

    char magic[4], version[4];
    if (!in.readBytes(4, magic) || !in.readBytes(4, version))
        return 0;
    // Versions compare as text, so "0100" is accepted and "0102" refused.
    if (std::memcmp(magic, kGestureMagic, 4) != 0 || std::memcmp(version, kNewestGestureVersion, 4) > 0)
        return 0;

    uint8_t nameLength;
    std::string fileName;
    if (!in.readU8(nameLength))
        return 0;
    fileName.resize(nameLength);
    if (!in.readBytes(nameLength, fileName.data()))
        return 0;
    // A name length of zero is accepted and replaces the fallback with an empty name.
    name = fileName;

    uint8_t rgb[3];
    uint8_t tail[kGestureReservedTail];
    uint16_t width;
    if (!in.readBytes(3, reserved) || !in.readU8(flags) || !in.readU16(width, /*network=*/true) ||
        !in.readBytes(3, rgb) || !in.readU8(loopStartFrame) || !in.readU8(soundFrame) ||
        !in.readU8(soundKind) || !in.readBytes(kGestureReservedTail, tail))
        return 0;
    frameWidth = width;
    transparentColor = win::RGB(rgb[0], rgb[1], rgb[2]);

    if (!(mask & (kIconBlock | kAnimationBlock | kSoundBlock)))
        return 1;
    // The icon's length is checked even when the icon is not wanted: a file with a bad one is
    // refused for every use.
    std::vector<uint8_t> block;
    if (!ReadGestureBlock(in, kMaxIconBytes, block))
        return 0;
    if (mask & kIconBlock)
        icon = std::move(block);

    if (!(mask & (kAnimationBlock | kSoundBlock)))
        return 1;
    // The animation is read even when only the sound is wanted, because the sound starts where it
    // ends.
    if (!ReadGestureBlock(in, kClipLimit - 1, block)) {
        std::vector<uint8_t>().swap(icon);
        return 0;
    }
    if (mask & kAnimationBlock)
        animation = std::move(block);
    // Without the sound block the flag is cleared too, so HasSound agrees with the empty vector.
    // Header-only and icon-only loads return earlier and keep the file's flag.
    if (!(mask & kSoundBlock))
        flags &= uint8_t(~kHasSound);
    if ((flags & kHasSound) && !ReadGestureBlock(in, kClipLimit - 1, sound)) {
        std::vector<uint8_t>().swap(icon);
        std::vector<uint8_t>().swap(animation);
        std::vector<uint8_t>().swap(sound);
        return 0;
    }
    return 1;
}
