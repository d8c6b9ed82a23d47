#pragma once
// Test infrastructure: an INI file held in memory, so that a test or a fuzz target can feed
// settings text to code that reads through the private-profile functions without writing a file
// for every input.
//
// While a MemoryProfile lives, the private-profile functions given its name (as written, compared
// byte for byte, so no path is resolved and no file is looked at) read its text with the rules
// they apply to a file, and refuse every write to that name (ERROR_ACCESS_DENIED): the text stays
// what the caller gave. Every other name still names a file. At most one lives at a time.
//
//     const win::profile::MemoryProfile ini("kivrooms.ini", "[Settings]\nMainXPos=10\n");
//     GetPrivateProfileInt("Settings", "MainXPos", 0, "kivrooms.ini"); // 10, from memory

#include "platform/profile/IniFile.h"

#include <mutex>
#include <string>
#include <string_view>

namespace win::profile {

class MemoryProfile
{
public:
    MemoryProfile(std::string name, std::string_view text);
    ~MemoryProfile();
    MemoryProfile(const MemoryProfile&) = delete;
    MemoryProfile& operator=(const MemoryProfile&) = delete;

    // New text in place of the old, parsed into the memory the old one took: a fuzz target
    // gives every input to one profile rather than making one per input.
    void SetText(std::string_view text);

    // For the private-profile functions: the parsed text of the memory profile named name, kept
    // from going away while the Lookup lives; ini is null when no memory profile has that name.
    struct Lookup
    {
        std::unique_lock<std::mutex> lock;
        const IniFile* ini = nullptr;
    };
    static Lookup Find(std::string_view name);

private:
    std::string m_name;
    IniFile m_ini; // parsed once: every read of the text is a lookup
};

} // namespace win::profile
