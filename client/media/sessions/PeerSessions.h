#pragma once
// The running call and transfer of a program, at most one of each, as the place's signals, the
// Call command, the Send File hand-over and the exit reach them. The dialogs live in the site's
// slots; this decides what opens, what is asked and what is refused.

#include "client/media/calls/IPeerDialogSite.h"
#include "client/core/signals/FileOffer.h"

#include <cstdint>
#include <string>

class CP2PTransferDlg;
class CVoiceCallDlg;

class PeerSessions
{
public:
    // How long the exit waits for the voice and file threads.
    static constexpr unsigned kExitWaitMs = 2000;

    explicit PeerSessions(calls::IPeerDialogSite& site) : m_site(site) {}

    CVoiceCallDlg* Call() const;
    CP2PTransferDlg* Transfer() const;

    // ---- calls ----
    // A call signal while a call runs goes to it.
    void GiveToCall(uint32_t senderId, const std::string& text);
    // "Incoming Call": true when accepted.
    bool AskIncomingCall(const std::string& callerName);
    // The called side's dialog, connecting to the offer's address.
    void AcceptCall(uint32_t callerId, const std::string& callerName, const std::string& address);
    // A request to the member failed: the call with that partner ends. True when it did.
    bool CallFailedFor(uint32_t memberId);
    // The Call command: a running call only takes the focus (true).
    bool FocusCall();
    // "Make A Call" while its warning is on; true to go on.
    bool AskMakeCall(const std::string& partnerName);
    // The caller's dialog.
    void StartCall(uint32_t partnerId, const std::string& partnerName);

    // ---- files ----
    void GiveToTransfer(uint32_t senderId, const std::string& text);
    // "Receive File": true when accepted.
    bool AskOffer(const std::string& senderName, const signals::FileOffer& offer);
    // The receiving side's dialog, saving to path.
    void AcceptOffer(uint32_t senderId, const std::string& senderName, const signals::FileOffer& offer,
                     const std::string& path);
    // The hand-over of a large file: refused with a box at 4 GiB or more, or while a transfer
    // runs (which takes the focus); asks the warning while it is on. True when the transfer
    // dialog opened.
    bool SendFile(uint32_t partnerId, const std::string& partnerName, const std::string& path);

    // ---- exit ----
    // Ends both dialogs (the voice threads told to stop, the transfer stopped), then waits for
    // the workers, at most kExitWaitMs; false when some still run.
    bool EndAll();

private:
    calls::IPeerDialogSite& m_site;
};
