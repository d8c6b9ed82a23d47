#include "platform/media/FluidSynthLibrary.h"

#include <dlfcn.h>

namespace win::media {

namespace {

template <typename Function> bool resolve(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

const FluidSynthLibrary* load()
{
    void* library = dlopen(ZX_FLUIDSYNTH_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return nullptr;
    // Kept for the rest of the process, as a linked library would be.
    static FluidSynthLibrary api;
    const bool complete = resolve(library, "fluid_set_log_function", api.setLogFunction) &&
                          resolve(library, "new_fluid_settings", api.newSettings) &&
                          resolve(library, "delete_fluid_settings", api.deleteSettings) &&
                          resolve(library, "fluid_settings_setnum", api.settingsSetNum) &&
                          resolve(library, "fluid_settings_setint", api.settingsSetInt) &&
                          resolve(library, "new_fluid_synth", api.newSynth) &&
                          resolve(library, "delete_fluid_synth", api.deleteSynth) &&
                          resolve(library, "fluid_synth_sfload", api.sfload) &&
                          resolve(library, "fluid_synth_noteoff", api.noteOff) &&
                          resolve(library, "fluid_synth_noteon", api.noteOn) &&
                          resolve(library, "fluid_synth_key_pressure", api.keyPressure) &&
                          resolve(library, "fluid_synth_cc", api.cc) &&
                          resolve(library, "fluid_synth_program_change", api.programChange) &&
                          resolve(library, "fluid_synth_channel_pressure", api.channelPressure) &&
                          resolve(library, "fluid_synth_pitch_bend", api.pitchBend) &&
                          resolve(library, "fluid_synth_write_s16", api.writeS16);
    return complete ? &api : nullptr;
}

} // namespace

const FluidSynthLibrary* LoadFluidSynth()
{
    static const FluidSynthLibrary* const loaded = load();
    return loaded;
}

bool FluidSynthLoaded()
{
    void* library = dlopen(ZX_FLUIDSYNTH_LIBRARY, RTLD_LAZY | RTLD_NOLOAD);
    if (!library)
        return false;
    dlclose(library);
    return true;
}

} // namespace win::media
