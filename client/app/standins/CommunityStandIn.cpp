/*
 * Routes the client core's community calls to the parts of the program that carry them out. The
 * status picture and the chat window are references and are used directly. The other parts are
 * pointers that may still be null, so a call through one tests it first. When the part is missing,
 * a yes-or-no question answers false, a text comes back empty, a window handle is null and a plain
 * command does nothing. The state behind the answers lives in those parts, and the calls here only
 * adapt arguments and results.
 */
#include "client/app/standins/CommunityStandIn.h"

#include "client/app/chatsites/ProgramChatWindow.h"
#include "client/app/chatsites/ProgramSmallDialogs.h"
#include "client/app/events/ProgramEvents.h"
#include "client/app/memberwindows/ProgramMemberWindows.h"
#include "client/app/people/ProgramPeople.h"
#include "client/app/places/ProgramPlaces.h"
#include "client/app/standins/NotBuiltYet.h"
#include "client/community/tips/CTipManager.h"
#include "client/app/seating/ProgramSeatMap.h"
#include "client/app/seating/ProgramStatusPicture.h"
#include "client/room/gestures/CGesturePalette.h"

void CommunityStandIn::SetStatusState(int state)
{
    m_status.SetState(state);
}

void CommunityStandIn::EnableStatusPicture(bool enable)
{
    m_status.Enable(enable);
}

void CommunityStandIn::PlaceStatusPicture()
{
    m_status.Reposition();
}

// False means either that the people area is not connected yet or that it has no manager; the
// caller cannot tell the two apart.
bool CommunityStandIn::PeopleManagerExists()
{
    return m_people && m_people->ManagerExists();
}

void CommunityStandIn::SetPeopleManagerTitle(const std::string& title)
{
    if (m_people)
        m_people->SetTitle(title);
}

void CommunityStandIn::RebuildPeople(int rebuild)
{
    if (m_people)
        m_people->Rebuild(rebuild);
}

void CommunityStandIn::RedrawPeople()
{
    if (m_people)
        m_people->Redraw();
}

// The test of the pointer comes first in the condition, so PageKnows is not reached without a
// people area.
bool CommunityStandIn::PeoplePageKnows(uint32_t memberId)
{
    return m_people && m_people->PageKnows(memberId);
}

// A description that arrives before the people area is connected is dropped, not kept for later.
void CommunityStandIn::ForwardDescription(uint32_t kind, const ZxElementData& description)
{
    if (m_people)
        m_people->OnElementData(kind, description);
}

bool CommunityStandIn::FindGesture(const std::string& name, std::string& file)
{
    // The palette is fetched on each call and may be null; the gesture then counts as not found
    // and file is left untouched.
    CGesturePalette* palette = m_chat.GesturePalette();
    // The palette's numeric result is turned into a bool: zero is not found, any other value is
    // found.
    return palette && palette->FindGesture(name, file) != 0;
}

// The reply is matched by its number and list alone; its text is not passed on. False tells the
// caller that the pending list did not take it, which is also the answer while there are no member
// windows.
bool CommunityStandIn::CompleteRequest(uint32_t number, const std::string& /*text*/, const TmblList& list)
{
    return m_members && m_members->Pending().CompleteRequest(number, list);
}

// Uses the same pending list as CompleteRequest, so successes and refusals are looked up by
// request number in one place.
bool CommunityStandIn::ReportError(uint32_t number, uint16_t code)
{
    // The place's refusals of whispers name the member the whisper went to.
    return m_members && m_members->Pending().ReportError(number, code);
}

// Goes through the pending list, not straight to a window. A message that comes before the member
// windows are connected is lost.
void CommunityStandIn::OnPrivateMessage(uint32_t senderId, const std::string& senderName, const std::string& text,
                                        const TmblBuffer& data, const std::string& displayName)
{
    if (m_members)
        m_members->Pending().OnPrivateMessage(senderId, senderName, text, data, displayName);
}

// Empties the registry only; no call is made here on the pending list or the ignore list.
void CommunityStandIn::ClearMemberWindows()
{
    if (m_members)
        m_members->Registry().RemoveAll();
}

// Without the member windows nobody counts as ignored, so messages are not held back on that
// account.
bool CommunityStandIn::IsIgnored(uint32_t memberId, const std::string& name)
{
    return m_members && m_members->IsIgnored(memberId, name);
}

bool CommunityStandIn::HasIdentityWindow(uint32_t memberId)
{
    return m_members && m_members->HasIdentityWindow(memberId);
}

void CommunityStandIn::GiveIdentityData(uint32_t memberId, const TmblBuffer& block)
{
    if (m_members)
        m_members->GiveIdentityData(memberId, block);
}

// False also covers the case without member windows, so the bytes were then not used.
bool CommunityStandIn::SetIdentityPicture(uint32_t memberId, const TmblBuffer& bytes)
{
    return m_members && m_members->SetIdentityPicture(memberId, bytes);
}

bool CommunityStandIn::PlacesManagerExists()
{
    return m_places && m_places->ManagerExists();
}

void CommunityStandIn::ShowPlacesList(uint32_t a, uint32_t b, bool c, const TmblList& list, uint32_t x, uint32_t y,
                                      uint32_t z)
{
    if (m_places)
        m_places->ShowPlaces(a, b, c, list, x, y, z);
}

bool CommunityStandIn::RoomFullShown()
{
    return m_dialogs && m_dialogs->RoomFullShown();
}

// A null handle means that no dialog was made, so a caller must test it before using it as a
// window.
win::HWND CommunityStandIn::CreateRoomFullDialog()
{
    return m_dialogs ? m_dialogs->CreateRoomFullDialog() : nullptr;
}

bool CommunityStandIn::RunServerInaccessibleDialog()
{
    return m_dialogs && m_dialogs->RunServerInaccessibleDialog();
}

void CommunityStandIn::RunWarningDialog(const std::string& text)
{
    if (m_dialogs)
        m_dialogs->RunWarningDialog(text);
}

ICommunityUi::LeavingNoticeAnswer CommunityStandIn::RunLeavingNotice()
{
    // Without the dialogs no notice is shown and the caller gets a value-initialised answer.
    return m_dialogs ? m_dialogs->RunLeavingNotice() : LeavingNoticeAnswer{};
}

void CommunityStandIn::ShowTip(int topic, int forced)
{
    // The interface passes forced as an int and the tip manager gets a bool, so 2 counts as forced
    // just as 1 does.
    if (m_tips)
        m_tips->ShowTip(topic, forced != 0);
}

void CommunityStandIn::OpenInvitation(const std::string& text, const std::string& name)
{
    // The order changes here: this call receives the text first, while the events object takes the
    // name first. Both are strings, so the compiler would not notice a swap.
    if (m_events)
        m_events->OpenInvitation(name, text);
}

void CommunityStandIn::AddInteractionItem(uint32_t senderId, const std::string& text)
{
    if (m_events)
        m_events->Events().AddInteractionItem(senderId, text);
}

bool CommunityStandIn::OfferSearchResult(uint32_t /*number*/, const TmblList& /*list*/)
{
    NotBuiltYet(Neighbour::ServersAndLocate, "OfferSearchResult");
    return {};
}

// True means the events object took the reply as its own; false leaves it for the caller to
// handle.
bool CommunityStandIn::OfferInviteeReply(uint32_t number, const std::string& text, const TmblList& list)
{
    return m_events && m_events->OfferInviteeReply(number, text, list);
}

// The two tests are separate so that a missing seat map does not keep the event dialogs open, nor
// the other way round.
void CommunityStandIn::CloseAuditoriumDialogs()
{
    if (m_seatMap)
        m_seatMap->Close();
    if (m_events)
        m_events->Events().CloseAuditoriumDialogs();
}

void CommunityStandIn::DestroyParticipateDialog()
{
    if (m_events)
        m_events->Events().DestroyParticipateDialog();
}

void CommunityStandIn::ClearEventQuestion()
{
    if (m_events)
        m_events->Events().ClearEventQuestion();
}

std::string CommunityStandIn::GetEventQuestion()
{
    // An empty text stands both for no events object and for an empty question.
    return m_events ? m_events->Events().GetEventQuestion() : std::string();
}

void CommunityStandIn::OnEventQuestion(const std::string& text)
{
    if (m_events)
        m_events->Events().OnEventQuestion(text);
}

void CommunityStandIn::ReplaceVoteDialog(const std::string& text)
{
    if (m_events)
        m_events->Events().ReplaceVoteDialog(text);
}

bool CommunityStandIn::WelcomeDialogOpen()
{
    return m_events && m_events->Events().WelcomeDialogOpen();
}

// Only the picture is passed on; the event's text is not used.
void CommunityStandIn::SetWelcomeEvent(const std::string& /*text*/, const TmblBuffer& picture)
{
    if (m_events)
        m_events->Events().SetWelcomeEvent(picture);
}

std::string CommunityStandIn::InteractionTypeName(int type)
{
    return m_events ? m_events->Events().InteractionTypeName(type) : std::string();
}

// The people manager holds no broadcast banner, so the banner's other calls are never reached.
bool CommunityStandIn::HasBroadcastBanner()
{
    return false;
}

// Agrees with HasBroadcastBanner: with no banner held, none can be showing.
bool CommunityStandIn::BannerShowing()
{
    return false;
}

// This and the banner calls after it are empty because the interface requires them, while
// HasBroadcastBanner answers false.
void CommunityStandIn::SetBannerPermanent() {}

void CommunityStandIn::SetBannerDisplayTime(uint32_t /*number*/, uint16_t /*permanentTime*/) {}

void CommunityStandIn::SetBannerTexts(const std::string& /*text*/, const std::string& /*url*/) {}

void CommunityStandIn::ShowReceivedBroadcast() {}
