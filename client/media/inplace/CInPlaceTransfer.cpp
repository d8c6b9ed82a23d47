/*
 * Connects the transfer protocol to the user: whispers from the place go into the protocol engine,
 * and its hooks come back here to open dialogs, save files and report progress or errors. At most
 * one receive dialog is held, and further offers are answered as busy. The dialogs are only
 * observed; they report their own end, which clears the pointers tested throughout. Received
 * previews take a detour through the chat window's message queue, while complete files are saved
 * directly.
 */
#include "client/media/inplace/CInPlaceTransfer.h"

#include "client/core/services/IChatLines.h"
#include "client/core/services/IPlaceService.h"
#include "client/media/inplace/TransferStringIds.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/ReceivingFile.h"
#include "platform/base/Format.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <string_view>

using namespace inplace;

CInPlaceTransfer::CInPlaceTransfer(IInPlaceTransferSite& site, IChatLines& lines, IPlaceService& place)
    : m_site(site), m_lines(lines), m_place(place)
{
}

CInPlaceTransfer::~CInPlaceTransfer()
{
    // Closing here makes open dialogs report back while the manager's members still exist.
    CloseSession();
}

void CInPlaceTransfer::OnWhisperData(uint32_t senderId, const std::string& senderName,
                                     const TmblBuffer& block)
{
    HandlePacket(senderId, senderName, block);
}

bool CInPlaceTransfer::OnRequestDone(uint32_t memberId, uint16_t code)
{
    // Only a failure that concerns the awaited member is consumed; for others the caller gets
    // false and can handle it elsewhere.
    if (!TakeAwaitedFailure(memberId))
        return false;
    // A refusal to whisper gets no box from here, but the session is closed all the same. The name
    // is read before that closing.
    if (code != kMayNotWhisper)
        m_site.PostMessageBox(IDS_INFORMATION, Text(IDS_USER_NOT_FOUND, AwaitingName()));
    CloseSession();
    return true;
}

void CInPlaceTransfer::OnLookupReply(uint32_t requestId, const TmblList& list)
{
    if (m_receiveDialog)
        m_receiveDialog->OnLookupReply(requestId, list);
}

void CInPlaceTransfer::OnMessage(win::WPARAM, win::LPARAM)
{
    // Moving the preview out first leaves the member empty, so a second message without a new
    // preview does nothing. A preview whose dialog has closed meanwhile is simply dropped.
    std::unique_ptr<CTransferFile> preview = std::move(m_pendingPreview);
    if (preview && m_receiveDialog)
        m_receiveDialog->OnPreviewData(*preview);
}

void CInPlaceTransfer::CloseSession()
{
    // Each Close reports back through the dialog-gone calls, which clear the pointers.
    if (m_sendDialog)
        m_sendDialog->Close();
    if (m_receiveDialog)
        m_receiveDialog->Close();
}

void CInPlaceTransfer::EnableDialogs(bool enable)
{
    if (m_sendDialog)
        m_sendDialog->Enable(enable);
    if (m_receiveDialog)
        m_receiveDialog->Enable(enable);
}

void CInPlaceTransfer::SendFileTo(const std::string& path, uint32_t memberId, const std::string& memberName)
{
    // Null when the window cannot be made, which then reads as no send dialog open.
    m_sendDialog = m_site.OpenSendDialog(*this, path, memberId, memberName);
}

bool CInPlaceTransfer::PickGesture()
{
    // False tells the caller that the pick was not used for a transfer.
    if (!m_sendDialog || !m_sendDialog->WaitsForGesture())
        return false;
    std::string path = m_site.GestureFolder();
    // A separator is added only where the folder lacks one: "g" and "g/" with the title "Wave"
    // both give "g/Wave.zxa".
    if (path.empty() || (path.back() != '/' && path.back() != '\\'))
        path += '/';
    path += m_site.SelectedGestureTitle() + ".zxa";
    m_sendDialog->SetGesture(path);
    m_site.ClearGestureSelection();
    return true;
}

void CInPlaceTransfer::OfferFile(uint32_t memberId, const std::string&, const std::string& path,
                                 uint32_t size)
{
    CTransferFile file;
    file.SetPath(path);
    file.m_size = size;
    SendOffer(memberId, file);
}

bool CInPlaceTransfer::SaveReceivedFile(const CTransferFile& file)
{
    // An existing file the member may not write stays as it is, even where the folder would
    // allow replacing it.
    bool refused = ::access(file.m_path.c_str(), F_OK) == 0 && ::access(file.m_path.c_str(), W_OK) != 0;
    std::string_view bytes(reinterpret_cast<const char*>(file.m_data.data()), file.m_data.length());
    // Written beside the target and renamed over it, so a failed write never leaves half a file
    // nor writes through a link there; a private file stays private.
    if (refused || !win::files::ReplaceFile(file.m_path, bytes, win::files::ReceivedFileMode(file.m_path))) {
        m_site.PostMessageBox(IDS_SEND_FILE, Text(IDS_SAVE_FAILED, file.m_path));
        return false;
    }
    // The name is lowered so that "Wave.ZXA" also makes the palette rescan. The lambda takes
    // unsigned char because tolower is undefined for negative values other than EOF.
    std::string lower = file.m_name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (lower.find(".zxa") != std::string::npos)
        m_site.RescanGestures();
    std::string saved = Text(IDS_FILE_SAVED, file.m_path);
    m_lines.SetStatusText(saved, false);
    m_site.PostMessageBox(IDS_SEND_FILE, saved);
    return true;
}

void CInPlaceTransfer::OnSendDialogGone()
{
    m_sendDialog = nullptr;
}

void CInPlaceTransfer::OnReceiveDialogGone(uint32_t, const CTransferFile& file)
{
    // Runs however the dialog ended, so the protocol does not keep a session whose window is gone.
    RemoveSession(file);
    m_receiveDialog = nullptr;
}

void CInPlaceTransfer::OnOfferReceived(uint32_t senderId, const std::string& senderName,
                                       const CTransferFile& file)
{
    // Answering busy at once lets the sender's side close its dialog and show the reason, as
    // OnTransferError does here for that code.
    if (m_receiveDialog || m_site.MainWindowMinimised()) {
        SendError(senderId, file, transfer::XFER_ERR_BUSY);
        return;
    }
    m_receiveDialog = m_site.OpenReceiveDialog(*this, senderId, senderName, file);
}

void CInPlaceTransfer::OnFileReceived(uint32_t, const CTransferFile& entry)
{
    // A preview is only shown, never saved; without a dialog to show it, it is discarded.
    if (entry.m_preview) {
        // Handed over through the queue: the engine frees the entry as soon as this returns.
        if (m_receiveDialog) {
            m_pendingPreview = std::make_unique<CTransferFile>(entry);
            m_site.PostTransferMessage();
        }
        return;
    }
    SaveReceivedFile(entry);
    if (m_receiveDialog)
        m_receiveDialog->Finish();
}

void CInPlaceTransfer::OnSendProgress(int percent, const CTransferFile& entry)
{
    std::string text;
    // Zero or less announces the start, 1 to 99 shows the figure, and 100 or more reports the file
    // as sent.
    if (percent <= 0)
        text = Text(IDS_SENDING_FILE, entry.m_path);
    else if (percent < 100)
        text = win::Format(m_site.String(IDS_SEND_PERCENT).c_str(), percent, entry.m_path);
    else
        text = Text(IDS_FILE_SENT, entry.m_path);
    m_lines.SetStatusText(text, false);
}

void CInPlaceTransfer::OnTransferError(uint32_t, const std::string& senderName, const CTransferFile* file,
                                       uint8_t code, ErrorScope scope)
{
    // An unsolicited error counts only while this side has an offer outstanding; otherwise a stray
    // packet could close the dialogs and raise a box.
    if (scope == ErrorScope::Unsolicited && OutstandingOffers() == 0)
        return;
    // Read before the dialogs close: the file may belong to one of them.
    const std::string fileName = file ? file->m_name : std::string();
    CloseSession();
    struct Report
    {
        uint8_t code;
        uint32_t text;
        bool namesFile; // else it names the sender
    };
    // Codes listed here get a box naming either the file or the sender; any other code falls
    // through the loop to the protocol error in the status bar. When no file is passed, the name
    // shown is empty.
    static constexpr Report kReports[] = {
        {transfer::XFER_ERR_UNREADABLE, IDS_UNABLE_TO_READ, true},
        {transfer::XFER_ERR_CHANGED, IDS_FILE_CHANGED, true},
        {transfer::XFER_ERR_WITHDRAWN, IDS_NO_LONGER_WILLING, false},
        {transfer::XFER_ERR_BUSY, IDS_MEMBER_BUSY, false},
    };
    for (const Report& report : kReports) {
        if (report.code == code) {
            m_site.PostMessageBox(IDS_SEND_FILE, Text(report.text, report.namesFile ? fileName : senderName));
            return;
        }
    }
    ShowProtocolError(senderName);
}

void CInPlaceTransfer::ShowProtocolError(const std::string& senderName)
{
    // Only consecutive errors from one name are counted: A, A, B, A shows A plain, A with 2
    // attempts, B plain, then A plain again, because B replaced the remembered name.
    if (senderName == m_lastOffender) {
        ++m_offenderAttempts;
        m_lines.SetStatusText(
            win::Format("FILE PROTOCOL ERROR!  %s tried sending a file to you.  This action "
                        "has been ignored. (%i attempts)",
                        senderName, m_offenderAttempts),
            false);
        return;
    }
    m_lastOffender = senderName;
    m_offenderAttempts = 1;
    m_lines.SetStatusText("FILE PROTOCOL ERROR!  " + senderName +
                              " tried sending a file to you.  This action has been ignored.",
                          false);
}

void CInPlaceTransfer::SendWhisper(uint32_t target, const TmblBuffer& block)
{
    // The text stays empty, as the block carries the whole protocol message.
    m_place.Whisper(target, std::string(), block);
}

uint32_t CInPlaceTransfer::LocalMemberId() const
{
    return m_site.MyselfId();
}

bool CInPlaceTransfer::TransfersOff() const
{
    return !m_site.TransfersAllowed();
}

std::string CInPlaceTransfer::Text(uint32_t id, const std::string& value) const
{
    // The string resource itself is the format, so its placeholder must fit the single string
    // passed here.
    return win::Format(m_site.String(id).c_str(), value);
}
