/*
 * Reads the installed games from the registry and answers two lookups over them, by game name and
 * by identifier text. Both lookups enumerate the key afresh on each call, so a game installed or
 * removed meanwhile is noticed.
 */
#include "client/core/games/GameRegistry.h"

#include "platform/base/StrCase.h"
#include "platform/com/Com.h"
#include "platform/com/Registration.h"
#include "platform/profile/Profile.h"

using namespace win;

namespace {

// A place address's game is looked up with names and values of up to 255 characters.
constexpr unsigned kAddressGameTextMax = 256;

} // namespace

std::optional<std::vector<GameEntry>> ListRegisteredGames(unsigned textMax)
{
    HKEY games = nullptr;
    if (RegOpenKey(HKEY_CLASSES_ROOT, com::kGamesKey, &games) != ERROR_SUCCESS)
        return std::nullopt;
    std::vector<GameEntry> entries;
    std::vector<char> name(textMax);
    std::vector<char> value(textMax);
    for (DWORD index = 0; RegEnumKey(games, index, name.data(), DWORD(textMax)) == ERROR_SUCCESS; ++index) {
        // RegQueryValue overwrites size with the length it read, so it is reset for each subkey.
        // Otherwise a 38-character identifier would leave 39, and a longer value after it would
        // not fit.
        LONG size = LONG(textMax);
        if (RegQueryValue(games, name.data(), value.data(), &size) == ERROR_SUCCESS)
            entries.push_back({name.data(), value.data()});
    }
    RegCloseKey(games);
    return entries;
}

std::optional<std::string> FindGameClassIdText(const std::string& gameName)
{
    std::optional<std::string> found;
    // With this smaller buffer a 300-character name ends the walk and hides the subkeys after it,
    // while IsGameRegistered, using the default 1024, reads past it.
    const std::optional<std::vector<GameEntry>> games = ListRegisteredGames(kAddressGameTextMax);
    if (!games)
        return found;
    for (const GameEntry& entry : *games) {
        if (EqualsNoCase(entry.name, gameName))
            found = entry.clsidText;
    }
    return found;
}

bool IsGameRegistered(const std::string& clsidText)
{
    CLSID clsid;
    if (FAILED(CLSIDFromString(clsidText.c_str(), &clsid)))
        return false;
    const std::optional<std::vector<GameEntry>> games = ListRegisteredGames();
    if (!games)
        return false;
    for (const GameEntry& entry : *games) {
        if (entry.clsidText == clsidText)
            return true;
    }
    return false;
}
