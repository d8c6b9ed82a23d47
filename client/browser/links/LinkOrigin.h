#pragma once
// Where a link comes from. Login and action links change the member's sign-on and speak for the
// member, so they are honoured only from the community: from the client itself, or from a link
// that a page of the community's own hosts offered and the member clicked. Whatever a page
// raises by itself (a script, a frame of another site steering a community frame, a new window)
// carries no trust, as the frame that started it is not known to be the community's.

#include <string>
#include <vector>

struct LinkOrigin
{
    // False: the member's typing, an application or place command, or a hand-over of the client.
    bool fromPage = false;
    // The origin of the frame that started the navigation (its security origin, or a local page's
    // own address); empty when that frame is not known.
    std::string page;
    // The member clicked the link in that frame.
    bool clicked = false;

    static LinkOrigin Client() { return {}; }
    // A navigation a page raised by itself, or whose click is not known.
    static LinkOrigin Page(std::string page) { return {true, std::move(page), false}; }
    // A link the member clicked in a frame of this origin.
    static LinkOrigin Clicked(std::string page) { return {true, std::move(page), true}; }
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

// Whether page is one of the community's: a local page of the home folder, or an https page
// (http as well where the community's own service pages are plain http) of its hosts.
// forAction: the origin of an auditorium place's page also counts.
bool IsTrustedPage(const std::string& page, const TrustedPages& trusted, bool forAction);

// Login and action links: the client's own, or clicked by the member on a trusted page.
bool IsTrustedLinkOrigin(const LinkOrigin& origin, const TrustedPages& trusted, bool forAction);
