#pragma once
// Gesture files (".zxa") written field by field from the format's table, and the sample gestures
// of the tests and of a run home.

#include <cstdint>
#include <string>
#include <vector>

namespace roomassets {

struct GestureFileFields
{
    std::string name;
    std::string version = "0101";
    uint8_t reserved[3] = {0, 0, 0};
    uint8_t flags = 0;
    uint16_t frameWidth = 0;
    uint8_t red = 0, green = 0, blue = 0; // the transparent colour
    uint8_t loopStartFrame = 0;
    uint8_t soundFrame = 0;
    uint8_t soundKind = 0;
    std::vector<uint8_t> icon;
    std::vector<uint8_t> animation;
    std::vector<uint8_t> sound; // written only with flag 8
};

// "ZXAG", version, name, the fixed fields, 28 zero bytes, then the blocks with big-endian lengths.
std::vector<uint8_t> GestureFileBytes(const GestureFileFields& fields);

// A short square-wave WAV clip (8-bit mono, 8000 samples a second).
std::vector<uint8_t> WaveClip(int samples, int period);

// The index-th sample gesture: a named face icon, an animation of four frames of 32 pixels on a
// magenta key (the transparent colour), looping; every third one with a sound.
GestureFileFields SampleGesture(int index);
std::string SampleGestureName(int index);

// The run home's gesture whose sound is an MP3 clip (sound kind 1): "Sing", looking like the
// sample gesture of that index.
GestureFileFields Mp3SampleGesture(int index, const std::vector<uint8_t>& mp3Clip);

// Writes the first `count` sample gestures into the folder as <name>.zxa; the files' names.
std::vector<std::string> WriteSampleGestures(const std::string& folder, int count);

// Writes bytes to a file, making its folders; false when it cannot.
bool WriteAssetFile(const std::string& path, const std::vector<uint8_t>& bytes);

} // namespace roomassets
