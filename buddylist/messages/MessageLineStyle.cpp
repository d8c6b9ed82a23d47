/*
 * Picks a line's name, colour and alert from the settings and its direction, without touching a
 * window.
 */
#include "buddylist/messages/MessageLineStyle.h"

MessageLineStyle StyleMessageLine(const CSettings& settings, const std::string& name, bool outgoing)
{
    if (outgoing)
        return {settings.GetInviteNickName(), kOutgoingLineColour};
    return {name, kIncomingLineColour};
}

MessageAlert AlertForLine(const CIniSettings& settings, bool outgoing, bool conference)
{
    if (outgoing)
        return {};
    // Sound and blink have separate settings, so a line may blink silently or sound without
    // blinking.
    if (conference)
        return {settings.GetBeepConfIM() ? settings.GetConfMessageAlertFile() : std::string(),
                settings.GetBlinkOnConfMessage() != 0};
    return {settings.GetBeepIM() ? settings.GetMessageAlertFile() : std::string(),
            settings.GetBlinkOnMessage() != 0};
}
