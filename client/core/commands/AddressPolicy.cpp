/*
 * Sorts addresses by their scheme, then opens them through the caller's callback, hands them to
 * the place-link parsers, or traces and refuses them. AddressScheme is the first step for each
 * public function here. An empty scheme is refused when following an address, but
 * ClearUnlessAllowedPlace keeps it as a path. No state is held between calls.
 */
#include "client/core/commands/AddressPolicy.h"

#include "client/core/commands/IPlaceLinkParsers.h"
#include "platform/base/StrCase.h"
#include "platform/base/Trace.h"

#include <algorithm>
#include <cctype>

namespace {

bool IsSchemeCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

bool IsWebScheme(std::string_view scheme)
{
    return win::EqualsNoCase(scheme, "http") || win::EqualsNoCase(scheme, "https");
}

// Names the address without its text: a link's query may hold a password ("pswd="), and so may
// the user part before a host.
void TraceRefused(const std::string& what, const std::string& address)
{
    const std::string_view scheme = AddressScheme(address);
    std::string host;
    if (!scheme.empty() && address.compare(scheme.size(), 3, "://") == 0) {
        const size_t start = scheme.size() + 3;
        const size_t end = std::min(address.find_first_of("/?#\\", start), address.size());
        host = address.substr(start, end - start);
        // Drops the user part up to the last '@': in "u:p@h" it stands at index 3, so four
        // characters go and "h" is left.
        host.erase(0, host.rfind('@') + 1); // npos + 1: nothing
        for (char& c : host)
            if (!std::isprint(static_cast<unsigned char>(c)) || c == '"')
                c = '?';
    }
    win::trace::Write(what + " refused: scheme \"" + std::string(scheme) + "\", host \"" + host + "\", " +
                      std::to_string(address.size()) + " bytes");
}

bool ContainsNoCase(std::string_view text, std::string_view word)
{
    // Adding to i, rather than subtracting the sizes, keeps the unsigned bound from wrapping when
    // the text is shorter than the word.
    for (size_t i = 0; i + word.size() <= text.size(); ++i)
        if (win::EqualsNoCase(text.substr(i, word.size()), word))
            return true;
    return false;
}

} // namespace

// The result is a view into the caller's text, valid only while that text is unchanged. "a/b:c"
// has no scheme because of the slash before the colon, while "C:\x" has the scheme "C".
std::string_view AddressScheme(std::string_view address)
{
    size_t colon = address.find(':');
    if (colon == std::string_view::npos || colon == 0 ||
        !std::isalpha(static_cast<unsigned char>(address[0])))
        return {};
    for (size_t i = 1; i < colon; ++i)
        if (!IsSchemeCharacter(address[i]))
            return {};
    return address.substr(0, colon);
}

bool IsWebAddress(std::string_view address)
{
    return IsWebScheme(AddressScheme(address));
}

AddressOutcome FollowAddress(const std::string& address, const std::function<void(const std::string&)>& open,
                             IPlaceLinkParsers& parsers)
{
    return FollowAddress(address, open, &parsers);
}

AddressOutcome FollowAddress(const std::string& address, const std::function<void(const std::string&)>& open,
                             IPlaceLinkParsers* parsers)
{
    std::string_view scheme = AddressScheme(address);
    if (IsWebScheme(scheme)) {
        open(address);
        return AddressOutcome::Opened;
    }
    if (parsers && (win::EqualsNoCase(scheme, "zx") || win::EqualsNoCase(scheme, "zxm"))) {
        parsers->HandleLink(address);
        return AddressOutcome::HandedToParser;
    }
    TraceRefused("Address", address);
    return AddressOutcome::Refused;
}

AddressOutcome FollowPlaceName(const std::string& address, const std::function<void(const std::string&)>& open,
                               IPlaceLinkParsers* parsers)
{
    // Checked apart from the scheme, since a web address can itself carry a place link. Without
    // parsers, the word anywhere in the text, in any case, counts as one.
    const bool placeLink = parsers ? parsers->IsPlaceLink(address) : ContainsNoCase(address, "zxurl");
    if (!IsWebAddress(address) || placeLink) {
        TraceRefused("Place name", address);
        return AddressOutcome::Refused;
    }
    open(address);
    return AddressOutcome::Opened;
}

void ClearUnlessAllowedPlace(std::string& place)
{
    const std::string_view scheme = AddressScheme(place);
    if (scheme.empty() || IsWebScheme(scheme))
        return;
    // Must run before the clear, as the trace reads its scheme, host and length from this text.
    TraceRefused("Place", place);
    place.clear();
}
