#pragma once
// The browser integration's parsers of the suite's own link schemes (place links, CPlaceAddress;
// web-page actions, CUrlCommand): an address in one of those schemes is handled inside the
// client, never opened.

#include "client/core/commands/PlaceCommand.h"

#include <string>

class IPlaceLinkParsers
{
public:
    virtual ~IPlaceLinkParsers() = default;
    // Parses the link and carries it out.
    virtual void HandleLink(const std::string& address) = 0;
    // Whether the address is a place link (the suite's scheme, or a web address that carries
    // one), which the parsers would carry out wherever it is opened.
    virtual bool IsPlaceLink(const std::string& address) = 0;
    // Reads a command line: the program's own at start-up, or one a second start handed over.
    virtual PlaceCommand ParseCommandLine(const std::string& commandLine) = 0;
};
