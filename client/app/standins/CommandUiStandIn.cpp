#include "client/app/standins/CommandUiStandIn.h"

#include "client/app/elements/LocalMemberCommands.h"
#include "client/app/sites/ProgramTourSetupSite.h"
#include "client/app/standins/NotBuiltYet.h"
#include "client/community/seating/StatusPictureStandIn.h"
#include "client/room/avatars/CMemberWnd.h"
#include "platform/user/wm/WinUserWm.h"
#include "resources/ZxRes.h"

uint32_t CommandUiStandIn::GetColor(unsigned index)
{
    return ::GetColor(index);
}

bool CommandUiStandIn::UsesOldPlacesManager()
{
    int32_t flag = 0;
    return ::GetUseOldPTG(&flag) != 0;
}

bool CommandUiStandIn::NetscapeDefault()
{
    return ::GetNetscapeDefault() != 0;
}

bool CommandUiStandIn::HasActiveChatPage()
{
    NotBuiltYet("chat window commands", "HasActiveChatPage");
    return {};
}

void CommandUiStandIn::AddTranscriptLine(const std::string& /*speaker*/, const std::string& /*text*/,
                                         uint32_t /*colour*/)
{
    NotBuiltYet("chat window commands", "AddTranscriptLine");
}

void CommandUiStandIn::EnableChatInput(bool /*enable*/)
{
    NotBuiltYet("chat window commands", "EnableChatInput");
}

void CommandUiStandIn::SetEnterTabState(bool /*inRoom*/)
{
    NotBuiltYet("chat window commands", "SetEnterTabState");
}

bool CommandUiStandIn::SelectedPageHasTranscript()
{
    NotBuiltYet("chat window commands", "SelectedPageHasTranscript");
    return {};
}

void CommandUiStandIn::CloseImPage()
{
    NotBuiltYet("chat window commands", "CloseImPage");
}

void CommandUiStandIn::SaveTranscriptAs()
{
    NotBuiltYet("chat window commands", "SaveTranscriptAs");
}

bool CommandUiStandIn::CanEditCommand(unsigned /*id*/)
{
    NotBuiltYet("chat window commands", "CanEditCommand");
    return {};
}

void CommandUiStandIn::OnEditCommand(unsigned /*id*/)
{
    NotBuiltYet("chat window commands", "OnEditCommand");
}

bool CommandUiStandIn::GetLayoutMenuFlag()
{
    NotBuiltYet("chat window commands", "GetLayoutMenuFlag");
    return {};
}

void CommandUiStandIn::SetLayoutMenuFlag(bool /*on*/)
{
    NotBuiltYet("chat window commands", "SetLayoutMenuFlag");
}

void CommandUiStandIn::ShowLayoutMenu()
{
    NotBuiltYet("chat window commands", "ShowLayoutMenu");
}

void CommandUiStandIn::ShowRowInSidePane(bool /*show*/)
{
    NotBuiltYet("chat window commands", "ShowRowInSidePane");
}

void CommandUiStandIn::RecalcAvatarMetrics()
{
    NotBuiltYet("chat window commands", "RecalcAvatarMetrics");
}

void CommandUiStandIn::ReplaceMemberWindows()
{
    NotBuiltYet("chat window commands", "ReplaceMemberWindows");
}

void CommandUiStandIn::FocusChatWindow()
{
    NotBuiltYet("chat window commands", "FocusChatWindow");
}

bool CommandUiStandIn::IsOnStage()
{
    return m_member.IsOnStage();
}

void CommandUiStandIn::RequestMoveToList()
{
    m_member.RequestMoveToList();
}

void CommandUiStandIn::MoveGroupToList(ZxGroup* group)
{
    m_member.MoveGroupToList(group);
}

void CommandUiStandIn::MoveGroupTo(ZxGroup* group, const ZxLocator& locator)
{
    m_member.MoveGroupTo(group, locator);
}

void CommandUiStandIn::StartGame()
{
    m_member.StartGame();
}

void CommandUiStandIn::GuideTour(const std::string& picturePath)
{
    m_member.GuideTour(picturePath);
}

void CommandUiStandIn::LeaveGroup()
{
    NotBuiltYet("chat window commands", "LeaveGroup");
}

bool CommandUiStandIn::HideWindow(ZxElement* element)
{
    CMemberWnd* wnd = CMemberWnd::WindowOf(element);
    return wnd && wnd->m_hWnd && wnd->ShowWindow(win::SW_HIDE);
}

void CommandUiStandIn::ShowWindow(ZxElement* element)
{
    if (CMemberWnd* wnd = CMemberWnd::WindowOf(element); wnd && wnd->m_hWnd)
        wnd->ShowWindow(win::SW_SHOW);
}

int CommandUiStandIn::PrepareAnimator(uint32_t /*wParam*/)
{
    NotBuiltYet("chat window commands", "PrepareAnimator");
    return {};
}

int CommandUiStandIn::StartAnimator(int /*flag*/)
{
    NotBuiltYet("chat window commands", "StartAnimator");
    return {};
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
    if (m_tourSetup)
        m_tourSetup->RunDialog();
    else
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

void CommandUiStandIn::ShowHelpContents()
{
    NotBuiltYet("chat window commands", "ShowHelpContents");
}

void CommandUiStandIn::ApplyEmoticonSettings()
{
    NotBuiltYet("chat window commands", "ApplyEmoticonSettings");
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
