#pragma once
// Who the frame's Conference command and drops invite, and when the command is offered: the
// online persons among the chosen entries (for a group, its online persons), the command's
// enabling rule, the title of a conference this member starts and the time stamp of its name.

#include <string>
#include <vector>

class CBuddyNode;

// The chosen entries' online persons, in order; a group gives its online persons.
std::vector<const CBuddyNode*> OnlinePersonsOf(const std::vector<const CBuddyNode*>& chosen);

struct ConferenceCommandState
{
    bool serviceUp = false;
    const CBuddyNode* current = nullptr; // null: no list panel or no current item
    bool canMessage = false;
    std::vector<const CBuddyNode*> marked;
};
bool ConferenceCommandEnabled(const ConferenceCommandState& state);

// The setting InviteNickName followed by "'s conference".
std::string ConferenceTitle(const std::string& nickName);
// The time of day as six digits, HHMMSS.
std::string MakeTimeStamp();
