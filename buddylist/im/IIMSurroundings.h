#pragma once
// What the instant-message manager uses of the frame, the settings, the buddy manager and the
// conference client. Dialogs and boxes that incoming events open are posted through Post and
// opened after the library's notification has returned.

#include "platform/base/WinTypes.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class CNameList;
class CSettings;

class IIMSurroundings
{
public:
    virtual ~IIMSurroundings() = default;

    virtual CSettings& Settings() = 0;
    // The buddy manager: its service state, visibility mode and lists, and the buddies' names.
    virtual bool IsServiceUp() = 0;
    virtual int VisibilityMode() = 0;
    virtual CNameList& Allowed() = 0;
    virtual CNameList& NotAllowed() = 0;
    virtual bool ResolveDisplayName(std::string& name) = 0;
    virtual bool ResolveMemberName(std::string& name) = 0;
    // The member element now signed on under that name, 0 when none.
    virtual uint32_t CurrentMemberOf(const std::string& name) = 0;

    // The frame.
    virtual void Post(std::function<void()> job) = 0;
    virtual void ShowBox(const std::string& text) = 0;
    virtual void PostEnterPlace(const std::string& address) = 0;
    virtual void SetStatusText(const std::string& text) = 0;
    virtual void SetActive() = 0;
    virtual uint64_t NowMs() = 0;

    // Dialog 197; nullopt when cancelled.
    struct AwayNoticeAnswer
    {
        bool sendEmail = false;
        std::string message;
    };
    virtual std::optional<AwayNoticeAnswer> AskAwayNotice(const std::string& awayMessage, const std::string& text,
                                                          const std::string& memberName) = 0;

    // The conference client: join, its window at the conversation's place when there is one.
    virtual void JoinConference(const std::string& key, uint32_t member, const std::optional<win::RECT>& at) = 0;
    virtual void ShowConferenceInvitation(const std::string& key, const std::string& text, uint32_t member,
                                          const std::string& name) = 0;
};
