#pragma once
// How a message window shows a line and what it does when one comes in: an outgoing line shows
// the local invitation name in dark blue, an incoming one its sender in black; only incoming
// lines alert, with the conference settings in a conference window and the message settings
// elsewhere.

#include "buddylist/core/CIniSettings.h"
#include "platform/gdi/WinGdi.h"

#include <string>

constexpr win::COLORREF kOutgoingLineColour = 0x00c60000; // RGB(0, 0, 198)
constexpr win::COLORREF kIncomingLineColour = 0;
// The blink count every message alert asks of the tray.
constexpr int kMessageAlertBlinks = 8;

struct MessageLineStyle
{
    std::string shownName;
    win::COLORREF colour = 0;
};

MessageLineStyle StyleMessageLine(const CSettings& settings, const std::string& name, bool outgoing);

struct MessageAlert
{
    std::string sound; // the file to play; empty for none
    bool blink = false;
    bool operator==(const MessageAlert&) const = default;
};

MessageAlert AlertForLine(const CIniSettings& settings, bool outgoing, bool conference);
