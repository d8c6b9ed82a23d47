#pragma once
// The chat client's one client place: where the communication library meets the user
// interface. The library builds the place tree through its factories and raises every place
// event on it; the place turns each into effects on the application's windows, dialogs and
// automation clients (reached through the application's neighbours). The application creates
// one at start-up and keeps it for the whole run, so what lasts for a run (the request counter,
// the flood timers, the offer flag) lives here.

#include "client/core/place/FloodTimer.h"
#include "client/core/place/PictureFetch.h"
#include "lib/tmbl/TmblList.h"
#include "lib/zx/place/ZxClnPlc.h"
#include "lib/zx/place/ZxLocator.h"
#include "platform/base/WinTypes.h"

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

class CRarozedApp;
class CMsgBlock;

// A record of the place, keyed by a 16-bit number (CPlace::FindRecord).
class CPlaceRecord : public TmblObject
{
public:
    uint16_t key = 0;
};

class CPlace : public ZxClnPlc
{
public:
    // The application passes its local member, the room group as the first container and a plain
    // group as the second.
    CPlace(ZxMember* myself, ZxGroup* list0, ZxGroup* list1);
    ~CPlace() override;

    // ---- construction and tear-down ----
    // Once the chat window exists: the place's browser frame is completed.
    void CreateView();
    void DestroyDdeClient();

    // ---- factories ----
    ZxMember* createMember() override;
    ZxGroup* createGroup(uint32_t type) override;
    TmblBuffer* createBuffer() override;

    // ---- operations for the rest of the client ----
    uint32_t GetFlags() const { return m_avatarsShown; }
    void SetFlags(uint32_t shown);
    // A numbered request (session message 10); the first number of a run is 1.
    uint32_t SendRequest(const std::string& text, uint32_t b, uint32_t c, uint32_t d);
    uint32_t SetMyPosition(const ZxBroadcastData& data, uint32_t flag) { return setMyPosition(data, flag); }
    bool IsAtHome() const;
    bool ReplicaDiffers() const;
    // After the local member left a tour or game: the place asks for its current replica again
    // and the browser frame takes its current location as a new page, so the view follows the
    // place's own page instead of the group's.
    void FollowPageUrl();
    void GetViewOrigin(int& x, int& y) const;
    void GetViewSize(int& cx, int& cy) const;
    virtual void GetPageUrl(std::string& out) const;
    // The place's own address, as last navigated to.
    const std::string& GetPlaceUrl() const { return m_url; }
    void GetPageText(std::string& out) const;
    void OpenWebPage(const std::string& url);
    void ClearView(const std::string& pagePath);
    CPlaceRecord* FindRecord(uint16_t key) const;
    void FreeRecords();
    bool IsGuestSession() const;
    bool IsGuestOrRestricted() const;
    // The chat filter of the login link; both answer the same flag.
    bool IsFilterOn() const;
    bool IsRoomFilterOn() const;
    // Message 0x502: the room-full notice.
    void ShowPlaceWindow();
    uint32_t PrepareConnect(ZxConnector* connector, const ZxMemberKey& identity, const std::string& text,
                            uint32_t memberType);
    // Has the browser frame open the address and record it (follow) or not, keeping the focus:
    // an http or https address; a place link goes to the place-link parsers, anything else is
    // refused (AddressPolicy.h).
    void OpenUrl(const std::string& url, int frame, int follow);
    // The same for a place name a member chose (a tour's new place, a private room's title, a
    // stage's page, a found member's place): only a web page that is no place link opens.
    void OpenPlaceName(const std::string& name, int frame, int follow);
    // A place the member picks from a list (a places list's row, a favourite, which Make takes from
    // such a row or a place's name): members name those places, so it too opens only as a web page
    // that is no place link; a name without a scheme is a web host's. False when it was refused.
    bool OpenListedPlace(const std::string& address);
    // A link the user followed: the page's own title, shown in the room (the link-navigation
    // flags), then opened and recorded.
    void OpenLink(const std::string& url);
    // Opens the page of a place the member goes to (the place where Locate found a member, a
    // name of a member's choice): the place is entered even when its page cannot be loaded.
    void OpenPlacePage(const std::string& url);

    // Moves the local user to another place or replica.
    using ZxClnPlc::navigate;
    void navigate(const std::string& url, const std::string& extra);
    // Keeps the address asked for (with "http://" in front when it holds no "://").
    void SetTargetAddress(const std::string& address);
    static std::string WithScheme(const std::string& address);
    void ResetAuditoriumUi();
    // A new connection starts: its end will be handled once.
    void ConnectionStarting();
    // Finds the auditorium's services and announces the place's name to the event service.
    void AnnounceToAuditorium();
    // A call or transfer partner's dotted address: as the server attested it with the member's
    // last call or file signal, else as its member record says; empty when neither tells it.
    std::string PeerAddress(uint32_t memberId);

    // ---- other elements' pictures, one request at a time ----
    int PictureFetchFlag() const { return m_pictures.Flag(); }
    void SetPictureFetchFlag(int flag) { m_pictures.SetFlag(flag); }
    void RequestNextPicture() { m_pictures.RequestNext(*this); }

    // ---- server authentication ----
    void AuthenticateServerReq();
    void AuthenticateServer(const std::string& answer);
    void CheckServer();
    void CheckServerQuiet();
    // How long chat lines wait for the server's proof before the rule applies (30 s).
    void SetProofTimeout(win::UINT ms) { m_proofTimeoutMs = ms; }
    void ProofTimedOut();

    // The modal server-inaccessible dialog; reconnects when the user chooses to.
    void RunServerInaccessibleDlg();

    // ---- events ----
    void connected() override;
    void moving(ZxElement* element, const std::string& url, const ZxLocator& replica) override;
    void navigated(uint32_t flag, uint32_t status, const std::string& text) override;
    void disconnecting(uint32_t reason, uint32_t detail) override;
    void said(ZxMember* speaker, uint16_t kind, const std::string& text, const TmblBuffer& data) override;
    void ShowChatText(ZxMember* speaker, const std::string& text, const TmblBuffer& data);
    void whispered(const ZxMemberRef& sender, const std::string& text, const TmblBuffer& data,
                   const std::string& second) override;
    void requestAnswered(uint32_t number, const std::string& text, const TmblList& list) override;
    void broadcast(const ZxBroadcastData& data) override;
    void tourFailed(uint16_t code) override;
    void superUserFailed(uint16_t code) override;
    void placesListed(uint32_t a, uint32_t b, bool c, const TmblList& list, uint32_t x, uint32_t y,
                      uint32_t z) override;
    void requestFailed(uint32_t number, uint16_t code) override;
    void warned(const std::string& text) override;
    void whisperBlocked(uint32_t value) override;
    void whisperUnblocked() override;
    void avatarBlocked(uint32_t value) override;
    void avatarUnblocked() override;
    void pictureReceived(uint32_t memberId, const TmblBuffer* data) override;
    void elementDescribed(uint32_t a, const ZxElementData& data, bool forPlace, uint16_t c,
                          uint32_t d) override;
    void serviceAdded(const ZxServiceRecord& record) override;
    void serviceRemoved(const ZxServiceRecord& record) override;
    void serviceRequested(uint32_t service, const ZxMemberRef& sender, uint16_t kind, const std::string& text,
                          const TmblBuffer& data) override;
    void serviceReplied(uint32_t service, const ZxServiceRecord& record, uint16_t kind,
                        const std::string& text, const TmblBuffer& data) override;
    void serviceFailed(uint32_t a, uint32_t service, uint16_t code) override;
    void serverText(const std::string& text) override;
    void operationFailed(uint16_t a, uint32_t b, const ZxMemberKey& key, uint32_t code) override;

    // ---- fields ----
    uint32_t m_avatarsShown = 1;
    uint32_t m_moving = 0;
    std::string m_url;
    uint32_t m_auditoriumService = 0;
    uint32_t m_transcriptService = 0;
    int32_t m_urlEcho = -1;
    uint32_t m_pendingGroup = 0;
    std::string m_title;
    uint32_t m_titleKept = 0;
    ZxLocator m_wantedReplica;
    // The auditorium row the local member asked to join in the place it is going to; joined on
    // arrival, 0 when none.
    uint32_t m_rowToJoin = 0;
    // The address a move was last asked for, and that the move is the member's own request.
    std::string m_targetAddress;
    uint32_t m_ownRequest = 0;
    uint32_t m_inRoom = 1;
    win::HWND m_roomFullDlg = nullptr;
    // Browser: set while the member is in a place not entered through its page (a private
    // room); the browser view's Back then returns to the page.
    uint32_t m_awayFromPage = 0;

private:
    // A chat line said to the place while the server's proof is awaited.
    struct HeldLine
    {
        uint32_t speakerId = 0;
        std::string speakerName;
        uint16_t kind = 0;
        std::string text;
        TmblBuffer data;
    };

    CRarozedApp& App() const { return m_app; }

    // The proof both sides compute: the token of the machine token and the nickname under the
    // key of keyText.
    std::string ServerProof(const std::string& keyText) const;
    void StopWaitingForProof();
    // Keeps the line until the proof comes; the oldest held lines give way beyond the bounds.
    void HoldLine(HeldLine line);
    void ReleaseHeldLines();
    void EndForIllegalServer(bool withBox);
    // navigated's parts.
    void EchoBrowserUrl();
    void OpenArrivedPage();
    void ShowRoomTitle(const std::string& text);
    void ShowRoomMode();
    void EnterAuditorium();
    void EnterOrdinaryPlace();
    void SettleOutsideRoom(uint32_t flag, uint32_t status);
    void JoinRowOnArrival();
    // whispered's parts.
    void PrivateText(const ZxMemberRef& sender, const std::string& text, const TmblBuffer& data,
                     const std::string& display);
    void DeliverPrivateText(const ZxMemberRef& sender, const std::string& text, const TmblBuffer& data,
                            const std::string& display);
    void ProfileRequest(const ZxMemberRef& sender);
    void ControlWhisper(const ZxMemberRef& sender, const std::string& text, const TmblBuffer& data,
                        const std::string& second);
    // Hands a text to the automation owner as a control block of the subtype from the sender.
    void HandOver(const ZxMemberRef& sender, const std::string& text, uint8_t subtype);
    void VoiceCall(const ZxMemberRef& sender, const std::string& text, const TmblBuffer& data,
                   const std::string& display, uint64_t now);
    void FileOffer(const ZxMemberRef& sender, const std::string& text, const TmblBuffer& data,
                   const std::string& display, uint64_t now);
    void AcceptFileOffer(uint32_t senderId, const std::string& display,
                         const std::vector<std::string>& fields, uint64_t now);

    // service replies.
    void EventServiceReply(uint32_t serviceId, uint16_t kind, const std::string& text,
                           const TmblBuffer& data);
    void TranscriptServiceReply(uint32_t serviceId, uint16_t kind, const std::string& text);
    void FaceServiceReply(const TmblBuffer& data);
    // A message sent by the auditorium's service, handed to the automation owner.
    void NotifyFromService(uint32_t serviceId, const std::string& text, uint8_t subtype);
    // The local member stands within the place's first container.
    bool MyselfInRoom() const;
    // said's steps after the proof check: the line and its automation copies.
    void HandleLine(ZxMember* speaker, uint32_t speakerId, const std::string& speakerName, uint16_t kind,
                    const std::string& text, const TmblBuffer& data);

    // disconnecting's outcomes.
    void HandleReason(uint32_t reason, uint32_t detail);
    void BoxOutcome(unsigned text, uint32_t number, bool showBox);
    void RetryOutcome(unsigned text, uint32_t number);
    void OfferOutcome(unsigned text, uint32_t number);
    void NicknameOutcome(unsigned text, const std::string& argument);

    CRarozedApp& m_app;
    bool m_viewCreated = false;
    bool m_ddeClient = false;
    TmblList m_records{0};
    uint32_t m_requestCounter = 0;
    // The server-inaccessible dialog is offered once per run.
    uint32_t m_offerFlag = 1;
    // The end of the current connection was handled.
    bool m_endHandled = false;
    // The server host of the last place entered: a new session on that server comes back to it.
    std::string m_enteredHost;
    FloodTimers m_floodTimers;
    // The addresses the server attested with call and file signals, by sender.
    std::map<uint32_t, std::string> m_attestedAddresses;
    // The proof request went out and the server has not answered it.
    bool m_awaitingProof = false;
    std::deque<HeldLine> m_heldLines;
    // The bytes of the held lines' texts and data.
    size_t m_heldBytes = 0;
    win::UINT_PTR m_proofTimer = 0;
    win::UINT m_proofTimeoutMs = 30000;
    PictureFetch m_pictures;
    // The program is ending because the server did not prove itself.
    bool m_endingForServer = false;
};
