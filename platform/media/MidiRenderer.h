#pragma once
// A MIDI sequence rendered to 16-bit stereo PCM by FluidSynth with a General MIDI sound font
// (Debian's fluid-soundfont-gm unless ZX_SOUNDFONT names another), piece by piece, without an
// audio device: the sequencer feeds the pieces to a wave device, tests and benchmarks keep them.

#include "platform/media/MidiReader.h"

#include <cstdint>
#include <memory>
#include <string>

namespace win::media {

class MidiRenderer
{
public:
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;
    // What sounds on after the last event (the notes' release).
    static constexpr double kTailSeconds = 1.0;

    // ZX_SOUNDFONT, else the General MIDI font of fluid-soundfont-gm.
    static std::string DefaultSoundFont();
    // Nothing when the synthesizer or the sound font cannot be made.
    static std::unique_ptr<MidiRenderer> Create(MidiSequence sequence, const std::string& soundFont = DefaultSoundFont());

    ~MidiRenderer();
    MidiRenderer(const MidiRenderer&) = delete;
    MidiRenderer& operator=(const MidiRenderer&) = delete;

    // Renders up to frames frames (interleaved left, right) into out; answers the frames written,
    // fewer than asked only at the end, 0 once done.
    size_t Render(int16_t* out, size_t frames);
    bool Done() const;

private:
    struct Synth;
    explicit MidiRenderer(MidiSequence sequence, std::unique_ptr<Synth> synth);

    MidiSequence m_sequence;
    std::unique_ptr<Synth> m_synth;
    size_t m_next = 0;
    uint64_t m_frame = 0;
    uint64_t m_endFrame = 0;
};

} // namespace win::media
