#pragma once
// The room's file transfer over the server connection (CInPlaceTransfer), as the chat window
// reaches it: its message kWmInPlaceTransfer and the end of the session.

#include "platform/base/WinTypes.h"

class IInPlaceTransfer
{
public:
    virtual ~IInPlaceTransfer() = default;
    // Closes the transfer's dialogs (the place disconnected).
    virtual void CloseSession() = 0;
    // The chat window's message kWmInPlaceTransfer.
    virtual void OnMessage(win::WPARAM wParam, win::LPARAM lParam) = 0;
};
