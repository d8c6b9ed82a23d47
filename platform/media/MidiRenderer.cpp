/*
 * Turns a parsed event list into PCM by driving FluidSynth on the caller's thread. Create builds
 * the synthesizer and loads the font first, so the constructor only ever receives a complete one.
 * Render then alternates two steps, sending the events that are due and synthesizing up to the
 * next one, while m_next and m_frame carry the position from call to call. Time is counted in
 * output frames, not by a clock, so a caller may pull as fast as it likes.
 */
#include "platform/media/MidiRenderer.h"

#include "platform/media/FluidSynthLibrary.h"

#include <cstdlib>

namespace win::media {

// Either pointer is still null when Create gives up halfway, so the destructor frees just what was
// made.
struct MidiRenderer::Synth
{
    const FluidSynthLibrary& fluid;
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    explicit Synth(const FluidSynthLibrary& library) : fluid(library) {}
    ~Synth()
    {
        // The synth was built on the settings, so it has to go before them.
        if (synth)
            fluid.deleteSynth(synth);
        if (settings)
            fluid.deleteSettings(settings);
    }
};

std::string MidiRenderer::DefaultSoundFont()
{
    // A variable that is set but empty counts as unset.
    if (const char* font = std::getenv("ZX_SOUNDFONT"); font && *font)
        return font;
    return "/usr/share/sounds/sf2/FluidR3_GM.sf2";
}

std::unique_ptr<MidiRenderer> MidiRenderer::Create(MidiSequence sequence, const std::string& soundFont)
{
    const FluidSynthLibrary* fluid = LoadFluidSynth();
    if (!fluid)
        return nullptr;
    // FluidSynth writes its complaints to stderr; the caller sees the failure.
    fluid->setLogFunction(FLUID_PANIC, nullptr, nullptr);
    fluid->setLogFunction(FLUID_ERR, nullptr, nullptr);
    fluid->setLogFunction(FLUID_WARN, nullptr, nullptr);
    auto synth = std::make_unique<Synth>(*fluid);
    synth->settings = fluid->newSettings();
    if (!synth->settings)
        return nullptr;
    fluid->settingsSetNum(synth->settings, "synth.sample-rate", kRate);
    // Rendering is driven by the caller; no threads of its own.
    fluid->settingsSetInt(synth->settings, "synth.cpu-cores", 1);
    synth->synth = fluid->newSynth(synth->settings);
    // The early returns leave the cleanup to Synth's destructor.
    if (!synth->synth || fluid->sfload(synth->synth, soundFont.c_str(), 1) == FLUID_FAILED)
        return nullptr;
    return std::unique_ptr<MidiRenderer>(new MidiRenderer(std::move(sequence), std::move(synth)));
}

// The parameter has been moved from by the time m_endFrame is computed, so it reads the member,
// which relies on m_sequence being declared first. A sequence of 2.5 s ends at frame (2.5 + 1.0) *
// 44100 = 154350.
MidiRenderer::MidiRenderer(MidiSequence sequence, std::unique_ptr<Synth> synth)
    : m_sequence(std::move(sequence)), m_synth(std::move(synth)),
      m_endFrame(uint64_t((m_sequence.lengthSeconds + kTailSeconds) * kRate))
{
}

// Defaulted here, where Synth is a complete type that unique_ptr can delete.
MidiRenderer::~MidiRenderer() = default;

bool MidiRenderer::Done() const
{
    return m_frame >= m_endFrame;
}

size_t MidiRenderer::Render(int16_t* out, size_t frames)
{
    size_t written = 0;
    while (written < frames && !Done()) {
        // Events due by now go in; the piece runs to the next event at most.
        while (m_next < m_sequence.events.size() &&
               uint64_t(m_sequence.events[m_next].seconds * kRate) <= m_frame) {
            const MidiEvent& e = m_sequence.events[m_next++];
            const int channel = e.status & 0x0F;
            switch (e.status & 0xF0) {
            case 0x80:
                m_synth->fluid.noteOff(m_synth->synth, channel, e.data1);
                break;
            case 0x90:
                m_synth->fluid.noteOn(m_synth->synth, channel, e.data1, e.data2);
                break;
            case 0xA0:
                m_synth->fluid.keyPressure(m_synth->synth, channel, e.data1, e.data2);
                break;
            case 0xB0:
                m_synth->fluid.cc(m_synth->synth, channel, e.data1, e.data2);
                break;
            case 0xC0:
                m_synth->fluid.programChange(m_synth->synth, channel, e.data1);
                break;
            case 0xD0:
                m_synth->fluid.channelPressure(m_synth->synth, channel, e.data1);
                break;
            case 0xE0:
                // The bend is a 14-bit number, low seven bits first: data1 0 and data2 64 give
                // 8192, the centre.
                m_synth->fluid.pitchBend(m_synth->synth, channel, e.data1 | e.data2 << 7);
                break;
            default:
                break;
            }
        }
        uint64_t until = std::min<uint64_t>(m_frame + (frames - written), m_endFrame);
        // With 1024 frames asked at frame 0 and the next event at 0.01 s, this piece stops at
        // frame 441 and the next turn sends the event. The lower bound of m_frame + 1 makes each
        // turn advance, so the loop ends.
        if (m_next < m_sequence.events.size())
            until = std::min<uint64_t>(
                until, std::max<uint64_t>(m_frame + 1, uint64_t(m_sequence.events[m_next].seconds * kRate)));
        const int count = int(until - m_frame);
        // Left starts at sample 0 and right at sample 1 of the same buffer, both stepping by two,
        // which interleaves them.
        m_synth->fluid.writeS16(m_synth->synth, count, out + written * kChannels, 0, kChannels,
                                out + written * kChannels, 1, kChannels);
        written += size_t(count);
        m_frame = until;
    }
    return written;
}

} // namespace win::media
