// The MIDI reader over any bytes, raw or inside a RIFF "RMID" file: it never reads outside them,
// and a sequence it accepts keeps its bounds (event count, time order, times within the length,
// channel messages only).

#include "platform/media/MidiReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const uint8_t> image(data, size);
    const std::span<const uint8_t> smf = win::media::UnwrapRmid(image);
    if (!smf.empty() && (smf.data() < data || smf.data() + smf.size() > data + size))
        __builtin_trap();
    const auto sequence = win::media::ReadMidi(image);
    if (!sequence)
        return 0;
    if (sequence->events.size() > win::media::kMaxMidiEvents || sequence->lengthSeconds > win::media::kMaxMidiSeconds)
        __builtin_trap();
    double last = 0;
    for (const win::media::MidiEvent& e : sequence->events) {
        if (e.seconds < last || e.seconds > sequence->lengthSeconds + 1e-6 || e.status < 0x80 || e.status >= 0xF0 ||
            e.data1 > 0x7F || e.data2 > 0x7F)
            __builtin_trap();
        last = e.seconds;
    }
    return 0;
}
