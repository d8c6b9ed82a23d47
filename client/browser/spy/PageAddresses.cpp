/*
 * Trims a single trailing separator from page addresses, for comparing them and for keeping them.
 */
#include "client/browser/spy/PageAddresses.h"

namespace {

std::string WithoutTrailingSlash(std::string address)
{
    if (address.ends_with('/')) {
        // "a/b /" becomes "a/b", while "a/b " without the slash keeps its blank.
        address.pop_back();
        while (!address.empty() && address.back() == ' ')
            address.pop_back();
    }
    return address;
}

} // namespace

bool UrlsEqual(const std::string& first, const std::string& second)
{
    // Two empty addresses are unequal, so page following's cleared expected entry matches no page.
    if (first.empty() || second.empty())
        return false;
    return WithoutTrailingSlash(first) == WithoutTrailingSlash(second);
}

std::string WithoutTrailingSeparator(const std::string& address)
{
    if (address.ends_with('/') || address.ends_with('\\'))
        return address.substr(0, address.size() - 1);
    return address;
}
