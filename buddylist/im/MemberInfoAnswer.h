#pragma once
// The answer to the frame's member searches: a profile search (tag 0) shows the member's
// information in dialog 150, a room search (tag 1) takes the chat client to the member's room
// without showing it. Answers arrive inside a library notification, so the dialog and any box
// open through the poster, after the notification has returned.

#include "buddylist/service/ZxApiCallbacks.h"
#include "platform/base/WinTypes.h"

#include <cstdint>
#include <functional>
#include <string>

class SuitePrograms;

// What the server reports about one member.
struct MemberInfo
{
    uint32_t id = 0;
    std::string memberName, fullName, email, room;
    int32_t replica = 0;
    friend bool operator==(const MemberInfo&, const MemberInfo&) = default;
};

// The search answer's values: member id, name, full name, e-mail, room and replica number.
MemberInfo MemberInfoOf(const zxapi::LocateEntry& entry);

// Dialog 150, shown modally.
class IMemberInfoDialog
{
public:
    virtual ~IMemberInfoDialog() = default;
    virtual void ShowMemberInfo(const MemberInfo& info) = 0;
};

class MemberInfoAnswer
{
public:
    static constexpr uint32_t kProfileTag = 0, kRoomTag = 1;

    struct Surroundings
    {
        // Runs the job after the current notification.
        std::function<void(std::function<void()>)> post;
        std::function<void(const std::string&)> showBox;
        // The window that hands the room over (the frame).
        std::function<win::HWND()> sender;
    };

    MemberInfoAnswer(const SuitePrograms& programs, Surroundings surroundings);
    // Set once dialog 150 exists; without one a profile answer shows nothing.
    void SetDialog(IMemberInfoDialog* dialog) { m_dialog = dialog; }

    // False for an answer of another search (another tag).
    bool Take(const zxapi::LocateEntry& entry);

private:
    void GoToRoom(const MemberInfo& info);

    const SuitePrograms& m_programs;
    Surroundings m_env;
    IMemberInfoDialog* m_dialog = nullptr;
};
