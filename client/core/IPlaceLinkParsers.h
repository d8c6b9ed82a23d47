#pragma once
// The browser integration's parsers of the suite's own link schemes (place links, CPlaceAddress;
// web-page actions, CUrlCommand): an address in one of those schemes is handled inside the
// client, never opened.

#include <string>

class IPlaceLinkParsers
{
public:
    virtual ~IPlaceLinkParsers() = default;
    // Parses the link and carries it out.
    virtual void HandleLink(const std::string& address) = 0;
};
