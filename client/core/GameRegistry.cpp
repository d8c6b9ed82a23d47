/*
 * Reads the registered games from the registry and answers whether a class id is among them. The
 * lookup rereads the key on each call, so nothing is cached.
 */
#include "client/core/GameRegistry.h"

#include "platform/com/Com.h"
#include "platform/com/Registration.h"
#include "platform/profile/Profile.h"

using namespace win;

namespace {

// Names and values of the games key are read into buffers of this size.
constexpr DWORD kGameKeyTextMax = 1024;

} // namespace

// No value means the key could not be opened; an empty list means it opened but gave no entries.
std::optional<std::vector<GameEntry>> ListRegisteredGames()
{
    HKEY games = nullptr;
    if (RegOpenKey(HKEY_CLASSES_ROOT, com::kGamesKey, &games) != ERROR_SUCCESS)
        return std::nullopt;
    std::vector<GameEntry> entries;
    char name[kGameKeyTextMax];
    for (DWORD index = 0; RegEnumKey(games, index, name, kGameKeyTextMax) == ERROR_SUCCESS; ++index) {
        char value[kGameKeyTextMax];
        // RegQueryValue overwrites the size with the length it read, so it is set to the full
        // buffer again for each game.
        LONG size = LONG(kGameKeyTextMax);
        if (RegQueryValue(games, name, value, &size) == ERROR_SUCCESS)
            entries.push_back({name, value});
    }
    RegCloseKey(games);
    return entries;
}

bool IsGameRegistered(const std::string& clsidText)
{
    // The parsed id serves only to reject malformed text; the match below compares the strings
    // themselves.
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
