/*
 * Builds gesture files in memory and stores them on disk. SampleGesture or Mp3SampleGesture fills
 * a GestureFileFields, GestureFileBytes turns it into one byte vector, and WriteAssetFile puts
 * that vector into a file. WriteSampleGestures runs this chain for each index from 0. No state is
 * kept between calls, so the same index gives the same fields again.
 */
#include "tools/roomassets/GestureFileWriter.h"

#include "tools/roomassets/AssetPicture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace roomassets {

namespace {

void PutBe32(std::vector<uint8_t>& out, uint32_t v)
{
    out.insert(out.end(), {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)});
}

void PutBlock(std::vector<uint8_t>& out, const std::vector<uint8_t>& block)
{
    PutBe32(out, uint32_t(block.size()));
    out.insert(out.end(), block.begin(), block.end());
}

const char* const kSampleGestureNames[] = {"Wave", "Smile", "Laugh", "Frown", "Wink",  "Shrug",
                                           "Clap", "Nod",   "Cheer", "Bow",   "Blush", "Dance"};
constexpr int kSampleNameCount = int(sizeof kSampleGestureNames / sizeof kSampleGestureNames[0]);
constexpr Rgb kIconKey{204, 204, 204};    // the resource library's colour 0: the palette's key
constexpr Rgb kAnimationKey{255, 0, 255}; // the gesture's own transparent colour
constexpr int kFrameSide = 32;
constexpr int kFrames = 4;

} // namespace

std::vector<uint8_t> GestureFileBytes(const GestureFileFields& f)
{
    std::vector<uint8_t> out{'Z', 'X', 'A', 'G'};
    // The version takes exactly four bytes: a longer one is cut, a shorter one is filled up with
    // zeros.
    for (size_t i = 0; i < 4; ++i)
        out.push_back(i < f.version.size() ? uint8_t(f.version[i]) : uint8_t(0));
    // The length is a single byte, so a name must stay within 255 bytes for length and text to
    // agree.
    out.push_back(uint8_t(f.name.size()));
    out.insert(out.end(), f.name.begin(), f.name.end());
    out.insert(out.end(), std::begin(f.reserved), std::end(f.reserved));
    out.push_back(f.flags);
    // High byte first, like the block lengths: a width of 32 becomes 00 20.
    out.insert(out.end(), {uint8_t(f.frameWidth >> 8), uint8_t(f.frameWidth)});
    out.insert(out.end(), {f.red, f.green, f.blue, f.loopStartFrame, f.soundFrame, f.soundKind});
    out.insert(out.end(), 28, 0);
    PutBlock(out, f.icon);
    PutBlock(out, f.animation);
    // Without flag 8 not even a zero length is written, whatever f.sound holds.
    if (f.flags & 8)
        PutBlock(out, f.sound);
    return out;
}

std::vector<uint8_t> WaveClip(int samples, int period)
{
    // RIFF numbers are stored low byte first, the reverse of PutBe32.
    auto le = [](std::vector<uint8_t>& out, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(uint8_t(v >> (8 * i)));
    };
    std::vector<uint8_t> out{'R', 'I', 'F', 'F'};
    // The RIFF size counts what follows this field: 36 header bytes and the samples, so 836 for
    // 800 samples.
    le(out, uint32_t(36 + samples), 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    le(out, 16, 4);
    le(out, 1, 2); // PCM
    le(out, 1, 2); // mono
    le(out, 8000, 4);
    le(out, 8000, 4);
    le(out, 1, 2);
    le(out, 8, 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    le(out, uint32_t(samples), 4);
    // The level flips every half period around 0x80, the silence of 8-bit PCM. A period of 16
    // gives eight samples of 0x60, then eight of 0xA0; max keeps the divisor at 1 for periods
    // below 2.
    for (int i = 0; i < samples; ++i)
        out.push_back((i / std::max(period / 2, 1)) % 2 ? 0xA0 : 0x60);
    return out;
}

std::string SampleGestureName(int index)
{
    // The index must not be negative. Past the twelve names it is counted from 1, so index 12
    // gives "Gesture13".
    if (index < kSampleNameCount)
        return kSampleGestureNames[index];
    return "Gesture" + std::to_string(index + 1);
}

GestureFileFields SampleGesture(int index)
{
    GestureFileFields f;
    f.name = SampleGestureName(index);
    f.icon = BmpFile(SampleFace(index, 20, kIconKey));
    AssetPicture strip(kFrameSide * kFrames, kFrameSide, SamplePalette(kAnimationKey));
    // Each face is 4 pixels smaller than its frame and starts 2 pixels in. Even frames sit 4
    // pixels lower than odd ones, so the face bobs as the animation runs.
    for (int frame = 0; frame < kFrames; ++frame)
        strip.Paste(SampleFace(index + frame, kFrameSide - 4, kAnimationKey), frame * kFrameSide + 2,
                    frame % 2 ? 0 : 4);
    f.animation = BmpFile(strip);
    f.frameWidth = kFrameSide;
    f.red = kAnimationKey[0];
    f.green = kAnimationKey[1];
    f.blue = kAnimationKey[2];
    f.flags = 1 | 4; // loop, transparent colour
    // Indexes 0, 3, 6 and so on get a sound, each with a longer period: 16 samples for index 0, 28
    // for index 3.
    if (index % 3 == 0) {
        f.flags |= 8;
        f.soundFrame = 1;
        f.sound = WaveClip(800, 16 + 4 * index);
    }
    return f;
}

GestureFileFields Mp3SampleGesture(int index, const std::vector<uint8_t>& mp3Clip)
{
    GestureFileFields f = SampleGesture(index);
    f.name = "Sing";
    // Set as a whole, because the sample of this index may have come without the sound flag.
    f.flags = 1 | 4 | 8;
    f.soundFrame = 1;
    f.soundKind = 1; // MP3
    f.sound = mp3Clip;
    return f;
}

bool WriteAssetFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    // The error code keeps create_directories from throwing. It is not looked at: if the folder is
    // missing afterwards, opening the file fails and the result is false.
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

std::vector<std::string> WriteSampleGestures(const std::string& folder, int count)
{
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        const std::string file = SampleGestureName(i) + ".zxa";
        // A file that fails is left out and the loop goes on, so a caller detects failure by
        // comparing the list's size with count.
        if (WriteAssetFile(folder + "/" + file, GestureFileBytes(SampleGesture(i))))
            names.push_back(file);
    }
    return names;
}

} // namespace roomassets
