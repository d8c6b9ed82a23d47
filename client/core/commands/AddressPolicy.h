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

// An http or https address: a web page, and so a page a place can be.
bool IsWebAddress(std::string_view address);

// Applies the rule: open is called for an http or https address, parsers get a place link.
AddressOutcome FollowAddress(const std::string& address, const std::function<void(const std::string&)>& open,
                             IPlaceLinkParsers& parsers);
// The same where no parsers may be reachable (null): a place link is then refused too.
AddressOutcome FollowAddress(const std::string& address, const std::function<void(const std::string&)>& open,
                             IPlaceLinkParsers* parsers);

// A place name that a member chose (a group's move, a private room's title, a place list's row, a
// stage's locator) is no address of the community's: it opens only as a web page that is no place
// link ("?ZXURL=1"), and the suite's own links in it are refused, so that nothing a member names
// runs as a command of the community. Without parsers every web address that might carry a place
// link is refused.
AddressOutcome FollowPlaceName(const std::string& address, const std::function<void(const std::string&)>& open,
                               IPlaceLinkParsers* parsers);

// A place that a place link, a command line, a hand-over file or a login link names is a web page
// or a path without a scheme: any other scheme (the suite's own above all) would let a foreign
// text smuggle a command through the place. Such a place is cleared, and traced as refused.
void ClearUnlessAllowedPlace(std::string& place);
