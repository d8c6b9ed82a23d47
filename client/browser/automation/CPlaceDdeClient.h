#pragma once
// The place's DDE conversation with an external browser: the last active browser window's
// location and title, asked as item "0xFFFFFFFF".

#include "client/browser/dde/ZxDdeClient.h"

#include <optional>
#include <string>

// The browser's answer: two quoted texts separated by a comma, the location first.
struct BrowserWindowInfo
{
    std::string location;
    std::string title;
};

// Reads a window-information reply; nothing when it has no comma or is too short for the
// positions read. A browser whose name lacks "Netscape" puts its title between the first "[" and
// the last character (nothing without that "[").
std::optional<BrowserWindowInfo> ParseBrowserWindowInfo(const std::string& reply, const std::string& browserName);

class CPlaceDdeClient : public ZxDdeClient
{
public:
    // browserName: the name of the place's browser.
    CPlaceDdeClient(win::HINSTANCE module, std::string browserName);
    ~CPlaceDdeClient() override;

    // The item's data on the open conversation; nothing when the request fails.
    std::optional<std::string> RequestItem(const char* item);
    bool GetBrowserWindowInfo(std::string& location, std::string& title);

private:
    std::string m_browserName;
};
