/*
 * Formats the local clock as a fixed-width stamp and picks a separator row's colour from its text
 * and the kind of room.
 */
#include "widgets/TranscriptStamps.h"

#include "platform/base/Clock.h"
#include "resources/ZxRes.h"

#include <cstdio>

namespace {
constexpr uint32_t kPlainSeparatorColour = 3;
constexpr uint32_t kPrivateRoomSeparatorColour = 4;
} // namespace

std::string TranscriptTimeStamp()
{
    win::SYSTEMTIME now;
    win::GetLocalTime(&now);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%02u:%02u:%02u", unsigned(now.wHour), unsigned(now.wMinute),
                  unsigned(now.wSecond));
    return stamp;
}

win::COLORREF TranscriptSeparatorColour(std::string_view text, bool inPrivateRoom)
{
    // This test comes first, so a separator without text has the same colour in a private room.
    if (text.empty())
        return ::GetColor(kPlainSeparatorColour);
    return inPrivateRoom ? ::GetColor(kPrivateRoomSeparatorColour) : win::RGB(0, 0, 0);
}
