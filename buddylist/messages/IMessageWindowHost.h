#pragma once
// What the message windows ask of the program: its settings (names, alerts, the emoticon set)
// and the main frame's alert sound and tray blink. The program serves it while its frame exists;
// otherwise a stand-in answers with default settings and alerts nobody.

#include "buddylist/core/CIniSettings.h"

#include <string>

class IMessageWindowHost
{
public:
    virtual ~IMessageWindowHost() = default;
    virtual const CIniSettings& Settings() = 0;
    virtual void PlayAlertSound(const std::string& file) = 0;
    virtual void StartBlink(int count) = 0;
};

IMessageWindowHost& MessageWindowHost();
// null puts the stand-in back.
void SetMessageWindowHost(IMessageWindowHost* host);
