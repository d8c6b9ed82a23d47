#pragma once
// The one rule for every address that the server or a web page supplies: it is opened (in the
// place's view, or through the platform's URL opener) only when its scheme is http or https; an
// address in one of the suite's own place-link schemes ("zx:", "ZXM:") is handed to the
// browser integration's parsers and handled inside the client; anything else is refused and
// traced.

#include <functional>
#include <string>
#include <string_view>

class IPlaceLinkParsers;

enum class AddressOutcome
{
    Opened,
    HandedToParser,
    Refused,
};

// The scheme of an address: the letters, digits, "+", "-" and "." before its first ":",
// starting with a letter; empty when the address has none.
std::string_view AddressScheme(std::string_view address);

// Applies the rule: open is called for an http or https address, parsers get a place link.
AddressOutcome FollowAddress(const std::string& address, const std::function<void(const std::string&)>& open,
                             IPlaceLinkParsers& parsers);
