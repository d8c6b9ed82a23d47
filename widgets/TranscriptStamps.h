#pragma once
// What the transcript takes from outside its rows: the time stamp put before a line and the
// colour of a separator row.

#include "platform/gdi/WinGdi.h"

#include <string>
#include <string_view>

// The local time as "HH:MM:SS" (24-hour clock).
std::string TranscriptTimeStamp();

// The edition's colour 3 for a separator without text, its colour 4 in a private room, else black.
win::COLORREF TranscriptSeparatorColour(std::string_view text, bool inPrivateRoom);
