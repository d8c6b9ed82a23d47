#pragma once
// FluidSynth, loaded the first time a piece is rendered: linked, it and the sound libraries it
// brings (some sixty) would be loaded by every program that uses the media layer, most of which
// never play a MIDI file.

#include <fluidsynth.h>

namespace win::media {

struct FluidSynthLibrary
{
    decltype(&fluid_set_log_function) setLogFunction;
    decltype(&new_fluid_settings) newSettings;
    decltype(&delete_fluid_settings) deleteSettings;
    decltype(&fluid_settings_setnum) settingsSetNum;
    decltype(&fluid_settings_setint) settingsSetInt;
    decltype(&new_fluid_synth) newSynth;
    decltype(&delete_fluid_synth) deleteSynth;
    decltype(&fluid_synth_sfload) sfload;
    decltype(&fluid_synth_noteoff) noteOff;
    decltype(&fluid_synth_noteon) noteOn;
    decltype(&fluid_synth_key_pressure) keyPressure;
    decltype(&fluid_synth_cc) cc;
    decltype(&fluid_synth_program_change) programChange;
    decltype(&fluid_synth_channel_pressure) channelPressure;
    decltype(&fluid_synth_pitch_bend) pitchBend;
    decltype(&fluid_synth_write_s16) writeS16;
};

// The library's functions, loaded once for the process; nothing when it or one of them is missing.
const FluidSynthLibrary* LoadFluidSynth();

// Whether the process has loaded FluidSynth (by LoadFluidSynth or otherwise).
bool FluidSynthLoaded();

} // namespace win::media
