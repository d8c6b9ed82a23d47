#pragma once
// Where a message window's typed lines go: the instant-message manager's Send.

#include "platform/base/WinTypes.h"

#include <string>

class IMessageSender
{
public:
    // The message kind of a typed line.
    static constexpr int kTypedLine = 5;

    virtual ~IMessageSender() = default;
    virtual void Send(win::DWORD member, int kind, const std::string& text) = 0;
};
