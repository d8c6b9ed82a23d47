#pragma once
// What a web-page action does in the current place: the stage test of the room view, the place's
// says, whispers, requests and event-service sends, and the application's boxes. The real one
// goes to the place and the communication library; tests record.

#include <cstdint>
#include <string>

class TmblBuffer;

class IActionPlace
{
public:
    virtual ~IActionPlace() = default;
    // The current place is an auditorium and the local member stands on its stage.
    virtual bool IsOnStage() = 0;
    virtual std::string GetPlaceName() = 0;
    virtual void Say(uint16_t kind, const std::string& text, const TmblBuffer& data) = 0;
    virtual void Whisper(uint32_t target, const std::string& text, const TmblBuffer& data) = 0;
    // A numbered request (CPlace::SendRequest); the number of the answer to come.
    virtual uint32_t SendRequest(const std::string& text, uint32_t b, uint32_t c, uint32_t d) = 0;
    // The element id of the event service (number 321): the one the place keeps, else looked up
    // now; 0 when there is none.
    virtual uint32_t FindEventService() = 0;
    virtual void SendToService(uint32_t a, uint32_t serviceId, uint16_t kind, const std::string& text,
                               const TmblBuffer& data) = 0;
    // Boxes of a resource string filled with one text; posted ones are shown after the current
    // library event returns, in order.
    virtual void ShowMessageBox(unsigned stringId) = 0;
    virtual void PostMessageBox(unsigned stringId, const std::string& text) = 0;
    virtual void PostInfoBox(unsigned stringId, const std::string& text) = 0;
};
