#pragma once
// The MIDI sequences the sequencer plays: a standard MIDI file (format 0 or 1, ticks per quarter
// note) or the same wrapped in a RIFF "RMID" file's "data" chunk, read into channel events in
// time order with their times in seconds. Bounded: a file of more than kMaxTracks tracks, more
// than kMaxEvents events or longer than kMaxSeconds, a chunk or number running past its end, or a
// time division in SMPTE frames is refused.

#include "platform/base/WinTypes.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace win::media {

struct MidiEvent
{
    double seconds = 0;
    BYTE status = 0; // 0x80-0xEF: a channel message
    BYTE data1 = 0;
    BYTE data2 = 0;
};

struct MidiSequence
{
    std::vector<MidiEvent> events; // in time order; equal times keep the file's order
    double lengthSeconds = 0; // to the last track's end
};

inline constexpr size_t kMaxMidiTracks = 256;
inline constexpr size_t kMaxMidiEvents = 1'000'000;
inline constexpr double kMaxMidiSeconds = 3600;

// The standard MIDI data of an image: the "data" chunk of a RIFF "RMID" file, or the image
// itself when it starts with "MThd"; empty when neither.
std::span<const BYTE> UnwrapRmid(std::span<const BYTE> image);
std::optional<MidiSequence> ReadMidi(std::span<const BYTE> image);

} // namespace win::media
