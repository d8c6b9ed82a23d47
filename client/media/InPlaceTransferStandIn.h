#pragma once
// The in-place file transfer until it is built: no transfer dialog is ever open, so closing the
// session has nothing to close; both calls are recorded.

#include "client/room/chatwnd/IInPlaceTransfer.h"

#include <utility>
#include <vector>

class InPlaceTransferStandIn : public IInPlaceTransfer
{
public:
    void CloseSession() override { ++m_closeSessionCalls; }
    void OnMessage(win::WPARAM wParam, win::LPARAM lParam) override;

    int GetCloseSessionCalls() const { return m_closeSessionCalls; }
    const std::vector<std::pair<win::WPARAM, win::LPARAM>>& GetMessages() const { return m_messages; }

private:
    int m_closeSessionCalls = 0;
    std::vector<std::pair<win::WPARAM, win::LPARAM>> m_messages;
};
