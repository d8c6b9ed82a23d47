#include "buddylist/program/ProgramStandIns.h"

#include "buddylist/core/CBuddyNode.h"
#include "buddylist/frame/AlertSound.h"
#include "buddylist/im/CMessenger.h"
#include "buddylist/program/Neighbour.h"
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

void ProgramStandIns::SetSignedOn(bool signedOn)
{
    if (m_messenger)
        m_messenger->SetSignedOn(signedOn);
    NotBuiltYet(Neighbour::AdBanners, "SetSignedOn");
}

void ProgramStandIns::ConferencesDown()
{
    NotBuiltYet(Neighbour::ConferenceClient, "Down");
}

void ProgramStandIns::ConferencesUp()
{
    NotBuiltYet(Neighbour::ConferenceClient, "Up");
}

void ProgramStandIns::SendIM(uint32_t number, const std::string& displayName, const std::string& memberName)
{
    if (m_messenger)
        m_messenger->SendIM(number, displayName, memberName);
}

void ProgramStandIns::CloseWindows()
{
    if (m_messenger)
        m_messenger->CloseAll();
}

void ProgramStandIns::OpenRegistrationPage()
{
    NotBuiltYet(Neighbour::BrowserLauncher, "OpenRegistrationPage");
}

bool ProgramStandIns::HitTestDropTarget(int, int)
{
    NotBuiltYet(Neighbour::DropTargets, "HitTestDropTarget");
    return false;
}

bool ProgramStandIns::DropPerson(CBuddyNode& person)
{
    NotBuiltYet(Neighbour::DropTargets, "DropPerson");
    win::trace::Write("kesto: dropped " + person.GetMemberName());
    return false;
}

void ProgramStandIns::Alert(const std::string& soundFile, int blinks)
{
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
    NotBuiltYet(Neighbour::MemberCommands, kNames[int(command)]);
    win::trace::Write(std::string("kesto: ") + kNames[int(command)] + " " + memberName);
}

bool ProgramPanelDialogs::AskAdd(CBuddyManager& manager, CBuddyPanel& panel, const std::string& memberName,
                                 AddResult& result)
{
    win::trace::Write("kesto: add " + memberName);
    return KestoPanelDialogs::AskAdd(manager, panel, memberName, result);
}
