/*
 * Runs one peer-to-peer file transfer in a modeless window, on the sending or the receiving side.
 * Initialisation creates the shared link and starts the set-up, which listens and signals or
 * connects to the partner. From then on the file thread is seen only through window messages and
 * the link's counters: connected switches the dots to the progress bar, closed leads to the result
 * box. Every way out ends in DestroyWindow, whose handler stops the thread and closes the listener
 * before the object deletes itself.
 */
#include "client/media/fileui/CP2PTransferDlg.h"

#include "client/media/callui/IndicatorPainting.h"
#include "client/media/files/CP2PFile.h"
#include "client/media/fileui/CP2PErrorDlg.h"
#include "client/media/fileui/CP2PSignal.h"
#include "client/media/display/TransferProgress.h"
#include "client/media/peer/PeerFrame.h"
#include "client/media/peer/PeerMessages.h"
#include "client/core/signals/FileOffer.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/MessageMap.h"
#include "platform/gdi/WinGdi.h"
#include "platform/user/core/WinUser.h"
#include "platform/user/wm/WinUserWm.h"

namespace {

constexpr char kSending[] = "Sending file to ";
constexpr char kReceiving[] = "Receiving file from ";
constexpr char kNotConnected[] = "Not Connected";
constexpr char kComplete[] = "File transfer complete";
constexpr char kFailed[] = "File transfer failed";
constexpr int kPercentTop = 3;

// The file path's text after its last folder separator.
std::string BaseName(const std::string& path)
{
    // Both separators count, so "a\b/c.txt" gives "c.txt"; a path without either is returned
    // whole.
    const size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

} // namespace

CP2PTransferDlg::CP2PTransferDlg(calls::IPeerDialogSite& site, bool sending, uint32_t partnerId,
                                 std::string partnerName, std::string partnerAddress, std::string file, uint32_t size)
    : PeerSetupDlg(kTemplate, calls::PeerKind::File, site, sending, partnerId, std::move(partnerName),
                   std::move(partnerAddress), "/p2pfilehelp.html"),
      m_sending(sending), m_file(std::move(file)), m_size(size)
{
}

CP2PTransferDlg* CP2PTransferDlg::Make(calls::IPeerDialogSite& site, bool sending, uint32_t partnerId,
                                       std::string partnerName, std::string partnerAddress, std::string file,
                                       uint32_t size)
{
    return Show(new CP2PTransferDlg(site, sending, partnerId, std::move(partnerName), std::move(partnerAddress),
                                       std::move(file), size));
}

const win::MessageMap* CP2PTransferDlg::GetMessageMap() const
{
    static const win::MessageMap map(PeerSetupDlg::GetMessageMap(),
                                     {win::MapMessage(peer::WM_PEER_CONNECTED, &CP2PTransferDlg::OnTransferStarted),
                                      win::MapMessage(peer::WM_PEER_CLOSED, &CP2PTransferDlg::OnPeerClosed),
                                      win::MapMessage(peer::WM_TRANSFER_ENDED, &CP2PTransferDlg::OnTransferEnded)});
    return &map;
}

win::BOOL CP2PTransferDlg::OnInitDialog()
{
    PeerSetupDlg::OnInitDialog();
    // The link needs the window handle, so it cannot be made in the constructor, and it must exist
    // before Begin, because SharedLink dereferences it.
    m_link = std::make_shared<files::FileTransferLink>(m_hWnd, m_sending, m_file, m_size);
    // The dots and the bar are painted where the area stands; the control would paint over them.
    if (win::HWND area = win::GetDlgItem(m_hWnd, kIndicatorArea))
        win::ShowWindow(area, win::SW_HIDE);
    Begin();
    return TRUE;
}

void CP2PTransferDlg::ListenAndSignal()
{
    // The callback holds its own reference to the link instead of the dialog, so an accepted
    // connection never touches a dialog that may be gone.
    auto link = m_link;
    // A listener that is already open is kept, and only the signal is sent again. If opening fails
    // nothing is signalled, so the partner is not told of an address where nobody listens.
    if (!m_acceptor.IsOpen() &&
        !m_acceptor.Open(peer::kFilePort, m_site.ListenAddress(), PartnerAtListener(),
                         [link](win::SOCKET s) { files::StartFileOn(link, s); })) {
        m_site.ShowBox("P2P Create Send Listener Socket Failed");
        return;
    }
    const std::string local = m_site.LocalAddress();
    // The receiver only says where it listens now; the sender offers the file.
    Signal(m_sending ? signals::FormatFileOffer({local, BaseName(m_file), m_size}) : local);
}

bool CP2PTransferDlg::StartConnect(const std::string& address)
{
    return files::StartFileConnect(m_link, m_site.ConnectAddress(), address);
}

void CP2PTransferDlg::Signal(const std::string& text)
{
    CP2PSignal(m_site).Send(m_partnerId, text);
}

void CP2PTransferDlg::ShowFailure(bool partnerSignalled)
{
    if (m_ending)
        return;
    // Set before the box runs, so that a close report arriving meanwhile does not post a second
    // ending, and a repeated failure returns at once.
    m_ending = true;
    StopTicking();
    SetStatus(kNotConnected);
    if (partnerSignalled)
        m_site.Play(calls::PeerSound::HangUp);
    CP2PErrorDlg(m_site).Run();
    DestroyWindow();
}

void CP2PTransferDlg::OnTransferStarted(win::WPARAM, win::LPARAM)
{
    SetStatus((m_sending ? kSending : kReceiving) + m_partnerName);
    // This value makes OnPaint draw the progress bar in place of the dots.
    SetIndicator(kTransferring);
}

win::LRESULT CP2PTransferDlg::OnPeerClosed(win::WPARAM, win::LPARAM)
{
    // The worker that reports the end waits for this answer; the box comes after it.
    if (!m_ending) {
        m_ending = true;
        win::PostMessage(m_hWnd, peer::WM_TRANSFER_ENDED, 0, 0);
    }
    return 0;
}

void CP2PTransferDlg::OnTransferEnded(win::WPARAM, win::LPARAM)
{
    // The outcome rests on this side's own count: with 1000 bytes announced, 1000 counted is
    // complete and 999 is failed, whichever side closed the connection.
    StopTicking();
    SetStatus(kNotConnected);
    m_site.ShowBox(m_link->Complete() ? kComplete : kFailed);
    DestroyWindow();
}

void CP2PTransferDlg::OnPaint()
{
    win::CPaintDC dc(this);
    const win::RECT area = callui::ItemArea(m_hWnd, kIndicatorArea);
    if (Indicator() == kTransferring)
        PaintProgress(dc.m_hDC, area);
    else
        callui::PaintIndicatorDots(dc.m_hDC, area, Indicator());
}

void CP2PTransferDlg::PaintProgress(win::HDC dc, const win::RECT& area)
{
    const win::HBRUSH white = win::CreateSolidBrush(win::RGB(255, 255, 255));
    const win::HBRUSH green = win::CreateSolidBrush(win::RGB(0, 255, 0));
    const win::HBRUSH frame = win::CreateSolidBrush(win::RGB(0, 0, 0));
    win::FillRect(dc, &area, white);
    win::FrameRect(dc, &area, frame);
    // The width is measured from the area's left edge and is limited by the area's width passed
    // here, while the count is read afresh from the link at each paint.
    const display::ProgressFill fill = display::TransferProgress(m_link->Transferred(), m_size, area.right - area.left);
    if (fill.width > 0) {
        const win::RECT done{area.left, area.top, area.left + fill.width, area.bottom};
        win::FillRect(dc, &done, green);
        win::FrameRect(dc, &done, frame);
    }
    const std::string percent = std::to_string(fill.percent) + "%";
    // The text starts at the middle of the bar: an area from 10 to 210 puts its left edge at 110.
    win::RECT textArea{(area.left + area.right) / 2, area.top + kPercentTop, area.right, area.bottom};
    win::SetBkMode(dc, win::TRANSPARENT);
    win::DrawText(dc, percent.c_str(), int(percent.size()), &textArea, win::DT_NOPREFIX);
    win::DeleteObject(white);
    win::DeleteObject(green);
    win::DeleteObject(frame);
}

void CP2PTransferDlg::OnOK()
{
    StopTransfer();
    DestroyWindow();
}

void CP2PTransferDlg::OnCancel()
{
    StopTransfer();
    DestroyWindow();
}

void CP2PTransferDlg::StopTransfer()
{
    // The link is still null if the window goes before OnInitDialog has made it.
    if (!m_link)
        return;
    m_link->stopping = true;
    // Taking the id and leaving zero makes the stop happen once: OnOK and OnCancel stop the
    // transfer and then destroy the window, and the second call from OnDestroy finds zero and
    // returns.
    const win::DWORD thread = m_link->talkThread.exchange(0);
    if (!thread)
        return;
    // The sending loop is stopped first: it tests the cancel event after each block, and a loop
    // that has ended is not waited for.
    if (m_sending)
        m_link->CancelSending(kCancelWaitMs);
    // Either side's thread then closes its socket and ends (a sender whose send failed still
    // waits in its loop for this).
    win::PostThreadMessage(thread, peer::WM_FILE_STOP, 0, 0);
}

void CP2PTransferDlg::OnDestroy()
{
    // Repeated here for the ways out that do not pass through OnOK or OnCancel, such as the end of
    // a transfer.
    StopTransfer();
    m_acceptor.Close();
    PeerSetupDlg::OnDestroy();
}

void CP2PTransferDlg::PostNcDestroy()
{
    PeerSetupDlg::PostNcDestroy();
    // The site is told while the object still exists; the delete has to stay last, since no member
    // may be used after it.
    m_site.DialogClosed(calls::PeerKind::File);
    delete this;
}
