#pragma once
// The connecting side of a call or transfer: a short-lived worker thread that connects to the
// partner's ports one after the other, hands each connection to the thread that will use it as
// soon as it is made, and stops at the first failure, which it reports to the dialog's window
// once. The dialog is reached only through its window handle: a report to a window that is gone
// is lost, never delivered to a dialog that no longer exists.

#include "client/media/peer/PeerMessages.h"
#include "platform/framework/CWinThread.h"
#include "platform/net/WinSock.h"

#include <functional>
#include <string>
#include <vector>

namespace peer {

struct ConnectStep
{
    unsigned port = 0;
    // Starts the thread that uses the connection; false when it cannot (the handle is then
    // closed by the caller of the step).
    std::function<bool(win::SOCKET connected)> handOver;
};

// Connects from localAddress (empty: any) to the partner's ports in the steps' order on the
// calling thread, which must have socket support. False at the first failure; the steps before
// it stay handed over.
bool ConnectInOrder(const std::string& localAddress, const std::string& partnerAddress,
                    const std::vector<ConnectStep>& steps);

class PeerConnector : public win::CWinThread
{
public:
    PeerConnector(win::HWND dialog, std::string localAddress, std::string partnerAddress,
                  std::vector<ConnectStep> steps);

    // Starts the thread, which deletes itself when done; false when it cannot be started.
    static bool Start(win::HWND dialog, std::string localAddress, std::string partnerAddress,
                      std::vector<ConnectStep> steps);

    // The whole work of the thread; it then ends.
    win::BOOL InitInstance() override;

private:
    win::HWND m_dialog;
    std::string m_localAddress;
    std::string m_partnerAddress;
    std::vector<ConnectStep> m_steps;
};

} // namespace peer
