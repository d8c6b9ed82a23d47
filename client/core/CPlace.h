#pragma once
// The chat client's one client place: where the communication library meets the user
// interface. The library builds the place tree through its factories and raises every place
// event on it; the place turns each into effects on the application's windows, dialogs and
// automation clients (reached through the application's neighbours). The application creates
// one at start-up and keeps it for the whole run, so what lasts for a run (the request counter,
// the flood timers, the offer flag) lives here.

#include "lib/tmbl/TmblList.h"
#include "lib/zx/place/ZxClnPlc.h"
#include "lib/zx/place/ZxLocator.h"
#include "platform/base/WinTypes.h"

#include <cstdint>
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
    void GetViewOrigin(int& x, int& y) const;
    void GetViewSize(int& cx, int& cy) const;
    virtual void GetPageUrl(std::string& out) const;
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
    // Has the browser frame open the address and record it (follow) or not, keeping the focus.
    void OpenUrl(const std::string& url, int frame, int follow);

    void ResetAuditoriumUi();
    // The modal server-inaccessible dialog; reconnects when the user chooses to.
    void RunServerInaccessibleDlg();

    // ---- events ----
    void disconnecting(uint32_t reason, uint32_t detail) override;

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
    uint32_t m_inRoom = 1;
    win::HWND m_roomFullDlg = nullptr;

private:
    CRarozedApp& App() const { return m_app; }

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
};
