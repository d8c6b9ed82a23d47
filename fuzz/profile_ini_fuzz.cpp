// INI reader: any bytes parse, a rewrite reads back as it was written, and lookups and changes
// agree with what was read.

#include "platform/profile/IniFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using win::profile::IniFile;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    IniFile ini = IniFile::Parse(bytes);

    // The input itself is not compared, since parsing may drop or tidy parts of it. Only the first
    // rewrite must be stable: parsed and written again, it gives the same bytes.
    const std::string once = ini.Serialise();
    if (IniFile::Parse(once).Serialise() != once)
        __builtin_trap();

    for (const std::string& section : ini.sectionNames()) {
        if (!ini.hasSection(section))
            __builtin_trap();
        // Every name the listing gives must also be found by lookup, even when the input repeats a
        // section or key.
        for (const std::string& key : ini.keyNames(section)) {
            const std::string_view* value = ini.find(section, key);
            if (!value)
                __builtin_trap();
            (void)IniFile::Unquote(*value);
        }
        (void)ini.sectionLines(section);
    }
    (void)ini.find("Settings", "FaceCacheSize");
    (void)ini.find("Debug", "QSM_SELECT_TIMER");

    ini.set("Fuzz", "Key", "value");
    // Set as "Fuzz"/"Key", looked up as "FUZZ"/"key": names match whatever their case.
    const std::string_view* written = ini.find("FUZZ", "key");
    if (!written || *written != "value")
        __builtin_trap();
    // If the input already held this key, even twice, one erase must leave none to be found.
    ini.eraseKey("fuzz", "KEY");
    if (ini.find("Fuzz", "Key"))
        __builtin_trap();
    ini.eraseSection("FUZZ");
    if (ini.hasSection("Fuzz"))
        __builtin_trap();
    // The edits leave a state no parse produced, so the rewrite is checked again.
    const std::string twice = ini.Serialise();
    if (IniFile::Parse(twice).Serialise() != twice)
        __builtin_trap();
    return 0;
}
