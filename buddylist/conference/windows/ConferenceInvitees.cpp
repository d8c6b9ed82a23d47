/*
 * Works out whom the frame's Conference command invites and whether the command is offered at all.
 * Both answers come from node states read at the moment of the call: a group, known by type 1,
 * counts through its children, a person through its own online state. Nothing is kept between
 * calls, so the caller passes the entries in each time.
 */
#include "buddylist/conference/windows/ConferenceInvitees.h"

#include "buddylist/core/CBuddyNode.h"
#include "platform/base/Clock.h"

#include <algorithm>

namespace {

bool IsGroup(const CBuddyNode& node)
{
    return node.GetType() == 1;
}

bool HasOnlinePerson(const CBuddyNode& group)
{
    for (const CBuddyNode* person = group.GetFirstChild(); person; person = group.GetNextChild(person))
        if (person->IsOnline())
            return true;
    return false;
}

} // namespace

std::vector<const CBuddyNode*> OnlinePersonsOf(const std::vector<const CBuddyNode*>& chosen)
{
    std::vector<const CBuddyNode*> persons;
    const auto take = [&persons](const CBuddyNode* person) {
        if (person->IsOnline())
            persons.push_back(person);
    };
    // A person chosen both directly and through its group comes out twice; an offline one is
    // dropped either way.
    for (const CBuddyNode* node : chosen) {
        if (!IsGroup(*node)) {
            take(node);
            continue;
        }
        for (const CBuddyNode* person = node->GetFirstChild(); person; person = node->GetNextChild(person))
            take(person);
    }
    return persons;
}

bool ConferenceCommandEnabled(const ConferenceCommandState& state)
{
    // A group's member name is its display name, which needs no "@".
    if (!state.serviceUp || !state.current || state.current->GetMemberName().find('@') == std::string::npos)
        return false;
    if (state.canMessage)
        return true;
    const bool markedOnline =
        std::any_of(state.marked.begin(), state.marked.end(), [](const CBuddyNode* node) {
            return IsGroup(*node) ? HasOnlinePerson(*node) : node->IsOnline();
        });
    if (markedOnline)
        return true;
    // Marks outrank the current entry: when only offline entries are marked, a current group with
    // online people does not enable the command here.
    return state.marked.empty() && IsGroup(*state.current) && HasOnlinePerson(*state.current);
}

std::string ConferenceTitle(const std::string& nickName)
{
    return nickName + "'s conference";
}

std::string MakeTimeStamp()
{
    return win::FormatLocalTime("%H%M%S");
}
