/*
 * Makes outgoing connections one by one on a worker thread and passes each on as a bare socket
 * handle. Start launches the thread, InitInstance does all its work through ConnectInOrder, and a
 * failure is sent to the dialog's window.
 */
#include "client/media/peer/PeerConnector.h"

#include "client/media/peer/StartPeerThread.h"
#include "platform/framework/CSocket.h"
#include "platform/user/core/WinUser.h"

namespace peer {

bool ConnectInOrder(const std::string& localAddress, const std::string& partnerAddress,
                    const std::vector<ConnectStep>& steps)
{
    for (const ConnectStep& step : steps) {
        win::CSocket socket;
        // Local port 0 lets the system pick a free one. On failure the socket object closes itself
        // when it leaves scope.
        if (!socket.Create(0, SOCK_STREAM, localAddress.empty() ? nullptr : localAddress.c_str()) ||
            !socket.Connect(partnerAddress.c_str(), step.port))
            return false;
        // Without Detach the destructor would close a connection that its new owner is using.
        // Until handOver returns true the handle belongs to this function.
        win::SOCKET handle = socket.Detach();
        if (!step.handOver || !step.handOver(handle)) {
            win::closesocket(handle);
            return false;
        }
    }
    return true;
}

PeerConnector::PeerConnector(win::HWND dialog, std::string localAddress, std::string partnerAddress,
                             std::vector<ConnectStep> steps)
    : m_dialog(dialog), m_localAddress(std::move(localAddress)), m_partnerAddress(std::move(partnerAddress)),
      m_steps(std::move(steps))
{
    m_bAutoDelete = TRUE;
}

bool PeerConnector::Start(win::HWND dialog, std::string localAddress, std::string partnerAddress,
                          std::vector<ConnectStep> steps)
{
    return StartPeerThread<PeerConnector>(dialog, std::move(localAddress), std::move(partnerAddress),
                                          std::move(steps));
}

win::BOOL PeerConnector::InitInstance()
{
    if (!win::AfxSocketInit() || !ConnectInOrder(m_localAddress, m_partnerAddress, m_steps))
        win::SendMessage(m_dialog, WM_CONNECT_FAILED, 0, 0);
    // FALSE keeps the thread from entering a message loop, so it ends here.
    return FALSE;
}

} // namespace peer
