#pragma once
// What the sign-on controller asks of the main frame: the sign-on itself, the reconnect of a
// retry, the member's list, the frame's status and its window (timers 2 and 3 run on it and
// message boxes are owned by it).

#include "platform/base/WinTypes.h"

#include <string>

class ISignOnFrame
{
public:
    virtual ~ISignOnFrame() = default;

    // The frame's sign-on; its result is the front end's.
    virtual int SignOn(const std::string& member, const std::string& password, int value1, int value2,
                       const std::string& community) = 0;
    // True when the reconnect succeeded.
    virtual bool Reconnect(int automatic) = 0;
    virtual void SaveBuddyList() = 0;
    virtual void LoadBuddyList() = 0;
    virtual void SendBuddyListState() = 0;
    // The list store's request for the stored copy.
    virtual void RequestStoredList() = 0;
    virtual void SetSignInAllowed(bool allowed) = 0;
    virtual void RefreshStatusText() = 0;
    virtual void SetStatusText(const std::string& text) = 0;
    virtual win::HWND Window() const = 0;
};
