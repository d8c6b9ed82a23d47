#pragma once
// What the event dialogs ask of the place: the auditorium service the place keeps.

#include <cstdint>
#include <string>

class IEventServiceSite
{
public:
    virtual ~IEventServiceSite() = default;

    // Sends the text to the auditorium service whose id the place keeps (request tag 0, an empty
    // block); false, sending nothing, when it keeps none.
    virtual bool SendToAuditorium(uint16_t kind, const std::string& text) = 0;
};
