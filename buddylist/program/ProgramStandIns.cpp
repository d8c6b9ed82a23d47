#include "buddylist/program/ProgramStandIns.h"

#include "buddylist/program/Neighbour.h"
#include "platform/base/Trace.h"

void ProgramStandIns::AddNodeItem(CBuddyNode&)
{
    NotBuiltYet(Neighbour::BuddyPanel, "AddNodeItem");
}

void ProgramStandIns::ShowPresence(const std::string& memberName, bool online, const std::string& displayName)
{
    NotBuiltYet(Neighbour::BuddyPanel, "ShowPresence");
    win::trace::Write("kesto: " + memberName + (online ? " online" : " offline") +
                      (displayName.empty() ? "" : " (" + displayName + ")"));
}

void ProgramStandIns::SetServerText(const std::string&)
{
    NotBuiltYet(Neighbour::BuddyPanel, "SetServerText");
}

void ProgramStandIns::ShowOnlineOnly(bool)
{
    NotBuiltYet(Neighbour::BuddyPanel, "ShowOnlineOnly");
}

void ProgramStandIns::RefreshState()
{
    NotBuiltYet(Neighbour::BuddyPanel, "RefreshState");
}

void ProgramStandIns::AddPersonOrGroup(const std::string& name)
{
    NotBuiltYet(Neighbour::BuddyPanel, "AddPersonOrGroup");
    win::trace::Write("kesto: add " + name);
}

void ProgramStandIns::SetStripState(int)
{
    NotBuiltYet(Neighbour::StatusStrip, "SetState");
}

void ProgramStandIns::SetTrayIcon(uint32_t, const std::string&)
{
    NotBuiltYet(Neighbour::TrayIcon, "SetIcon");
}

void ProgramStandIns::SetStatusBarText(const std::string& text)
{
    NotBuiltYet(Neighbour::StatusStrip, "SetStatusBarText");
    win::trace::Write("kesto: status " + text);
}

void ProgramStandIns::SetWaitCursor(bool)
{
    NotBuiltYet(Neighbour::StatusStrip, "SetWaitCursor");
}

void ProgramStandIns::SetSignedOn(bool)
{
    NotBuiltYet(Neighbour::Messenger, "SetSignedOn");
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

void ProgramStandIns::SendIM(uint32_t, const std::string&, const std::string&)
{
    NotBuiltYet(Neighbour::Messenger, "SendIM");
}

void ProgramStandIns::CloseWindows()
{
    NotBuiltYet(Neighbour::Messenger, "CloseWindows");
}

void ProgramStandIns::OpenRegistrationPage()
{
    NotBuiltYet(Neighbour::BrowserLauncher, "OpenRegistrationPage");
}

IFrameDialogs::ImportChoice ProgramStandIns::AskImportList()
{
    NotBuiltYet(Neighbour::BuddyPanel, "ImportList");
    return ImportChoice::Cancel;
}

bool ProgramStandIns::AskListFileName(bool, std::string&)
{
    NotBuiltYet(Neighbour::BuddyPanel, "ListFileName");
    return false;
}
