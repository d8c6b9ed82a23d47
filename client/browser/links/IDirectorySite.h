#pragma once
// What the chat window's directory channel asks of the application: the answers to the directory
// program, the addresses and names the answers carry, the browser's history, and the place
// commands that followed links start. The application serves it; tests record.

#include "client/browser/links/CPlaceAddress.h"
#include "client/core/commands/PlaceCommand.h"

#include <cstdint>
#include <string>

class IActionPlace;

class IDirectorySite
{
public:
    virtual ~IDirectorySite() = default;
    // Sends the code and the text to the directory program's window (class "ZXDirectory") and no
    // other; nothing when there is none (CRarozedApp::SendToDirectory).
    virtual void SendToDirectory(uint32_t code, const std::string& text) = 0;
    // The application's directory home address and member-directory address.
    virtual std::string GetDirectoryHome() = 0;
    virtual std::string GetMemberDirectoryAddress() = 0;
    // The local member's nickname on the current server, and the current place's name.
    virtual std::string GetNickname() = 0;
    virtual std::string GetPlaceName() = 0;
    // The browser's history notes an address the directory program reports as followed.
    virtual void NoteVisitedAddress(const std::string& address) = 0;
    // CRarozedApp::RunUrlCommand; the flag is 1 for a command line, which brings the chat window
    // to the front.
    virtual void RunUrlCommand(const PlaceCommand& command, int directoryFlag) = 0;
    // Tells the directory program where the member now is (CRarozedApp::NotifyDirectory).
    virtual void NotifyDirectory() = 0;
    // What the place-address parser consults, and the place web-page actions act on.
    virtual PlaceAddressContext GetPlaceAddressContext() = 0;
    virtual IActionPlace& ActionPlace() = 0;
};
