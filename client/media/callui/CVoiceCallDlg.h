#pragma once
// "Voice Call" (565): the one running call, modeless, on either side. It opens the listeners or
// starts the connector as the call's set-up rules say, shows "Connecting to ", "Connected to " or
// "Not Connected" with the running, green or red dots, and stops the voice threads when the
// member hangs up. Its workers reach it only through its window (the shared link); it deletes
// itself after its window is gone.

#include "client/media/callui/PeerSetupDlg.h"
#include "client/media/peer/PeerAcceptor.h"

#include <memory>

class CVoiceCallDlg : public PeerSetupDlg
{
public:
    static constexpr win::UINT kTemplate = 565;
    static constexpr int kReset = 1012;
    // Empty while the sound device works.
    static constexpr int kSoundLine = 1016;
    static constexpr const char* kNoSoundDevice = "No sound device is available: the call is silent.";

    // Makes the dialog's window, centred and shown; null, with nothing left, when it cannot.
    // partnerAddress: the offer's address on the called side, empty on the caller's.
    static CVoiceCallDlg* Make(calls::IPeerDialogSite& site, bool caller, uint32_t partnerId,
                               std::string partnerName, std::string partnerAddress);

    // The place does not know the member any more: true, and the window destroyed, for the
    // partner.
    bool CloseIfPartner(uint32_t memberId);
    // Posts the stop to the voice threads known and forgets them; does not wait.
    void StopThreads();

    const std::shared_ptr<peer::PeerLink>& Link() const { return m_link; }

protected:
    CVoiceCallDlg(calls::IPeerDialogSite& site, bool caller, uint32_t partnerId, std::string partnerName,
                  std::string partnerAddress);

    win::BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnPaint() override;
    void OnDestroy() override;
    void PostNcDestroy() override;
    const win::MessageMap* GetMessageMap() const override;

    // Opens 28107, then 28108; only when both are open, signals the local address.
    void ListenAndSignal() override;
    bool StartConnect(const std::string& address) override;
    void ShowFailure(bool partnerSignalled) override;
    peer::PeerLink& SharedLink() override { return *m_link; }
    void Signal(const std::string& text) override;

private:
    void Hang();
    void OnConnected(win::WPARAM, win::LPARAM);
    win::LRESULT OnCallEnded(win::WPARAM, win::LPARAM);
    void OnReset();
    void ShowSoundLine();

    std::shared_ptr<peer::PeerLink> m_link;
    peer::PeerAcceptor m_listenAcceptor; // 28107: the partner's speech to this side
    peer::PeerAcceptor m_talkAcceptor;   // 28108: this side's speech to the partner
};
