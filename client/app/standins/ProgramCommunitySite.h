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

class ProgramCommunitySite : public ICommunityUi
{
public:
    // The status picture and the chat window's holder outlive this object.
    ProgramCommunitySite(ProgramStatusPicture& status, ProgramChatWindow& chat)
        : m_status(status), m_chat(chat)
    {
    }
    // The tips of the day; the program's tip manager is made once the settings exist.
    void UseTips(CTipManager* tips) { m_tips = tips; }
    // The program's small dialogs, set at the root once the application exists.
    void UseDialogs(ProgramSmallDialogs* dialogs) { m_dialogs = dialogs; }
    // The program's member windows, set at the root once the application exists.
    void UseMemberWindows(ProgramMemberWindows* members) { m_members = members; }
    // The program's people area, set at the root once the application exists.
    void UsePeople(ProgramPeople* people) { m_people = people; }
    // The program's seat map, which the auditorium reset closes; set at the root once it exists.
    void UseSeatMap(ProgramSeatMap* seatMap) { m_seatMap = seatMap; }
    // The program's auditorium events, set at the root once the application exists.
    void UseEvents(ProgramEvents* events) { m_events = events; }
    // The program's Locate dialog, which takes the answers to its searches; set at the root.
    void UseLocate(ProgramLocate* locate) { m_locate = locate; }
    // The program's places manager, set at the root once the application exists.
    void UsePlaces(ProgramPlaces* places) { m_places = places; }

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
    CTipManager* m_tips = nullptr;
    ProgramSmallDialogs* m_dialogs = nullptr;
    ProgramMemberWindows* m_members = nullptr;
    ProgramPeople* m_people = nullptr;
    ProgramSeatMap* m_seatMap = nullptr;
    ProgramPlaces* m_places = nullptr;
    ProgramEvents* m_events = nullptr;
    ProgramLocate* m_locate = nullptr;
};
