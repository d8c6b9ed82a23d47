#pragma once
// Which entries of the list's context menus are offered: the person menu by the can-message flag,
// the member name's at sign and the other marks; both greying the launch entry while a chat client
// runs.

#include <string>
#include <vector>

struct PanelMenuState
{
    bool group = false;
    bool canMessage = false;
    bool othersMarked = false;
    bool chatClientRunning = false;
    std::string memberName;
};

struct MenuEntryState
{
    unsigned command;
    bool enabled;
    friend bool operator==(const MenuEntryState&, const MenuEntryState&) = default;
};

namespace panelmenu {
constexpr unsigned kPersonMenu = 163, kGroupMenu = 164;
constexpr unsigned kRemovePerson = 32796, kSendMessage = 32797, kRenamePerson = 32798, kAdd = 32799,
                   kRenameGroup = 32800, kRemoveGroup = 32801, kConferencePerson = 32813,
                   kConferenceGroup = 32814, kTellPerson = 32817, kTellGroup = 32818, kProfile = 32820,
                   kMoreInfo = 32823, kLaunch = 32826, kGoToRoom = 32827, kDirectory = 32784;
} // namespace panelmenu

// The entries to enable or grey; the "tell someone" entries are deleted by the caller.
std::vector<MenuEntryState> MenuEntries(const PanelMenuState& state);
