#pragma once
// One gesture: a small animated picture with an optional sound clip that a member attaches to a
// chat line, read from a ".zxa" file of the gesture folder. Gesture files reach the folder from
// other members through file transfer, so the reader trusts none of their lengths.
//
// The file, lengths big-endian, N the name's length:
//   0 "ZXAG" | 4 version, four characters, "0101" or before | 8 N | 9 name | 9+N three reserved
//   bytes | 12+N flags | 13+N frame width (u16) | 15+N red, green, blue of the transparent
//   colour | 18+N loop-start frame | 19+N sound frame | 20+N sound kind (0 WAV, else MP3) |
//   21+N 28 reserved bytes | 49+N icon (u32 length, BMP or GIF bytes) | animation (u32 length,
//   the frames side by side) | sound (u32 length, the clip; only with flag 8).

#include "platform/gdi/WinGdi.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class CGesture
{
public:
    // The blocks a load keeps (its mask); a mask without any of them reads the header alone.
    static constexpr int kIconBlock = 1;
    static constexpr int kAnimationBlock = 2;
    static constexpr int kSoundBlock = 4;
    // Flag bits.
    static constexpr uint8_t kLoop = 1;
    static constexpr uint8_t kPingPong = 2;
    static constexpr uint8_t kTransparent = 4;
    static constexpr uint8_t kHasSound = 8;
    static constexpr uint8_t kSoundOnce = 16;
    // Lengths a file may give: the icon at most this, the animation and the sound below this.
    static constexpr uint32_t kMaxIconBytes = 64000;
    static constexpr uint32_t kClipLimit = 8u << 20;

    CGesture();
    virtual ~CGesture();
    CGesture(const CGesture&) = delete;
    CGesture& operator=(const CGesture&) = delete;

    // Reads the file of the gesture folder named fileName + ".zxa" (the name's case and the
    // extension's do not matter) and keeps the blocks of the mask. 1 when it was read; 0 when it
    // cannot be opened or is refused, and then name holds fallbackName (or the name read before
    // the header broke off) and no block is kept. A file name that could lead out of the folder
    // is refused.
    int Load(const std::string& folder, const std::string& fileName, const std::string& fallbackName,
             int mask);
    // The same for a file found already (the palette's own listing).
    int LoadPath(const std::string& path, const std::string& fallbackName, int mask);
    // The same for the bytes of a file.
    int LoadFromMemory(std::span<const uint8_t> file, const std::string& fallbackName, int mask);

    // Frees the blocks and zeroes every field.
    void Clear();

    uint8_t IsLooping() const { return flags & kLoop; }
    uint8_t IsPingPong() const { return flags & kPingPong; }
    uint8_t HasTransparentColor() const { return flags & kTransparent; }
    uint8_t HasSound() const { return flags & kHasSound; }
    uint8_t IsSoundOnce() const { return flags & kSoundOnce; }
    uint8_t GetSoundKind() const { return soundKind; }

    // A name that stays a plain file name of the folder: not empty, and without "/", "\", NUL
    // or "..".
    static bool IsSafeFileName(const std::string& fileName);

    // Fields, in the file's order of meaning; the blocks are empty when not kept.
    std::string name;
    uint8_t reserved[3] = {};
    uint8_t flags = 0;
    int frameWidth = 0;
    win::COLORREF transparentColor = 0;
    std::vector<uint8_t> animation;
    std::vector<uint8_t> sound;
    std::vector<uint8_t> icon;
    uint8_t loopStartFrame = 0;
    uint8_t soundFrame = 0;
    uint8_t soundKind = 0;
};
