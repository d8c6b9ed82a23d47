/*
 * Hands each community call on to the program object that carries it out and gives its answer back
 * in the interface's form. The status picture and the chat window are references and are called
 * without a test. The other parts are pointers fixed in the constructor, and each is tested on
 * every call, because one that was null then stays null for this object's life. The broadcast
 * banner's calls reach no object and have fixed answers.
 */
#include "client/app/community/ProgramCommunityUi.h"

#include "client/app/chatwindow/ProgramChatWindow.h"
#include "client/app/dialogs/ProgramSmallDialogs.h"
#include "client/app/events/ProgramEvents.h"
#include "client/app/memberwindows/ProgramMemberWindows.h"
#include "client/app/people/ProgramPeople.h"
#include "client/app/servers/ProgramLocate.h"
#include "client/app/places/ProgramPlaces.h"
#include "client/community/tips/CTipManager.h"
#include "client/app/seating/ProgramSeatMap.h"
#include "client/app/seating/ProgramStatusPicture.h"
#include "client/room/gestures/CGesturePalette.h"

void ProgramCommunityUi::SetStatusState(int state)
{
    m_status.SetState(state);
}

void ProgramCommunityUi::EnableStatusPicture(bool enable)
{
    m_status.Enable(enable);
}

void ProgramCommunityUi::PlaceStatusPicture()
{
    m_status.Reposition();
}

bool ProgramCommunityUi::PeopleManagerExists()
{
    // False has two causes that the caller cannot tell apart: there is no people object, or there
    // is one that has no manager at the moment.
    return m_people && m_people->ManagerExists();
}

void ProgramCommunityUi::SetPeopleManagerTitle(const std::string& title)
{
    // PeopleManagerExists is not consulted here, so the title is handed on even while no manager
    // exists, and the people object decides what becomes of it.
    if (m_people)
        m_people->SetTitle(title);
}

void ProgramCommunityUi::RebuildPeople(int rebuild)
{
    if (m_people)
        m_people->Rebuild(rebuild);
}

void ProgramCommunityUi::RedrawPeople()
{
    if (m_people)
        m_people->Redraw();
}

bool ProgramCommunityUi::PeoplePageKnows(uint32_t memberId)
{
    return m_people && m_people->PageKnows(memberId);
}

void ProgramCommunityUi::ForwardDescription(uint32_t kind, const ZxElementData& description)
{
    if (m_people)
        m_people->OnElementData(kind, description);
}

bool ProgramCommunityUi::FindGesture(const std::string& name, std::string& file)
{
    // The palette is fetched anew on each call and may be null. In that case the answer is false
    // and file keeps whatever the caller had in it.
    CGesturePalette* palette = m_chat.GesturePalette();
    return palette && palette->FindGesture(name, file) != 0;
}

bool ProgramCommunityUi::CompleteRequest(uint32_t number, const std::string& /*text*/, const TmblList& list)
{
    // The answer's text is dropped; the pending list gets the number and the list alone.
    // ReportError and OnPrivateMessage go to this same pending list, so all three must keep using
    // one ProgramMemberWindows.
    return m_members && m_members->Pending().CompleteRequest(number, list);
}

bool ProgramCommunityUi::ReportError(uint32_t number, uint16_t code)
{
    // The place's refusals of whispers name the member the whisper went to.
    return m_members && m_members->Pending().ReportError(number, code);
}

void ProgramCommunityUi::OnPrivateMessage(uint32_t senderId, const std::string& senderName, const std::string& text,
                                        const TmblBuffer& data, const std::string& displayName)
{
    if (m_members)
        m_members->Pending().OnPrivateMessage(senderId, senderName, text, data, displayName);
}

void ProgramCommunityUi::ClearMemberWindows()
{
    // Empties the window registry alone; the pending list is not called, so requests still waiting
    // there are not cancelled from here.
    if (m_members)
        m_members->Registry().RemoveAll();
}

bool ProgramCommunityUi::IsIgnored(uint32_t memberId, const std::string& name)
{
    // Without member windows no one counts as ignored.
    return m_members && m_members->IsIgnored(memberId, name);
}

bool ProgramCommunityUi::HasIdentityWindow(uint32_t memberId)
{
    return m_members && m_members->HasIdentityWindow(memberId);
}

void ProgramCommunityUi::GiveIdentityData(uint32_t memberId, const TmblBuffer& block)
{
    // Nothing is reported back, so a caller that must know whether a window is there asks
    // HasIdentityWindow. SetIdentityPicture differs in returning an answer of its own.
    if (m_members)
        m_members->GiveIdentityData(memberId, block);
}

bool ProgramCommunityUi::SetIdentityPicture(uint32_t memberId, const TmblBuffer& bytes)
{
    return m_members && m_members->SetIdentityPicture(memberId, bytes);
}

bool ProgramCommunityUi::PlacesManagerExists()
{
    return m_places && m_places->ManagerExists();
}

void ProgramCommunityUi::ShowPlacesList(uint32_t a, uint32_t b, bool c, const TmblList& list, uint32_t x, uint32_t y,
                                      uint32_t z)
{
    // The arguments pass through in unchanged order. Several neighbours share a type, so two of
    // them swapped here would still compile.
    if (m_places)
        m_places->ShowPlaces(a, b, c, list, x, y, z);
}

bool ProgramCommunityUi::RoomFullShown()
{
    return m_dialogs && m_dialogs->RoomFullShown();
}

win::HWND ProgramCommunityUi::CreateRoomFullDialog()
{
    return m_dialogs ? m_dialogs->CreateRoomFullDialog() : nullptr;
}

bool ProgramCommunityUi::RunServerInaccessibleDialog()
{
    return m_dialogs && m_dialogs->RunServerInaccessibleDialog();
}

void ProgramCommunityUi::RunWarningDialog(const std::string& text)
{
    if (m_dialogs)
        m_dialogs->RunWarningDialog(text);
}

ICommunityUi::LeavingNoticeAnswer ProgramCommunityUi::RunLeavingNotice()
{
    // Without the dialogs no question is put, and the caller gets a value-initialised answer.
    // Changing the defaults of LeavingNoticeAnswer therefore changes what happens in that case.
    return m_dialogs ? m_dialogs->RunLeavingNotice() : LeavingNoticeAnswer{};
}

void ProgramCommunityUi::ShowTip(int topic, int forced)
{
    // Any non-zero value forces the tip: 1, 2 and -1 all become true, and 0 becomes false.
    if (m_tips)
        m_tips->ShowTip(topic, forced != 0);
}

void ProgramCommunityUi::OpenInvitation(const std::string& text, const std::string& name)
{
    // The order turns round here: the interface gives text then name, while the events object
    // takes name then text. Both are strings, so the compiler would not notice a mix-up.
    if (m_events)
        m_events->OpenInvitation(name, text);
}

void ProgramCommunityUi::AddInteractionItem(uint32_t senderId, const std::string& text)
{
    if (m_events)
        m_events->Events().AddInteractionItem(senderId, text);
}

bool ProgramCommunityUi::OfferSearchResult(uint32_t number, const TmblList& list)
{
    return m_locate && m_locate->OfferSearchResult(number, list);
}

bool ProgramCommunityUi::OfferInviteeReply(uint32_t number, const std::string& text, const TmblList& list)
{
    return m_events && m_events->OfferInviteeReply(number, text, list);
}

void ProgramCommunityUi::CloseAuditoriumDialogs()
{
    // The two parts are tested separately, so a missing seat map does not keep the event dialogs
    // from closing.
    if (m_seatMap)
        m_seatMap->Close();
    if (m_events)
        m_events->Events().CloseAuditoriumDialogs();
}

void ProgramCommunityUi::DestroyParticipateDialog()
{
    if (m_events)
        m_events->Events().DestroyParticipateDialog();
}

void ProgramCommunityUi::ClearEventQuestion()
{
    if (m_events)
        m_events->Events().ClearEventQuestion();
}

std::string ProgramCommunityUi::GetEventQuestion()
{
    // An empty string comes back when there is no events object, which looks the same to the
    // caller as a question with no text.
    return m_events ? m_events->Events().GetEventQuestion() : std::string();
}

void ProgramCommunityUi::OnEventQuestion(const std::string& text)
{
    if (m_events)
        m_events->Events().OnEventQuestion(text);
}

void ProgramCommunityUi::ReplaceVoteDialog(const std::string& text)
{
    if (m_events)
        m_events->Events().ReplaceVoteDialog(text);
}

bool ProgramCommunityUi::WelcomeDialogOpen()
{
    return m_events && m_events->Events().WelcomeDialogOpen();
}

void ProgramCommunityUi::SetWelcomeEvent(const std::string& /*text*/, const TmblBuffer& picture)
{
    // Only the picture is handed on; the event's text is left out.
    if (m_events)
        m_events->Events().SetWelcomeEvent(picture);
}

std::string ProgramCommunityUi::InteractionTypeName(int type)
{
    return m_events ? m_events->Events().InteractionTypeName(type) : std::string();
}

// The people manager holds no broadcast banner, so the banner's other calls are never reached.
bool ProgramCommunityUi::HasBroadcastBanner()
{
    return false;
}

bool ProgramCommunityUi::BannerShowing()
{
    // Must agree with HasBroadcastBanner: a banner that does not exist cannot be showing.
    return false;
}

// This call and the three after it discard what they are given, so nothing set through them can be
// read back.
void ProgramCommunityUi::SetBannerPermanent() {}

void ProgramCommunityUi::SetBannerDisplayTime(uint32_t /*number*/, uint16_t /*permanentTime*/) {}

void ProgramCommunityUi::SetBannerTexts(const std::string& /*text*/, const std::string& /*url*/) {}

void ProgramCommunityUi::ShowReceivedBroadcast() {}
