#pragma once
// The games key of the registry (HKEY_CLASSES_ROOT "Software\Vezivazod\ZxGames32"): one subkey
// per installed game, named by the game, whose default value is its control's class identifier
// in text form. Only a control listed there is ever created.

#include <optional>
#include <string>
#include <vector>

struct GameEntry
{
    std::string name;      // the subkey
    std::string clsidText; // its default value, as stored
};

// The readable entries in the key's order; nothing when the key cannot be opened. A subkey whose
// default value cannot be read (also one longer than textMax - 1) is left out; a name that long
// ends the enumeration.
std::optional<std::vector<GameEntry>> ListRegisteredGames(unsigned textMax = 1024);

// The class identifier text of the game a place address names: the value of the subkey whose
// name equals the name, ignoring case (of several, the last one enumerated); names and values
// are read up to 255 characters. Nothing when no subkey matches or the key is missing.
std::optional<std::string> FindGameClassIdText(const std::string& gameName);

// True when the text is a class identifier and a subkey's default value is exactly that text
// (letter case included).
bool IsGameRegistered(const std::string& clsidText);
