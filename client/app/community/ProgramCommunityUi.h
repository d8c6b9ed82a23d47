#pragma once
// The community features as far as they are built: the pending list, the member windows and the
// ignore list are the program's (ProgramMemberWindows), the people area is the program's
// (ProgramPeople), tips go to the program's tip manager, and the small dialogs are the program's
// (ProgramSmallDialogs), the auditorium's events are the program's (ProgramEvents), the answers to
// a search go to the program's Locate dialog (ProgramLocate); gestures are
// found in the chat window's one gesture palette; the people manager holds no broadcast banner; the
// auditorium reset closes the program's seat map and event dialogs; the places answers go to the
// program's places manager (ProgramPlaces).

#include "client/core/neighbours/ICommunityUi.h"

class CTipManager;
class ProgramChatWindow;
class ProgramEvents;
class ProgramLocate;
class ProgramMemberWindows;
class ProgramPeople;
class ProgramPlaces;
class ProgramSeatMap;
class ProgramSmallDialogs;
class ProgramStatusPicture;

// The program's community windows the site hands on to; each outlives the site. A null one
// leaves its calls doing nothing (and its queries answering no).
struct CommunitySiteParts
{
    CTipManager* tips = nullptr;
    ProgramSmallDialogs* dialogs = nullptr;
    ProgramMemberWindows* members = nullptr;
    ProgramPeople* people = nullptr;
    // The seat map, which the auditorium reset closes.
    ProgramSeatMap* seatMap = nullptr;
    ProgramEvents* events = nullptr;
    // The Locate dialog, which takes the answers to its searches.
    ProgramLocate* locate = nullptr;
    ProgramPlaces* places = nullptr;
};

class ProgramCommunityUi : public ICommunityUi
{
public:
    // The status picture and the chat window's holder outlive this object.
    ProgramCommunityUi(ProgramStatusPicture& status, ProgramChatWindow& chat, const CommunitySiteParts& parts)
        : m_status(status), m_chat(chat), m_tips(parts.tips), m_dialogs(parts.dialogs),
          m_members(parts.members), m_people(parts.people), m_seatMap(parts.seatMap),
          m_places(parts.places), m_events(parts.events), m_locate(parts.locate)
    {
    }

    void SetStatusState(int state) override;
    void EnableStatusPicture(bool enable) override;
    void PlaceStatusPicture() override;
    bool PeopleManagerExists() override;
    void SetPeopleManagerTitle(const std::string& title) override;
    void RebuildPeople(int rebuild) override;
    void RedrawPeople() override;
    bool PeoplePageKnows(uint32_t memberId) override;
    void ForwardDescription(uint32_t kind, const ZxElementData& description) override;
    bool FindGesture(const std::string& name, std::string& file) override;
    bool CompleteRequest(uint32_t number, const std::string& text, const TmblList& list) override;
    bool ReportError(uint32_t number, uint16_t code) override;
    void OnPrivateMessage(uint32_t senderId, const std::string& senderName, const std::string& text,
                          const TmblBuffer& data, const std::string& displayName) override;
    void ClearMemberWindows() override;
    bool IsIgnored(uint32_t memberId, const std::string& name) override;
    bool HasIdentityWindow(uint32_t memberId) override;
    void GiveIdentityData(uint32_t memberId, const TmblBuffer& block) override;
    bool SetIdentityPicture(uint32_t memberId, const TmblBuffer& bytes) override;
    bool PlacesManagerExists() override;
    void ShowPlacesList(uint32_t a, uint32_t b, bool c, const TmblList& list, uint32_t x, uint32_t y,
                        uint32_t z) override;
    bool RoomFullShown() override;
    win::HWND CreateRoomFullDialog() override;
    bool RunServerInaccessibleDialog() override;
    void RunWarningDialog(const std::string& text) override;
    LeavingNoticeAnswer RunLeavingNotice() override;
    void ShowTip(int topic, int forced) override;
    void OpenInvitation(const std::string& text, const std::string& name) override;
    void AddInteractionItem(uint32_t senderId, const std::string& text) override;
    bool OfferSearchResult(uint32_t number, const TmblList& list) override;
    bool OfferInviteeReply(uint32_t number, const std::string& text, const TmblList& list) override;
    void CloseAuditoriumDialogs() override;
    void DestroyParticipateDialog() override;
    void ClearEventQuestion() override;
    std::string GetEventQuestion() override;
    void OnEventQuestion(const std::string& text) override;
    void ReplaceVoteDialog(const std::string& text) override;
    bool WelcomeDialogOpen() override;
    void SetWelcomeEvent(const std::string& text, const TmblBuffer& picture) override;
    std::string InteractionTypeName(int type) override;
    bool HasBroadcastBanner() override;
    bool BannerShowing() override;
    void SetBannerPermanent() override;
    void SetBannerDisplayTime(uint32_t number, uint16_t permanentTime) override;
    void SetBannerTexts(const std::string& text, const std::string& url) override;
    void ShowReceivedBroadcast() override;

private:
    ProgramStatusPicture& m_status;
    ProgramChatWindow& m_chat;
    CTipManager* m_tips;
    ProgramSmallDialogs* m_dialogs;
    ProgramMemberWindows* m_members;
    ProgramPeople* m_people;
    ProgramSeatMap* m_seatMap;
    ProgramPlaces* m_places;
    ProgramEvents* m_events;
    ProgramLocate* m_locate;
};
