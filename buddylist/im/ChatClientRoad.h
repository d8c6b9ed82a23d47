#pragma once
// kesto's one road into the chat client: a member's room handed to the running chat client's
// window over the user-private channel, or the chat client started with it. The chat client is
// only ever taken from beside kesto's own executable and started with an argument vector.

#include "platform/base/WinTypes.h"

#include <cstdint>
#include <string>

class SuitePrograms;

namespace chatclient {

constexpr const char* kProgram = "kivrooms";
constexpr const char* kWindowClass = "ZXFrame";
constexpr uint32_t kPlaceHandover = 0x611;

// "zx:///?rep=<replica>&place=<room>", the room form-encoded so that its text can add no
// parameter of its own.
std::string RoomAddress(int32_t replica, const std::string& room);

enum class RoadResult
{
    HandedOver,
    Started,
    // The room is private or the member is not online.
    NoRoom,
    // The member stands in the buddy-list service's place: signed on to the buddy list alone.
    BuddyListOnly,
    NotInstalled
};

RoadResult GoToRoom(int32_t replica, const std::string& room, win::HWND sender, const SuitePrograms& programs);
// The chat client without a place.
RoadResult Launch(const SuitePrograms& programs);

// A place of the buddy-list service, where the members signed on to the buddy list alone stand:
// no chat room, and one the chat client would enter as an empty private room.
bool IsBuddyListPlace(const std::string& room);

// The boxes' texts.
std::string NoRoomText(const std::string& memberName);
std::string BuddyListOnlyText(const std::string& memberName);
std::string NotInstalledText();

} // namespace chatclient
