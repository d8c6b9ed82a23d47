#include "client/media/files/CP2PFile.h"

#include "client/media/peer/PeerConnector.h"
#include "client/media/peer/PeerFrame.h"
#include "client/media/peer/PeerMessages.h"
#include "client/media/peer/StartPeerThread.h"
#include "platform/framework/MessageMap.h"
#include "platform/net/WinSock.h"
#include "platform/user/core/WinUser.h"

#include <algorithm>
#include <array>

namespace files {

CP2PFile::CP2PFile(std::shared_ptr<FileTransferLink> link, win::SOCKET socket)
    : m_link(std::move(link)), m_handle(socket),
      m_socket([this](std::span<const uint8_t> block) { OnBlock(block); },
               // The peer's end, or a frame too long: the transfer is over on this side.
               [this] {
                   if (m_connected)
                       m_link->Send(peer::WM_PEER_CLOSED);
               })
{
    m_bAutoDelete = TRUE;
}

CP2PFile::~CP2PFile()
{
    CloseFile();
}

bool CP2PFile::Start(std::shared_ptr<FileTransferLink> link, win::SOCKET socket)
{
    return peer::StartPeerThread<CP2PFile>(std::move(link), socket);
}

const win::MessageMap* CP2PFile::GetMessageMap() const
{
    static const win::MessageMap map(win::CWinThread::GetMessageMap(),
                                     {win::MapThreadMessage(peer::WM_FILE_STOP, &CP2PFile::OnStop)});
    return &map;
}

win::BOOL CP2PFile::InitInstance()
{
    const bool enlisted = m_link->Enlist(m_link->talkThread, m_nThreadID);
    if (!win::AfxSocketInit() || !m_socket.Attach(m_handle) || !enlisted)
        return FALSE;
    m_connected = true;
    m_link->Post(peer::WM_PEER_CONNECTED);
    if (!m_link->sending) {
        // A file that cannot be made takes nothing; the sender's close ends the transfer. An empty
        // file is complete at once.
        if (m_receiving.Open(m_link->path) && m_link->size == 0)
            m_receiving.Commit();
        return TRUE;
    }
    return SendFile();
}

bool CP2PFile::SendFile()
{
    m_file = std::fopen(m_link->path.c_str(), "rb");
    if (!m_file) {
        m_link->sendLoopEnded = true;
        m_link->Send(peer::WM_PEER_CLOSED);
        win::SetEvent(m_link->done);
        return false;
    }
    std::array<uint8_t, kFileBlock> block;
    bool cancelled = false;
    bool failed = false;
    size_t n;
    while ((n = std::fread(block.data(), 1, block.size(), m_file)) > 0) {
        if (!SendBlock(std::span(block.data(), n))) {
            failed = true;
            break;
        }
        if (win::WaitForSingleObject(m_link->cancel, 0) == win::WAIT_OBJECT_0) {
            cancelled = true;
            break;
        }
    }
    CloseFile();
    m_link->sendLoopEnded = true;
    if (cancelled) {
        win::SetEvent(m_link->done);
        return false;
    }
    if (failed)
        return TRUE; // stays for the stop
    m_link->Send(peer::WM_PEER_CLOSED);
    return false;
}

bool CP2PFile::SendBlock(std::span<const uint8_t> block)
{
    std::vector<uint8_t> frame = peer::EncodePeerFrame(block);
    if (!m_connected || m_socket.Send(frame.data(), int(frame.size())) != int(frame.size())) {
        m_link->Send(peer::WM_PEER_CLOSED);
        return false;
    }
    m_link->bytesSent += block.size();
    return true;
}

void CP2PFile::OnBlock(std::span<const uint8_t> block)
{
    if (m_link->sending || !m_receiving.IsOpen())
        return;
    // Never past the announced size, whatever the sender sends.
    const uint64_t received = m_link->bytesReceived.load();
    const size_t room =
        size_t(std::min<uint64_t>(block.size(), m_link->size - std::min<uint64_t>(received, m_link->size)));
    // A file that could not be written whole is no file: the count stays short, so the dialog
    // tells of a failed transfer.
    if (!m_receiving.Write(block.first(room))) {
        m_receiving.Discard();
        m_link->Send(peer::WM_PEER_CLOSED);
        return;
    }
    if (received + room < m_link->size) {
        m_link->bytesReceived += room;
        return;
    }
    if (m_receiving.Commit())
        m_link->bytesReceived += room;
    m_link->Send(peer::WM_PEER_CLOSED);
}

void CP2PFile::CloseFile()
{
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    // Not all of it came: what did stays out of the chosen file's place.
    m_receiving.Discard();
}

void CP2PFile::OnStop(win::WPARAM, win::LPARAM)
{
    if (m_connected) {
        m_connected = false;
        m_socket.Close();
    }
    CloseFile();
    win::PostQuitMessage(0);
}

bool StartFileConnect(const std::shared_ptr<FileTransferLink>& link, const std::string& localAddress,
                      const std::string& partnerAddress)
{
    return peer::PeerConnector::Start(link->Dialog(), localAddress, partnerAddress,
                                      {{peer::kFilePort, [link](win::SOCKET s) { return CP2PFile::Start(link, s); }}});
}

void StartFileOn(const std::shared_ptr<FileTransferLink>& link, win::SOCKET accepted)
{
    if (!CP2PFile::Start(link, accepted))
        win::closesocket(accepted);
}

} // namespace files
