/*
 * Brings a member to a chat room through the separate chat client. A room is checked first, then
 * its address is handed to a running client's window, and failing that the program is started with
 * the address as argument. The text functions word the refusals for display.
 */
#include "buddylist/im/ChatClientRoad.h"

#include "buddylist/core/KestoStrings.h"
#include "buddylist/core/LoadResString.h"
#include "platform/base/Format.h"
#include "platform/base/SuitePrograms.h"
#include "platform/ipc/HandoverRecord.h"
#include "platform/ipc/ProgramWindowRoute.h"
#include "platform/shell/FormEncode.h"

#include <strings.h>
#include <unistd.h>

#include <cstring>

namespace chatclient {

namespace {

// The scheme of the buddy-list service's places.
constexpr const char* kBuddyListScheme = "zxbuddy:";

// NotInstalled covers a missing path, a file that may not be executed and a failed start alike.
RoadResult Start(const SuitePrograms& programs, const std::vector<std::string>& args)
{
    const std::string path = programs.PathOf(kProgram);
    if (path.empty() || ::access(path.c_str(), X_OK) != 0)
        return RoadResult::NotInstalled;
    // The program's own folder is passed along, cut at the last slash.
    const std::string folder = path.substr(0, path.rfind('/'));
    return programs.Start(kProgram, args, folder) ? RoadResult::Started : RoadResult::NotInstalled;
}

} // namespace

std::string RoomAddress(int32_t replica, const std::string& room)
{
    return "zx:///?rep=" + std::to_string(replica) + "&place=" + FormEncode(room);
}

RoadResult GoToRoom(int32_t replica, const std::string& room, win::HWND sender, const SuitePrograms& programs)
{
    if (room.empty())
        return RoadResult::NoRoom;
    if (IsBuddyListPlace(room))
        return RoadResult::BuddyListOnly;
    const std::string address = RoomAddress(replica, room);
    if (win::HWND frame = programwindows::Find(kWindowClass)) {
        // The chat client takes the block's length as the text's; no terminating zero goes.
        HandoverRecord record(kPlaceHandover, address, HandoverRecord::Ending::Length);
        // A failed handover falls through to starting the program.
        if (programwindows::Send(frame, sender, record))
            return RoadResult::HandedOver;
    }
    return Start(programs, {address});
}

RoadResult Launch(const SuitePrograms& programs)
{
    return Start(programs, {});
}

bool IsBuddyListPlace(const std::string& room)
{
    // The comparison ignores case, so "ZXBuddy:x" matches too.
    return room.size() >= std::strlen(kBuddyListScheme) &&
           ::strncasecmp(room.c_str(), kBuddyListScheme, std::strlen(kBuddyListScheme)) == 0;
}

std::string NoRoomText(const std::string& memberName)
{
    return "User: " + memberName + " is either in a private room, or is not online.";
}

std::string BuddyListOnlyText(const std::string& memberName)
{
    return win::Format(ResString(kesto::IDS_BUDDY_LIST_ONLY).c_str(), memberName.c_str());
}

std::string NotInstalledText()
{
    return win::Format(ResString(kesto::IDS_CHAT_CLIENT_MISSING).c_str(),
                       ResString(kesto::IDS_CHAT_CLIENT_ADDRESS).c_str());
}

} // namespace chatclient
