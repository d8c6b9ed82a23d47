/*
 * Runs both address calls through the policy first, so an implementation supplies only the checked
 * steps and the place link parsers.
 */
#include "client/core/neighbours/IBrowserUi.h"

#include "client/core/commands/AddressPolicy.h"

void IBrowserUi::OpenUrl(const std::string& address, int store)
{
    FollowAddress(
        address, [&](const std::string& url) { OpenCheckedUrl(url, store); }, PlaceLinks());
}

void IBrowserUi::SetLocation(const std::string& address, int flag)
{
    // The callback holds flag by reference, so it must run before SetLocation returns.
    FollowAddress(
        address, [&](const std::string& url) { SetCheckedLocation(url, flag); }, PlaceLinks());
}
