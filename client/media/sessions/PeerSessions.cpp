/*
 * Opens, asks about and ends the one call dialog and the one transfer dialog, with the site's two
 * slots as the only record of what runs. Signals go to the dialog found in the slot or are
 * dropped, and a new dialog is made only after its slot was seen empty. Asking and accepting are
 * separate steps, so the accepting one looks at the slot again. At exit both windows go first,
 * then the slots are cleared, and only then are the worker threads waited for.
 */
#include "client/media/sessions/PeerSessions.h"

#include "client/media/callui/CIncomingCallDlg.h"
#include "client/media/callui/CMakeCallDlg.h"
#include "client/media/callui/CVoiceCallDlg.h"
#include "client/media/fileui/CP2POfferDlg.h"
#include "client/media/fileui/CP2PSendWarningDlg.h"
#include "client/media/fileui/CP2PTransferDlg.h"
#include "client/media/peer/PeerLink.h"
#include "platform/user/wm/WinUserWm.h"

#include <filesystem>
#include <system_error>

namespace {

// The offer carries the size in 32 bits.
constexpr uint64_t kLargestOffer = 0xFFFFFFFFull;
constexpr char kTooLarge[] = "This file is too large to send: files of 4 GB or more cannot be sent.";
constexpr char kTransferRunning[] = "A file transfer is already running. Wait until it ends to send this file.";

} // namespace

CVoiceCallDlg* PeerSessions::Call() const
{
    // The cast holds only while nothing but a CVoiceCallDlg is put in the Call slot, which the
    // code here keeps to.
    return static_cast<CVoiceCallDlg*>(m_site.Slot(calls::PeerKind::Call));
}

CP2PTransferDlg* PeerSessions::Transfer() const
{
    return static_cast<CP2PTransferDlg*>(m_site.Slot(calls::PeerKind::File));
}

void PeerSessions::GiveToCall(uint32_t senderId, const std::string& text)
{
    if (CVoiceCallDlg* call = Call())
        call->OnPeerSignal(senderId, text);
}

bool PeerSessions::AskIncomingCall(const std::string& callerName)
{
    return CIncomingCallDlg(m_site, callerName).Ask();
}

void PeerSessions::AcceptCall(uint32_t callerId, const std::string& callerName, const std::string& address)
{
    // The question's nested loop may have let another call open meanwhile.
    if (Call())
        return;
    m_site.SetSlot(calls::PeerKind::Call, CVoiceCallDlg::Make(m_site, false, callerId, callerName, address));
}

// False both when no call runs and when the running call has another partner, so the caller can
// tell that the failure did not end a call.
bool PeerSessions::CallFailedFor(uint32_t memberId)
{
    CVoiceCallDlg* call = Call();
    return call && call->CloseIfPartner(memberId);
}

bool PeerSessions::FocusCall()
{
    CVoiceCallDlg* call = Call();
    if (!call)
        return false;
    call->SetFocus();
    return true;
}

bool PeerSessions::AskMakeCall(const std::string& partnerName)
{
    // With the warning switched off no dialog is built and the answer is yes at once.
    return !m_site.WarningEnabled(calls::PeerKind::Call) || CMakeCallDlg(m_site, partnerName).Ask();
}

void PeerSessions::StartCall(uint32_t partnerId, const std::string& partnerName)
{
    if (Call())
        return;
    m_site.SetSlot(calls::PeerKind::Call, CVoiceCallDlg::Make(m_site, true, partnerId, partnerName, std::string()));
}

void PeerSessions::GiveToTransfer(uint32_t senderId, const std::string& text)
{
    if (CP2PTransferDlg* transfer = Transfer())
        transfer->OnPeerSignal(senderId, text);
}

bool PeerSessions::AskOffer(const std::string& senderName, const signals::FileOffer& offer)
{
    return CP2POfferDlg(m_site, senderName, offer.name, offer.size).Ask();
}

void PeerSessions::AcceptOffer(uint32_t senderId, const std::string& senderName, const signals::FileOffer& offer,
                               const std::string& path)
{
    // A transfer may have opened while the question stood; the running one is kept and this offer
    // gets no dialog.
    if (Transfer())
        return;
    m_site.SetSlot(calls::PeerKind::File,
                   CP2PTransferDlg::Make(m_site, false, senderId, senderName, offer.address, path, offer.size));
}

bool PeerSessions::SendFile(uint32_t partnerId, const std::string& partnerName, const std::string& path)
{
    if (CP2PTransferDlg* running = Transfer()) {
        m_site.ShowBox(kTransferRunning);
        running->SetFocus();
        return false;
    }
    // Only files above the in-place transfer's limit come here; one that cannot be read is not.
    std::error_code error;
    // This overload reports a failure through error instead of throwing; the hand-over then ends
    // without a box.
    const uintmax_t size = std::filesystem::file_size(path, error);
    if (error)
        return false;
    // 4294967295 bytes still pass, 4294967296 do not. The check also keeps the cast to uint32_t
    // below from cutting the size.
    if (size > kLargestOffer) {
        m_site.ShowBox(kTooLarge);
        return false;
    }
    if (m_site.WarningEnabled(calls::PeerKind::File) && !CP2PSendWarningDlg(m_site).Ask())
        return false;
    CP2PTransferDlg* dialog =
        CP2PTransferDlg::Make(m_site, true, partnerId, partnerName, std::string(), path, uint32_t(size));
    m_site.SetSlot(calls::PeerKind::File, dialog);
    // Make can give null; the slot then stays empty and the caller learns that no transfer began.
    return dialog != nullptr;
}

bool PeerSessions::EndAll()
{
    if (CVoiceCallDlg* call = Call()) {
        call->StopThreads();
        call->DestroyWindow();
    }
    if (CP2PTransferDlg* transfer = Transfer())
        transfer->DestroyWindow();
    // Cleared so that Call() and Transfer() no longer hand out dialogs whose windows are
    // destroyed; a signal that still arrives finds null and is dropped.
    m_site.SetSlot(calls::PeerKind::Call, nullptr);
    m_site.SetSlot(calls::PeerKind::File, nullptr);
    // No window of theirs is left, so no worker can wait on this thread while it waits.
    return peer::WaitForPeerThreads(kExitWaitMs);
}
