#pragma once
// What the buddy panel hands to parts of the program beside it: the windows that take dropped
// persons (conference windows, the who-can-see-me dialog), the entry and exit alerts, and the
// frame's commands on one member.

#include <string>

class CBuddyNode;

class IPanelNeighbours
{
public:
    virtual ~IPanelNeighbours() = default;
    // Whether the window under a screen point takes dropped persons.
    virtual bool HitTestDropTarget(int screenX, int screenY) = 0;
    // A person dropped there; true when it was taken.
    virtual bool DropPerson(CBuddyNode& person) = 0;
    // A sound file played and, with blinks above 0, the tray icon blinking.
    virtual void Alert(const std::string& soundFile, int blinks) = 0;

    enum class MemberCommand
    {
        Conference, // with the marked people
        Profile,
        GoToRoom,
        MoreInfo,
    };
    virtual void RunMemberCommand(MemberCommand command, const std::string& memberName) = 0;
};
