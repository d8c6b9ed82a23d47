#pragma once
// What the conference client needs of the program around it: the settings, the frame's boxes,
// sound and blink, the buddy list's names and the visibility settings.

#include <functional>
#include <optional>
#include <string>

class CIniSettings;

class IConfSurroundings
{
public:
    virtual ~IConfSurroundings() = default;
    virtual const CIniSettings& Settings() = 0;
    // A box now (the member's own action) or after the notification in hand has returned.
    virtual void ShowBox(const std::string& text) = 0;
    virtual void Post(std::function<void()> job) = 0;
    virtual void PlayAlertSound(const std::string& file) = 0;
    virtual void StartBlink(int count) = 0;
    // The buddy-list display name of the person with that member name (ignoring case).
    virtual std::optional<std::string> FindBuddyDisplayName(const std::string& memberName) = 0;
    // The visibility settings keep this member away from the local member.
    virtual bool IsBlocked(const std::string& memberName) = 0;
};
