/*
 * Builds the context menu's entries in order, each with its enabled flag, with one set for a group
 * and another for a person.
 */
#include "buddylist/panel/PanelMenuRules.h"

using namespace panelmenu;

std::vector<MenuEntryState> MenuEntries(const PanelMenuState& state)
{
    const bool launch = !state.chatClientRunning;
    if (state.group)
        return {{kAdd, true},
                {kRemoveGroup, true},
                {kConferenceGroup, true},
                {kRenameGroup, !state.othersMarked},
                {kLaunch, launch}};
    const bool alone = state.canMessage && !state.othersMarked;
    // With nobody else marked and messaging possible, "ann@host" enables conference and "ann"
    // enables go to room.
    const bool atSign = state.memberName.find('@') != std::string::npos;
    return {{kRemovePerson, true},
            {kSendMessage, alone},
            {kProfile, alone},
            {kRenamePerson, !state.othersMarked},
            {kConferencePerson, alone && atSign},
            {kGoToRoom, alone && !atSign},
            {kLaunch, launch}};
}
