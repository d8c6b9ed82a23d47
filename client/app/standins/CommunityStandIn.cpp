#include "client/app/standins/CommunityStandIn.h"

#include "client/app/sites/ProgramChatWindow.h"
#include "client/app/standins/NotBuiltYet.h"
#include "client/community/seating/StatusPictureStandIn.h"
#include "client/room/gestures/CGesturePalette.h"

void CommunityStandIn::SetStatusState(int state)
{
    m_status.SetState(state);
}

void CommunityStandIn::EnableStatusPicture(bool /*enable*/)
{
    NotBuiltYet("community features", "EnableStatusPicture");
}

void CommunityStandIn::PlaceStatusPicture()
{
    NotBuiltYet("community features", "PlaceStatusPicture");
}

bool CommunityStandIn::PeopleManagerExists()
{
    NotBuiltYet("community features", "PeopleManagerExists");
    return {};
}

void CommunityStandIn::SetPeopleManagerTitle(const std::string& /*title*/)
{
    NotBuiltYet("community features", "SetPeopleManagerTitle");
}

void CommunityStandIn::RebuildPeople(int /*rebuild*/)
{
    NotBuiltYet("community features", "RebuildPeople");
}

void CommunityStandIn::RedrawPeople()
{
    NotBuiltYet("community features", "RedrawPeople");
}

bool CommunityStandIn::PeoplePageKnows(uint32_t /*memberId*/)
{
    NotBuiltYet("community features", "PeoplePageKnows");
    return {};
}

void CommunityStandIn::ForwardDescription(uint32_t /*a*/, const ZxElementData& /*description*/)
{
    NotBuiltYet("community features", "ForwardDescription");
}

bool CommunityStandIn::FindGesture(const std::string& name, std::string& file)
{
    CGesturePalette* palette = m_chat.GesturePalette();
    return palette && palette->FindGesture(name, file) != 0;
}

bool CommunityStandIn::CompleteRequest(uint32_t /*number*/, const std::string& /*text*/,
                                       const TmblList& /*list*/)
{
    NotBuiltYet("community features", "CompleteRequest");
    return {};
}

bool CommunityStandIn::ReportError(uint32_t /*number*/, uint16_t /*code*/)
{
    NotBuiltYet("community features", "ReportError");
    return {};
}

void CommunityStandIn::OnPrivateMessage(uint32_t /*senderId*/, const std::string& /*senderName*/,
                                        const std::string& /*text*/, const TmblBuffer& /*data*/,
                                        const std::string& /*displayName*/)
{
    NotBuiltYet("community features", "OnPrivateMessage");
}

void CommunityStandIn::ClearMemberWindows()
{
    NotBuiltYet("community features", "ClearMemberWindows");
}

bool CommunityStandIn::IsIgnored(uint32_t /*memberId*/, const std::string& /*name*/)
{
    NotBuiltYet("community features", "IsIgnored");
    return {};
}

bool CommunityStandIn::HasIdentityWindow(uint32_t /*memberId*/)
{
    NotBuiltYet("community features", "HasIdentityWindow");
    return {};
}

void CommunityStandIn::GiveIdentityData(uint32_t /*memberId*/, const TmblBuffer& /*block*/)
{
    NotBuiltYet("community features", "GiveIdentityData");
}

bool CommunityStandIn::SetIdentityPicture(uint32_t /*memberId*/, const TmblBuffer& /*bytes*/)
{
    NotBuiltYet("community features", "SetIdentityPicture");
    return {};
}

bool CommunityStandIn::PlacesManagerExists()
{
    NotBuiltYet("community features", "PlacesManagerExists");
    return {};
}

void CommunityStandIn::ShowPlacesList(uint32_t /*a*/, uint32_t /*b*/, bool /*c*/, const TmblList& /*list*/,
                                      uint32_t /*x*/, uint32_t /*y*/, uint32_t /*z*/)
{
    NotBuiltYet("community features", "ShowPlacesList");
}

bool CommunityStandIn::RoomFullShown()
{
    NotBuiltYet("community features", "RoomFullShown");
    return {};
}

win::HWND CommunityStandIn::CreateRoomFullDialog()
{
    NotBuiltYet("community features", "CreateRoomFullDialog");
    return {};
}

bool CommunityStandIn::RunServerInaccessibleDialog()
{
    NotBuiltYet("community features", "RunServerInaccessibleDialog");
    return {};
}

void CommunityStandIn::RunWarningDialog(const std::string& /*text*/)
{
    NotBuiltYet("community features", "RunWarningDialog");
}

void CommunityStandIn::ShowTip(int /*topic*/, int /*forced*/)
{
    NotBuiltYet("community features", "ShowTip");
}

void CommunityStandIn::OpenInvitation(const std::string& /*text*/, const std::string& /*name*/)
{
    NotBuiltYet("community features", "OpenInvitation");
}

void CommunityStandIn::AddInteractionItem(const std::string& /*text*/)
{
    NotBuiltYet("community features", "AddInteractionItem");
}

bool CommunityStandIn::OfferSearchResult(uint32_t /*number*/, const TmblList& /*list*/)
{
    NotBuiltYet("community features", "OfferSearchResult");
    return {};
}

bool CommunityStandIn::OfferInviteeReply(uint32_t /*number*/, const std::string& /*text*/,
                                         const TmblList& /*list*/)
{
    NotBuiltYet("community features", "OfferInviteeReply");
    return {};
}

void CommunityStandIn::CloseAuditoriumDialogs()
{
    NotBuiltYet("community features", "CloseAuditoriumDialogs");
}

void CommunityStandIn::DestroyParticipateDialog()
{
    NotBuiltYet("community features", "DestroyParticipateDialog");
}

void CommunityStandIn::ClearEventQuestion()
{
    NotBuiltYet("community features", "ClearEventQuestion");
}

std::string CommunityStandIn::GetEventQuestion()
{
    NotBuiltYet("community features", "GetEventQuestion");
    return {};
}

void CommunityStandIn::OnEventQuestion(const std::string& /*text*/)
{
    NotBuiltYet("community features", "OnEventQuestion");
}

void CommunityStandIn::ReplaceVoteDialog(const std::string& /*text*/)
{
    NotBuiltYet("community features", "ReplaceVoteDialog");
}

bool CommunityStandIn::WelcomeDialogOpen()
{
    NotBuiltYet("community features", "WelcomeDialogOpen");
    return {};
}

void CommunityStandIn::SetWelcomeEvent(const std::string& /*text*/, const TmblBuffer& /*picture*/)
{
    NotBuiltYet("community features", "SetWelcomeEvent");
}

std::string CommunityStandIn::InteractionTypeName(int /*type*/)
{
    NotBuiltYet("community features", "InteractionTypeName");
    return {};
}

bool CommunityStandIn::HasBroadcastBanner()
{
    NotBuiltYet("community features", "HasBroadcastBanner");
    return {};
}

bool CommunityStandIn::BannerShowing()
{
    NotBuiltYet("community features", "BannerShowing");
    return {};
}

void CommunityStandIn::SetBannerPermanent()
{
    NotBuiltYet("community features", "SetBannerPermanent");
}

void CommunityStandIn::SetBannerDisplayTime(uint32_t /*number*/, uint16_t /*permanentTime*/)
{
    NotBuiltYet("community features", "SetBannerDisplayTime");
}

void CommunityStandIn::SetBannerTexts(const std::string& /*text*/, const std::string& /*url*/)
{
    NotBuiltYet("community features", "SetBannerTexts");
}

void CommunityStandIn::ShowReceivedBroadcast()
{
    NotBuiltYet("community features", "ShowReceivedBroadcast");
}
