#pragma once
// What the message windows ask of the program: its settings (names, alerts, the emoticon set),
// the main frame's alert sound, tray blink, presence and idle count, the conference service's
// state and the buddy panel's Add. The program makes the windows with its host.

#include "buddylist/core/CIniSettings.h"

#include <string>

class IMessageWindowHost
{
public:
    virtual ~IMessageWindowHost() = default;
    virtual const CIniSettings& Settings() = 0;
    virtual void PlayAlertSound(const std::string& file) = 0;
    virtual void StartBlink(int count) = 0;
    // Back from away to active; the member typed, so the idle count starts again.
    virtual void SetActive() {}
    virtual void ResetIdleCount() {}
    virtual bool IsConferenceServiceUp() { return false; }
    // The buddy panel's Add Person/Group for that name.
    virtual void AddPersonOrGroup(const std::string& /*name*/) {}
};
