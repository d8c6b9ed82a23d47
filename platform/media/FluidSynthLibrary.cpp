/*
 * Looks up the FluidSynth functions by name at run time instead of linking them. The on-demand
 * loader gets the library's name together with resolveFluidSynth, which fills the function table;
 * the loaded check asks about the same name, so both speak of one library.
 */
#include "platform/media/FluidSynthLibrary.h"

#include "platform/base/OnDemandLibrary.h"

namespace win::media {

namespace {

// The field's type comes from fluidsynth.h, but the compiler can't check the string against it: a
// name paired with the wrong field would still build and be called with the wrong arguments.
void resolveFluidSynth(LibrarySymbols& symbols, FluidSynthLibrary& api)
{
    symbols.Resolve("fluid_set_log_function", api.setLogFunction);
    symbols.Resolve("new_fluid_settings", api.newSettings);
    symbols.Resolve("delete_fluid_settings", api.deleteSettings);
    symbols.Resolve("fluid_settings_setnum", api.settingsSetNum);
    symbols.Resolve("fluid_settings_setint", api.settingsSetInt);
    symbols.Resolve("new_fluid_synth", api.newSynth);
    symbols.Resolve("delete_fluid_synth", api.deleteSynth);
    symbols.Resolve("fluid_synth_sfload", api.sfload);
    symbols.Resolve("fluid_synth_noteoff", api.noteOff);
    symbols.Resolve("fluid_synth_noteon", api.noteOn);
    symbols.Resolve("fluid_synth_key_pressure", api.keyPressure);
    symbols.Resolve("fluid_synth_cc", api.cc);
    symbols.Resolve("fluid_synth_program_change", api.programChange);
    symbols.Resolve("fluid_synth_channel_pressure", api.channelPressure);
    symbols.Resolve("fluid_synth_pitch_bend", api.pitchBend);
    symbols.Resolve("fluid_synth_write_s16", api.writeS16);
}

} // namespace

const FluidSynthLibrary* LoadFluidSynth()
{
    return LoadLibraryOnce<FluidSynthLibrary>(ZX_FLUIDSYNTH_LIBRARY, resolveFluidSynth);
}

bool FluidSynthLoaded()
{
    return LibraryLoaded(ZX_FLUIDSYNTH_LIBRARY);
}

} // namespace win::media
