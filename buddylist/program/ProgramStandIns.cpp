/*
 * Answers the frame's and the panel's calls for parts that do not exist, mostly by tracing them.
 * NotBuiltYet writes one line per neighbour and operation however often it is called, while the
 * direct trace lines appear at every call. The conference calls are the exception: they reach the
 * real client while m_conferences is set and do nothing while it is null.
 */
#include "buddylist/program/ProgramStandIns.h"

#include "buddylist/core/CBuddyNode.h"
#include "buddylist/frame/AlertSound.h"
#include "buddylist/program/Neighbour.h"
#include "buddylist/program/ProgramConferences.h"
#include "platform/base/Trace.h"

void ProgramStandIns::SetTrayIcon(uint32_t, const std::string&)
{
    NotBuiltYet(Neighbour::TrayIcon, "SetIcon");
}

void ProgramStandIns::SetStatusBarText(const std::string& text)
{
    win::trace::Write("kesto: status " + text);
}

void ProgramStandIns::SetWaitCursor(bool)
{
    // The frame shows the wait cursor itself while busy.
}

void ProgramStandIns::SetSignedOn(bool)
{
    // Two neighbours share this call, so each is reported as its own pair.
    NotBuiltYet(Neighbour::Messenger, "SetSignedOn");
    NotBuiltYet(Neighbour::AdBanners, "SetSignedOn");
}

void ProgramStandIns::ConferencesDown()
{
    if (m_conferences)
        m_conferences->Down();
}

void ProgramStandIns::ConferencesUp()
{
    if (m_conferences)
        m_conferences->Up();
}

void ProgramStandIns::SendIM(uint32_t, const std::string&, const std::string&)
{
    NotBuiltYet(Neighbour::Messenger, "SendIM");
}

void ProgramStandIns::CloseWindows()
{
    if (m_conferences)
        m_conferences->CloseAll();
    NotBuiltYet(Neighbour::Messenger, "CloseWindows");
}

void ProgramStandIns::OpenRegistrationPage()
{
    NotBuiltYet(Neighbour::BrowserLauncher, "OpenRegistrationPage");
}

bool ProgramStandIns::HitTestDropTarget(int, int)
{
    NotBuiltYet(Neighbour::DropTargets, "HitTestDropTarget");
    // No point is ever a target, in keeping with DropPerson, which refuses every person.
    return false;
}

bool ProgramStandIns::DropPerson(CBuddyNode& person)
{
    NotBuiltYet(Neighbour::DropTargets, "DropPerson");
    // Written at each drop, unlike the line above, so every dropped person can be seen in the
    // trace.
    win::trace::Write("kesto: dropped " + person.GetMemberName());
    return false;
}

void ProgramStandIns::Alert(const std::string& soundFile, int blinks)
{
    // Sound and blink are independent: an empty file with 2 blinks only asks for the blink, and a
    // file with 0 blinks only plays the sound.
    if (!soundFile.empty())
        PlayAlertSound(soundFile);
    if (blinks > 0)
        StartBlink(blinks);
}

void ProgramStandIns::StartBlink(int)
{
    NotBuiltYet(Neighbour::TrayIcon, "Blink");
}

void ProgramStandIns::RunMemberCommand(MemberCommand command, const std::string& memberName)
{
    static const char* const kNames[] = {"Conference", "Profile", "GoToRoom", "MoreInfo"};
    // The name doubles as the operation, so each command is reported missing once. Two Profile
    // commands give one such line, and two lines with the member's name. kNames is indexed by the
    // command's value and must keep the enumerators' order.
    NotBuiltYet(Neighbour::MemberCommands, kNames[int(command)]);
    win::trace::Write(std::string("kesto: ") + kNames[int(command)] + " " + memberName);
}

bool ProgramPanelDialogs::AskAdd(CBuddyManager& manager, CBuddyPanel& panel, const std::string& memberName,
                                 AddResult& result)
{
    // Comes before the base class's dialog, so the member is in the trace even if the user
    // cancels.
    win::trace::Write("kesto: add " + memberName);
    return KestoPanelDialogs::AskAdd(manager, panel, memberName, result);
}
