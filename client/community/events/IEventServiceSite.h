#pragma once
// What the event dialogs ask of the place: the auditorium service the place keeps and the boxes
// that tell the member what went wrong.

#include <cstdint>
#include <string>

class IEventServiceSite
{
public:
    virtual ~IEventServiceSite() = default;

    // Sends the text to the auditorium service whose id the place keeps (request tag 0, an empty
    // block); false, sending nothing, when it keeps none.
    virtual bool SendToAuditorium(uint16_t kind, const std::string& text) = 0;
    // A box with the text and no prefix, shown at once.
    virtual void ShowBox(const std::string& text) = 0;
    // The same box, shown when the chat window reaches it: for calls from inside the library.
    virtual void PostBox(const std::string& text) = 0;
};
