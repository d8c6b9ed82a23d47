/*
 * Shortens names for tabs and titles, and maps a room mode to fixed texts, any unlisted mode
 * counting as the ordinary chat room.
 */
#include "client/room/tabs/TabPageTexts.h"

#include "platform/base/Utf8.h"

namespace {

std::string CutWithDots(const std::string& text, size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return text;
    // The dots come on top of the limit: a 16-byte title can become 17 bytes.
    return text.substr(0, win::CutUtf8(text, maxBytes)) + "..";
}

} // namespace

std::string TabLabel(const std::string& title)
{
    return CutWithDots(title, 15);
}

std::string PairPageTitle(const std::string& partnerName)
{
    return "IM>" + CutWithDots(partnerName, 12);
}

RoomPageTexts RoomPageKind(int roomMode)
{
    switch (roomMode) {
    case 1:
        return {"Auditorium", "Event Transcript"};
    case 2:
        return {"Private Room", "Chat to Private Room"};
    default:
        return {"Chat Room", "Chat to Room"};
    }
}
