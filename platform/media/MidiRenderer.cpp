#include "platform/media/MidiRenderer.h"

#include <fluidsynth.h>

#include <cstdlib>

namespace win::media {

struct MidiRenderer::Synth
{
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    ~Synth()
    {
        if (synth)
            delete_fluid_synth(synth);
        if (settings)
            delete_fluid_settings(settings);
    }
};

std::string MidiRenderer::DefaultSoundFont()
{
    if (const char* font = std::getenv("ZX_SOUNDFONT"); font && *font)
        return font;
    return "/usr/share/sounds/sf2/FluidR3_GM.sf2";
}

std::unique_ptr<MidiRenderer> MidiRenderer::Create(MidiSequence sequence, const std::string& soundFont)
{
    // FluidSynth writes its complaints to stderr; the caller sees the failure.
    fluid_set_log_function(FLUID_PANIC, nullptr, nullptr);
    fluid_set_log_function(FLUID_ERR, nullptr, nullptr);
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    auto synth = std::make_unique<Synth>();
    synth->settings = new_fluid_settings();
    if (!synth->settings)
        return nullptr;
    fluid_settings_setnum(synth->settings, "synth.sample-rate", kRate);
    // Rendering is driven by the caller; no threads of its own.
    fluid_settings_setint(synth->settings, "synth.cpu-cores", 1);
    synth->synth = new_fluid_synth(synth->settings);
    if (!synth->synth || fluid_synth_sfload(synth->synth, soundFont.c_str(), 1) == FLUID_FAILED)
        return nullptr;
    return std::unique_ptr<MidiRenderer>(new MidiRenderer(std::move(sequence), std::move(synth)));
}

MidiRenderer::MidiRenderer(MidiSequence sequence, std::unique_ptr<Synth> synth)
    : m_sequence(std::move(sequence)), m_synth(std::move(synth)),
      m_endFrame(uint64_t((m_sequence.lengthSeconds + kTailSeconds) * kRate))
{
}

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
        while (m_next < m_sequence.events.size() && uint64_t(m_sequence.events[m_next].seconds * kRate) <= m_frame) {
            const MidiEvent& e = m_sequence.events[m_next++];
            const int channel = e.status & 0x0F;
            switch (e.status & 0xF0) {
            case 0x80:
                fluid_synth_noteoff(m_synth->synth, channel, e.data1);
                break;
            case 0x90:
                fluid_synth_noteon(m_synth->synth, channel, e.data1, e.data2);
                break;
            case 0xA0:
                fluid_synth_key_pressure(m_synth->synth, channel, e.data1, e.data2);
                break;
            case 0xB0:
                fluid_synth_cc(m_synth->synth, channel, e.data1, e.data2);
                break;
            case 0xC0:
                fluid_synth_program_change(m_synth->synth, channel, e.data1);
                break;
            case 0xD0:
                fluid_synth_channel_pressure(m_synth->synth, channel, e.data1);
                break;
            case 0xE0:
                fluid_synth_pitch_bend(m_synth->synth, channel, e.data1 | e.data2 << 7);
                break;
            default:
                break;
            }
        }
        uint64_t until = std::min<uint64_t>(m_frame + (frames - written), m_endFrame);
        if (m_next < m_sequence.events.size())
            until = std::min<uint64_t>(until, std::max<uint64_t>(m_frame + 1, uint64_t(m_sequence.events[m_next].seconds * kRate)));
        const int count = int(until - m_frame);
        fluid_synth_write_s16(m_synth->synth, count, out + written * kChannels, 0, kChannels,
                              out + written * kChannels, 1, kChannels);
        written += size_t(count);
        m_frame = until;
    }
    return written;
}

} // namespace win::media
