#include "client/app/standins/CommandUiStandIn.h"

#include "client/app/standins/NotBuiltYet.h"
#include "client/community/seating/StatusPictureStandIn.h"

void CommandUiStandIn::ShowRowInSidePane(bool /*show*/)
{
    NotBuiltYet("chat window commands", "ShowRowInSidePane");
}

int CommandUiStandIn::GetStatusState()
{
    return m_status.GetState();
}

void CommandUiStandIn::ShowStatusState(int /*state*/)
{
    NotBuiltYet("chat window commands", "ShowStatusState");
}

bool CommandUiStandIn::CanGoBack()
{
    NotBuiltYet("chat window commands", "CanGoBack");
    return {};
}

bool CommandUiStandIn::CanGoForward()
{
    NotBuiltYet("chat window commands", "CanGoForward");
    return {};
}

bool CommandUiStandIn::IsLoading()
{
    NotBuiltYet("chat window commands", "IsLoading");
    return {};
}

void CommandUiStandIn::GoBack()
{
    NotBuiltYet("chat window commands", "GoBack");
}

void CommandUiStandIn::GoForward()
{
    NotBuiltYet("chat window commands", "GoForward");
}

void CommandUiStandIn::Reload()
{
    NotBuiltYet("chat window commands", "Reload");
}

void CommandUiStandIn::StopLoading()
{
    NotBuiltYet("chat window commands", "StopLoading");
}

bool CommandUiStandIn::HasPage()
{
    NotBuiltYet("chat window commands", "HasPage");
    return {};
}

void CommandUiStandIn::GetPageTexts(std::string& /*address*/, std::string& /*title*/)
{
    NotBuiltYet("chat window commands", "GetPageTexts");
}

bool CommandUiStandIn::RefreshFrameState()
{
    NotBuiltYet("chat window commands", "RefreshFrameState");
    return {};
}

std::optional<std::string> CommandUiStandIn::RunOpenLocation()
{
    NotBuiltYet("chat window commands", "RunOpenLocation");
    return {};
}

void CommandUiStandIn::RunIdentitySheet()
{
    NotBuiltYet("chat window commands", "RunIdentitySheet");
}

void CommandUiStandIn::RunTourSetup()
{
    NotBuiltYet("chat window commands", "RunTourSetup");
}

void CommandUiStandIn::RunAbout()
{
    NotBuiltYet("chat window commands", "RunAbout");
}

void CommandUiStandIn::RunBroadcast()
{
    NotBuiltYet("chat window commands", "RunBroadcast");
}

std::optional<std::string> CommandUiStandIn::RunStartAvApp()
{
    NotBuiltYet("chat window commands", "RunStartAvApp");
    return {};
}

void CommandUiStandIn::StartAvApp(const std::string& /*address*/)
{
    NotBuiltYet("chat window commands", "StartAvApp");
}

void CommandUiStandIn::OpenNewImWindow()
{
    NotBuiltYet("chat window commands", "OpenNewImWindow");
}

void CommandUiStandIn::OpenImWindow(uintptr_t /*userData*/, const std::string& /*displayName*/)
{
    NotBuiltYet("chat window commands", "OpenImWindow");
}

void CommandUiStandIn::ShowLocateDialog()
{
    NotBuiltYet("chat window commands", "ShowLocateDialog");
}

void CommandUiStandIn::ShowInviteeSelection()
{
    NotBuiltYet("chat window commands", "ShowInviteeSelection");
}

bool CommandUiStandIn::PrivateRoomDialogExists()
{
    NotBuiltYet("chat window commands", "PrivateRoomDialogExists");
    return {};
}

void CommandUiStandIn::ShowPrivateRoomDialog()
{
    NotBuiltYet("chat window commands", "ShowPrivateRoomDialog");
}

void CommandUiStandIn::CreatePrivateRoomDialog()
{
    NotBuiltYet("chat window commands", "CreatePrivateRoomDialog");
}

void CommandUiStandIn::ShowIgnoreList()
{
    NotBuiltYet("chat window commands", "ShowIgnoreList");
}

void CommandUiStandIn::OpenParticipateDialog()
{
    NotBuiltYet("chat window commands", "OpenParticipateDialog");
}

void CommandUiStandIn::CloseSeatMap()
{
    NotBuiltYet("chat window commands", "CloseSeatMap");
}

void CommandUiStandIn::CreateSeatMap()
{
    NotBuiltYet("chat window commands", "CreateSeatMap");
}

bool CommandUiStandIn::EventQuestionHasEntries()
{
    NotBuiltYet("chat window commands", "EventQuestionHasEntries");
    return {};
}

void CommandUiStandIn::ShowPlacesManagerPage(int /*page*/)
{
    NotBuiltYet("chat window commands", "ShowPlacesManagerPage");
}

void CommandUiStandIn::CreatePlacesManager(int /*page*/)
{
    NotBuiltYet("chat window commands", "CreatePlacesManager");
}

void CommandUiStandIn::ClosePlacesManager()
{
    NotBuiltYet("chat window commands", "ClosePlacesManager");
}

void CommandUiStandIn::AddFavourite(const std::string& /*title*/, const std::string& /*address*/)
{
    NotBuiltYet("chat window commands", "AddFavourite");
}

void CommandUiStandIn::ShowFavouritesPopup()
{
    NotBuiltYet("chat window commands", "ShowFavouritesPopup");
}


std::optional<IAppCommandUi::ServerChoice>
CommandUiStandIn::RunCommunityServers(const std::string& /*currentHost*/)
{
    NotBuiltYet("chat window commands", "RunCommunityServers");
    return {};
}

bool CommandUiStandIn::ExternalBrowserInstalled()
{
    NotBuiltYet("chat window commands", "ExternalBrowserInstalled");
    return {};
}

bool CommandUiStandIn::BrowserControlAvailable()
{
    NotBuiltYet("chat window commands", "BrowserControlAvailable");
    return {};
}

void CommandUiStandIn::MarkBrowserControlInUse()
{
    NotBuiltYet("chat window commands", "MarkBrowserControlInUse");
}

void CommandUiStandIn::SetExternalBrowserFlag()
{
    NotBuiltYet("chat window commands", "SetExternalBrowserFlag");
}

bool CommandUiStandIn::EndExternalBrowserProcess()
{
    NotBuiltYet("chat window commands", "EndExternalBrowserProcess");
    return {};
}
