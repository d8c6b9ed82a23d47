#pragma once
// Where a link comes from. Login and action links change the member's sign-on and speak for the
// member, so they are honoured only from the community: from the client itself, or from a page
// of the community's own hosts.

#include <string>
#include <vector>

struct LinkOrigin
{
    // False: the member's typing, an application or place command, or a hand-over of the client.
    bool fromPage = false;
    // The page the link was raised in (the view's location, or the frame's own address).
    std::string page;

    static LinkOrigin Client() { return {}; }
    static LinkOrigin Page(std::string page) { return {true, std::move(page)}; }
};

struct TrustedPages
{
    std::string homeFolder;                // the suite's home folder: its local pages
    std::string communityHost;             // the community server's host
    std::vector<std::string> servicePages; // the service pages the server gave at sign-on
    std::string editionDomain;             // the edition's web domain; its subdomains count
    std::string auditoriumPage;            // the current place's page when it is an auditorium
};

// The host of an http(s) address, lower-cased, without user, port, path; empty for other
// addresses.
std::string HostOfWebAddress(const std::string& address);

// forAction: the page of an auditorium place also counts.
bool IsTrustedLinkOrigin(const LinkOrigin& origin, const TrustedPages& trusted, bool forAction);
