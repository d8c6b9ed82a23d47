#pragma once
// The kinds of a line said to an element (say, and the said event): the chat line every program
// shows and the data line it only hands on. Other kinds are the services' and the programs' own.

#include <cstdint>

// A line of chat: shown in the transcript and the balloons; automation hears it as Say.
constexpr uint16_t kZxChatLineKind = 5;
// A line of data (automation's Send, the games): never shown; automation hears it as Send.
constexpr uint16_t kZxDataLineKind = 0;
