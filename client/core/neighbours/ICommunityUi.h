#pragma once
// What the application object and the place session use of the community features: the status
// picture, the people and places managers, the pending list, the member-window registry, the
// auditorium dialogs, the broadcast banner and the other dialogs the session opens. The
// community features implement it; until they do, tests use a recording stand-in.

#include "platform/base/WinTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class TmblBuffer;
class TmblList;
class ZxElementData;

class ICommunityUi
{
public:
    virtual ~ICommunityUi() = default;

    // ---- status picture (CStatusPicture) ----
    virtual void SetStatusState(int state) = 0;
    virtual void EnableStatusPicture(bool enable) = 0;
    // Places the status picture again against the browser frame's size, when it exists.
    virtual void PlaceStatusPicture() = 0;

    // ---- people manager (CPplManager) ----
    virtual bool PeopleManagerExists() = 0;
    virtual void SetPeopleManagerTitle(const std::string& title) = 0;
    virtual void RebuildPeople(int rebuild) = 0;
    virtual void RedrawPeople() = 0;
    // The people page knows the member id.
    virtual bool PeoplePageKnows(uint32_t memberId) = 0;
    virtual void ForwardDescription(uint32_t a, const ZxElementData& description) = 0;
    // CGesturePalette::FindGesture: the gesture's file by its name.
    virtual bool FindGesture(const std::string& name, std::string& file) = 0;

    // ---- pending list (CPendingList) ----
    virtual bool CompleteRequest(uint32_t number, const std::string& text, const TmblList& list) = 0;
    virtual bool ReportError(uint32_t number, uint16_t code) = 0;
    virtual void OnPrivateMessage(uint32_t senderId, const std::string& senderName, const std::string& text,
                                  const TmblBuffer& data, const std::string& displayName) = 0;

    // ---- member-window registry (CMemberWindows) and its ignore list ----
    virtual void ClearMemberWindows() = 0;
    virtual bool IsIgnored(uint32_t memberId, const std::string& name) = 0;
    virtual bool HasIdentityWindow(uint32_t memberId) = 0;
    virtual void GiveIdentityData(uint32_t memberId, const TmblBuffer& block) = 0;
    // Decodes the picture and gives it to the member's identity window; false when it does not
    // decode.
    virtual bool SetIdentityPicture(uint32_t memberId, const TmblBuffer& bytes) = 0;

    // ---- places manager (CPlacesManager) ----
    virtual bool PlacesManagerExists() = 0;
    virtual void ShowPlacesList(uint32_t a, uint32_t b, bool c, const TmblList& list, uint32_t x, uint32_t y,
                                uint32_t z) = 0;

    // ---- dialogs ----
    // The process-wide flag the room-full dialog keeps while it is shown.
    virtual bool RoomFullShown() = 0;
    // The modeless room-full notice (CRoomFullDlg, dialog 340, text 586).
    virtual win::HWND CreateRoomFullDialog() = 0;
    // CServerInaccessibleDlg, modal: true when the user chose to reconnect.
    virtual bool RunServerInaccessibleDialog() = 0;
    // CWarningDlg, modal.
    virtual void RunWarningDialog(const std::string& text) = 0;
    // The leaving notice (CConnectDlg), modal: whether the member goes on to the other server,
    // and whether the notice is to show next time.
    struct LeavingNoticeAnswer
    {
        bool goOn = false;
        bool showNextTime = true;
    };
    virtual LeavingNoticeAnswer RunLeavingNotice() = 0;
    virtual void ShowTip(int topic, int forced) = 0;
    // The modeless invitation dialog (CInvitationDlg).
    virtual void OpenInvitation(const std::string& text, const std::string& name) = 0;
    // Creates and registers the interaction-queue dialog when none is open, then adds the item the
    // sender (a stage member, whom the answer whispers) sent.
    virtual void AddInteractionItem(uint32_t senderId, const std::string& text) = 0;
    // The open Locate dialog's pending request is this number: it shows the result.
    virtual bool OfferSearchResult(uint32_t number, const TmblList& list) = 0;
    // CInviteeSelectionDlg::OnReply when the dialog is open.
    virtual bool OfferInviteeReply(uint32_t number, const std::string& text, const TmblList& list) = 0;

    // ---- auditorium ----
    // Destroys the open vote, welcome, participate and map dialogs.
    virtual void CloseAuditoriumDialogs() = 0;
    virtual void DestroyParticipateDialog() = 0;
    virtual void ClearEventQuestion() = 0;
    virtual std::string GetEventQuestion() = 0;
    virtual void OnEventQuestion(const std::string& text) = 0;
    // Destroys the open vote dialog, creates one from the text and registers it.
    virtual void ReplaceVoteDialog(const std::string& text) = 0;
    virtual bool WelcomeDialogOpen() = 0;
    // Decodes the picture and gives the welcome dialog the event with it.
    virtual void SetWelcomeEvent(const std::string& text, const TmblBuffer& picture) = 0;
    // The name of interaction type 1 to 6.
    virtual std::string InteractionTypeName(int type) = 0;

    // ---- broadcast banner (CBroadcastBanner) ----
    virtual bool HasBroadcastBanner() = 0;
    virtual bool BannerShowing() = 0;
    virtual void SetBannerPermanent() = 0;
    virtual void SetBannerDisplayTime(uint32_t number, uint16_t permanentTime) = 0;
    virtual void SetBannerTexts(const std::string& text, const std::string& url) = 0;
    virtual void ShowReceivedBroadcast() = 0;
};
